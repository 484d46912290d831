// Typed text: UTF-8 from the keyboard layout to code page 866 bytes.
#include "platform/cp866.h"

unsigned char CodePointToCp866(uint32_t c) {
  if (c >= 0x20 && c <= 0x7E) return static_cast<unsigned char>(c);
  // The upper half: Cyrillic letters, box-drawing and block characters,
  // and symbols such as the No. sign of the Russian layout. The PC
  // graphics characters of the control bytes stay out: typing one must
  // not act as Enter or Backspace.
  for (int b = 0x80; b <= 0xFF; ++b)
    if (kCp866ToUnicode[b] == c) return static_cast<unsigned char>(b);
  return 0;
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
