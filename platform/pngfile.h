// PNG files of pictures in 0xRRGGBB pixels: 8-bit RGB, one zlib stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The PNG file of a w x h picture, row by row; empty when it cannot be
// made (no pixels, or the compressor fails).
std::vector<unsigned char> EncodePng(const uint32_t* rgb, int w, int h);

// Writes EncodePng's file to path; true on success.
bool WritePngFile(const std::string& path, const uint32_t* rgb, int w, int h);
