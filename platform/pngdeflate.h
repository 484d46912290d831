// The two things a PNG file needs of a compression library: the CRC-32 of
// its chunks and the zlib stream of its rows. platform/pngdeflate.cpp
// takes them from zlib; the WebAssembly build, which has none, from
// platform/web/pngstored.cpp (stored, uncompressed blocks).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

uint32_t PngCrc32(const unsigned char* data, size_t n);

// The zlib stream of raw into packed; false when it cannot be made.
bool PngDeflate(const std::vector<unsigned char>& raw, std::vector<unsigned char>& packed);
