// What the line editor tells the platform: a field for typed text opens
// with the editor and closes with Enter, and its prompt and text are drawn
// as text (for an on-screen keyboard and a screen reader's words).
#include <algorithm>

#include "tests/support/screentexts.h"
#include "tests/uikit/uikit_support.h"

namespace {

using TextInputTest = UiKitTest;

TEST_F(TextInputTest, TheInputBoxOpensAFieldOverItsEditorUntilEnter) {
  Script s;
  s.Type("2*P").Wait(10).Enter();
  std::string text = "0";
  bool stillOpen = true;
  RunResult r = RunHeadless(s, [&] {
    StartGraphics();
    InputBox(170, 200, 470, 280, text, "Zoom:");
    stillOpen = TextInputActive();
  });
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(text, "02*P");
  const auto& changes = HeadlessTextInputs();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_TRUE(changes[0].On);
  EXPECT_FALSE(changes[1].On);
  EXPECT_FALSE(stillOpen);  // closed before the box returned
  // The field: the editor's cells inside the box's frame, m = 240.
  EXPECT_EQ(changes[0].Field.X1, 185);
  EXPECT_EQ(changes[0].Field.Y1, 245);
  EXPECT_EQ(changes[0].Field.X2, 185 + 31 * 8 + 15);
  EXPECT_EQ(changes[0].Field.Y2, 245 + 8 + 7);
  // Opened before the first byte was read, closed at the Enter (10 ms on).
  EXPECT_EQ(changes[0].ClockMs, 0u);
  EXPECT_GE(changes[1].ClockMs, 10u);
  EXPECT_TRUE(DrawnAnywhere("Zoom:"));
  EXPECT_TRUE(DrawnAnywhere("02*P"));
}

TEST_F(TextInputTest, TypedTextDrawnAsTextHasTheEditorsPlace) {
  Script s;
  s.Type("ab").Enter();
  std::string text;
  RunHeadless(s, [&] {
    StartGraphics();
    EditLine(text, 100, 100, 10);
  });
  std::vector<std::string> drawn;
  for (const ScreenText& t : HeadlessTexts())
    if (t.What == ScreenText::Drawn) {
      drawn.push_back(t.Bytes);
      EXPECT_EQ(t.Area.X1, 105);
      EXPECT_EQ(t.Area.Y1, 106);
    }
  EXPECT_EQ(drawn, (std::vector<std::string>{"", "a", "ab"}));
}

}  // namespace
