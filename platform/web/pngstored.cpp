// The PNG writer's compression without zlib (the WebAssembly build has
// none): the CRC-32 computed here, and the rows in stored (uncompressed)
// deflate blocks with the zlib stream's Adler-32. The files are larger;
// a page saves its pictures through the browser's own PNG encoder.
#include "platform/pngdeflate.h"

namespace {

uint32_t Adler32(const std::vector<unsigned char>& data) {
  uint32_t a = 1, b = 0;
  for (unsigned char c : data) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

}  // namespace

uint32_t PngCrc32(const unsigned char* data, size_t n) {
  static uint32_t table[256];
  static bool filled = false;
  if (!filled) {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    filled = true;
  }
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

bool PngDeflate(const std::vector<unsigned char>& raw, std::vector<unsigned char>& packed) {
  packed = {0x78, 0x01};
  size_t at = 0;
  do {
    const size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
    const bool last = at + n == raw.size();
    packed.push_back(last ? 1 : 0);
    packed.push_back(static_cast<unsigned char>(n));
    packed.push_back(static_cast<unsigned char>(n >> 8));
    packed.push_back(static_cast<unsigned char>(~n));
    packed.push_back(static_cast<unsigned char>(~n >> 8));
    packed.insert(packed.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                  raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  const uint32_t adler = Adler32(raw);
  for (int s = 24; s >= 0; s -= 8) packed.push_back(static_cast<unsigned char>(adler >> s));
  return true;
}
