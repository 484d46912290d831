// The CRC-32 and the zlib stream of a PNG file's rows, by zlib.
#include "platform/pngdeflate.h"

#include <zlib.h>

namespace {

constexpr int kLevel = 6;  // zlib's default: level 9 costs far more for a few bytes

}  // namespace

uint32_t PngCrc32(const unsigned char* data, size_t n) {
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, data, static_cast<uInt>(n));
  return static_cast<uint32_t>(crc);
}

bool PngDeflate(const std::vector<unsigned char>& raw, std::vector<unsigned char>& packed) {
  // compressBound covers even incompressible rows; compress2 then replaces packedSize with the
  // length really used.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  packed.resize(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), kLevel) != Z_OK)
    return false;
  packed.resize(packedSize);
  return true;
}
