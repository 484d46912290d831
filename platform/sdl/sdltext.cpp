// Typed text: UTF-8 from the keyboard layout to code page 866 bytes.
#include "platform/sdl/sdlinput.h"

unsigned char CodePointToCp866(uint32_t c) {
  if (c >= 0x20 && c <= 0x7E) return static_cast<unsigned char>(c);
  if (c >= 0x0410 && c <= 0x042F) return static_cast<unsigned char>(0x80 + (c - 0x0410));  // А..Я
  if (c >= 0x0430 && c <= 0x043F) return static_cast<unsigned char>(0xA0 + (c - 0x0430));  // а..п
  if (c >= 0x0440 && c <= 0x044F) return static_cast<unsigned char>(0xE0 + (c - 0x0440));  // р..я
  switch (c) {
    case 0x0401: return 0xF0;  // Ё
    case 0x0451: return 0xF1;  // ё
    case 0x0404: return 0xF2;  // Є
    case 0x0454: return 0xF3;  // є
    case 0x0407: return 0xF4;  // Ї
    case 0x0457: return 0xF5;  // ї
    case 0x040E: return 0xF6;  // Ў
    case 0x045E: return 0xF7;  // ў
    default: return 0;
  }
}

std::string TextToCp866(const char* utf8) {
  std::string bytes;
  if (utf8 == nullptr) return bytes;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p != 0) {
    uint32_t c = *p;
    int more = 0;
    if (c < 0x80) {
      more = 0;
    } else if ((c & 0xE0) == 0xC0) {
      c &= 0x1F;
      more = 1;
    } else if ((c & 0xF0) == 0xE0) {
      c &= 0x0F;
      more = 2;
    } else if ((c & 0xF8) == 0xF0) {
      c &= 0x07;
      more = 3;
    } else {
      ++p;  // a stray continuation byte or an invalid lead byte
      continue;
    }
    ++p;
    bool valid = true;
    for (int i = 0; i < more; ++i) {
      if ((*p & 0xC0) != 0x80) {  // also stops at the terminating 0
        valid = false;
        break;
      }
      c = (c << 6) | (*p & 0x3F);
      ++p;
    }
    if (!valid) continue;
    // Overlong forms and UTF-16 surrogates are not characters.
    static constexpr uint32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[more] || (c >= 0xD800 && c <= 0xDFFF)) continue;
    const unsigned char b = CodePointToCp866(c);
    if (b != 0) bytes.push_back(static_cast<char>(b));
  }
  return bytes;
}
