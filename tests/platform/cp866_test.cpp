// Typed text to code page 866 bytes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/cp866.h"

namespace {

std::string Bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s.push_back(static_cast<char>(b));
  return s;
}

TEST(TypedText, AsciiPassesAndCyrillicBecomesCp866) {
  struct Case {
    const char* utf8;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"Az 09 ~+-*/", "Az 09 ~+-*/"},
      {"\xD0\x90\xD0\x9F\xD0\xA0\xD0\xAF", Bytes({0x80, 0x8F, 0x90, 0x9F})},  // А П Р Я
      {"\xD0\xB0\xD0\xBF\xD1\x80\xD1\x8F", Bytes({0xA0, 0xAF, 0xE0, 0xEF})},  // а п р я
      {"\xD0\x81\xD1\x91", Bytes({0xF0, 0xF1})},                              // Ё ё
      {"\xD0\x84\xD1\x94\xD0\x87\xD1\x97\xD0\x8E\xD1\x9E",
       Bytes({0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7})},  // Є є Ї ї Ў ў
      {"x\xC3\xA9y", "xy"},                           // é has no byte
      {"\xE2\x82\xAC\xF0\x9F\x98\x80!", "!"},         // € and an emoji are dropped
      {"\xD0\x86\xD1\x96", ""},                       // І і are not in the code page
  };
  for (const Case& c : cases) EXPECT_EQ(TextToCp866(c.utf8), c.bytes) << c.utf8;
}

TEST(TypedText, MalformedSequencesAreDroppedWithoutEatingWhatFollows) {
  EXPECT_EQ(TextToCp866("\x80" "abc"), "abc");      // stray continuation byte
  EXPECT_EQ(TextToCp866("\xD0" "A"), "A");          // lead byte without continuation
  EXPECT_EQ(TextToCp866("ab\xE2\x82"), "ab");       // cut off at the end
  EXPECT_EQ(TextToCp866("\xC1\x81" "b"), "b");      // overlong 'A'
  EXPECT_EQ(TextToCp866("\xED\xA0\x80" "c"), "c");  // a surrogate
  EXPECT_EQ(TextToCp866("\xFF\xFE" "d"), "d");
  EXPECT_EQ(TextToCp866(nullptr), "");
}

TEST(TypedText, PrintableAsciiAndTheUpperHalfOfTheCodePageHaveBytes) {
  EXPECT_EQ(CodePointToCp866(0x1F), 0);
  EXPECT_EQ(CodePointToCp866(0x7F), 0);
  EXPECT_EQ(CodePointToCp866(0x20), 0x20);
  EXPECT_EQ(CodePointToCp866(0x7E), 0x7E);
  EXPECT_EQ(CodePointToCp866(0x040F), 0);  // Џ
  EXPECT_EQ(CodePointToCp866(0x0450), 0);  // ѐ
  // The No. sign of the Russian layout (Shift+3), and other symbols and
  // box-drawing characters of the code page.
  EXPECT_EQ(TextToCp866("\xE2\x84\x96"), Bytes({0xFC}));  // №
  EXPECT_EQ(CodePointToCp866(0x00B0), 0xF8);               // °
  EXPECT_EQ(CodePointToCp866(0x2500), 0xC4);               // ─
  EXPECT_EQ(CodePointToCp866(0x2588), 0xDB);               // █
  // The graphics characters of the control bytes would type Enter,
  // Backspace or Esc: ♪ ◘ ←.
  EXPECT_EQ(CodePointToCp866(0x266A), 0);
  EXPECT_EQ(CodePointToCp866(0x25D8), 0);
  EXPECT_EQ(CodePointToCp866(0x2190), 0);
  EXPECT_EQ(CodePointToCp866(0x2302), 0);  // ⌂, byte 0x7F
  // Every letter of the 32-letter alphabets lands on its own byte.
  std::set<int> seen;
  for (uint32_t c = 0x0410; c <= 0x044F; ++c) seen.insert(CodePointToCp866(c));
  EXPECT_EQ(seen.size(), 64u);
  EXPECT_EQ(seen.count(0), 0u);
}

}  // namespace
