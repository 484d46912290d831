// The message box and the input boxes: how they close, what they leave in
// the keyboard buffer, and the screen under them.
#include "tests/uikit/uikit_support.h"

namespace {

using DialogsTest = UiKitTest;

// The message box is laid out around this point; 639 div 2 drops the half and gives 319.
constexpr int Cx = 319, Cy = 239;  // GetMaxX div 2, GetMaxY div 2

// A message box of `text` with nothing registered before it; the box
// closes by what the script does after a short wait.
struct MessageRun {
  // End is Exit when the box closed and the body ran to its end, and ScriptUsedUp when the box was
  // still waiting for input. In the second case `after` stays empty, and ScreenDifference gives -1
  // instead of 0.
  RunResult result;
  Screen before, after;
  int showCount = 0;
  int nextByte = -1;  // the first byte the caller can read afterwards, -1 none
};

// `base` is the number of buttons registered before the box; OK takes the next id, so base 0 makes
// it button 1.
MessageRun RunMessage(const std::string& text, int base, Script script) {
  MessageRun m;
  m.result = RunHeadless(script, [&] {
    StartGraphics();
    // A busy page makes leftovers visible: on a plain one, a pixel the box failed to restore could
    // happen to have the right colour.
    PaintBusyScreen();
    m.before = CaptureScreen();
    ShowMessage(text, base);
    m.after = CaptureScreen();
    m.showCount = HeadlessMouseShowCount();
    // Asking KeyPressed first keeps -1 for an empty buffer and avoids a wait for a key that the
    // script will not send.
    if (KeyPressed()) m.nextByte = ReadKey();
  });
  return m;
}

TEST_F(DialogsTest, MessageClosesOnOkAndRestoresEveryPixel) {
  const MessageRun m = RunMessage("Division by zero", 0, Script{}.Wait(100).Click(Cx, Cy));
  EXPECT_EQ(m.result.End, RunEnd::Exit);
  EXPECT_EQ(ScreenDifference(m.before, m.after), 0);
  // The body never shows the cursor, so the counter must come back to its hidden value although
  // the box raised it while waiting.
  EXPECT_EQ(m.showCount, -1);
  EXPECT_EQ(ButtonCount, 0);
  EXPECT_EQ(HoveredButton, 0);
  EXPECT_EQ(m.nextByte, -1);
}

TEST_F(DialogsTest, OkClickOnTheButtonEdgeCloses) {
  // The bottom right corner of OK: it starts at (Cx - 40, Cy - 10) and is 80 by 25, so its last
  // pixel is (Cx + 40, Cy + 15).
  const MessageRun m = RunMessage("Edge", 0, Script{}.Wait(100).Click(Cx + 40, Cy + 15));
  EXPECT_EQ(m.result.End, RunEnd::Exit);
  EXPECT_EQ(ScreenDifference(m.before, m.after), 0);
}

// The x closes the box and is used up; the y must still be there for the caller.
TEST_F(DialogsTest, MessageClosesOnAKeyAndTakesOneByte) {
  const MessageRun m = RunMessage("Press a key", 0, Script{}.Wait(100).Type("xy"));
  EXPECT_EQ(m.result.End, RunEnd::Exit);
  EXPECT_EQ(ScreenDifference(m.before, m.after), 0);
  EXPECT_EQ(m.nextByte, 'y');
  EXPECT_EQ(m.showCount, -1);
}

// An extended key arrives as two bytes, a zero and then the scan code. The box takes one byte, the
// zero, so the caller reads the scan code as if it were a plain key.
TEST_F(DialogsTest, ExtendedKeyLeavesItsScanCodeForTheCaller) {
  const MessageRun m = RunMessage("Press a key", 0, Script{}.Wait(100).Extended(kScanLeft));
  EXPECT_EQ(m.result.End, RunEnd::Exit);
  EXPECT_EQ(m.nextByte, kScanLeft);
}

TEST_F(DialogsTest, ShortMessageRestoresTheScreenUnderItsWideButton) {
  // "Hi" makes a box 56 pixels wide, narrower than the 80-pixel OK button.
  for (Script s : {Script{}.Wait(100).Type("q"), Script{}.Wait(100).Click(Cx - 35, Cy)}) {
    // The box reaches 28 pixels to each side of Cx and the button 40, so a strip of 12 pixels on
    // both sides lies outside the box and has to be restored too. The click at Cx - 35 lands on
    // that strip.
    const MessageRun m = RunMessage("Hi", 0, s);
    EXPECT_EQ(m.result.End, RunEnd::Exit);
    EXPECT_EQ(ScreenDifference(m.before, m.after), 0);
  }
  const MessageRun empty = RunMessage("", 0, Script{}.Wait(100).Type("q"));
  EXPECT_EQ(ScreenDifference(empty.before, empty.after), 0);
}

TEST_F(DialogsTest, MessageWiderThanTheScreenRunsOffBothEdges) {
  const std::string text(100, 'W');  // 800 pixels
  // Left open: the top frame line crosses the whole screen.
  int leftEnd = -1, rightEnd = -1;
  // The empty script gives ShowMessage nothing to close on, so the run ends with the box still on
  // the page.
  const RunResult open = RunHeadless(Script{}, [&] {
    StartGraphics();
    PaintBusyScreen();
    ShowMessage(text, 0);
  });
  EXPECT_EQ(open.End, RunEnd::ScriptUsedUp);
  // Half the text plus the margin is 400 + 20, so the frame would run from x = -101 to x = 739.
  // Both edges of the page must therefore show the top line in ink.
  leftEnd = HeadlessVisualPixel(0, Cy - 80);
  rightEnd = HeadlessVisualPixel(639, Cy - 80);
  EXPECT_EQ(leftEnd, PanelInk);
  EXPECT_EQ(rightEnd, PanelInk);

  // The first run ended inside ShowMessage and left OK in the table; the next box, opened with
  // base 0, needs an empty one.
  ResetUiKit();
  const MessageRun m = RunMessage(text, 0, Script{}.Wait(100).Type("q"));
  EXPECT_EQ(m.result.End, RunEnd::Exit);
  EXPECT_EQ(ScreenDifference(m.before, m.after), 0);
}

TEST_F(DialogsTest, OpenMessageShowsTitleTextAndHoveredOk) {
  const std::string text = "No point";  // 64 pixels: w = 32
  // The box extends half the text width plus 20 to the left of the centre: 319 - 32 - 20 = 267.
  const int x1 = Cx - 32 - 20, y1 = Cy - 80;
  // The pointer comes to rest inside OK without a click, so the box stays open with the button
  // highlighted.
  const RunResult r = RunHeadless(Script{}.Wait(10).MouseMove(Cx - 30, Cy + 10), [&] {
    StartGraphics();
    PaintBusyScreen();
    SetMouseVisible(true);
    ShowMessage(text, 0);
  });
  // Read the open box before any other run replaces the screen.
  const int showCount = HeadlessMouseShowCount();
  const Screen title = CaptureRect(x1 + 1, y1 + 1, x1 + 60, y1 + 14);
  // Eight characters of 8 pixels around Cx: from Cx - 32 to Cx + 31, eight rows high.
  const Screen message = CaptureRect(Cx - 32, Cy - 25, Cx + 31, Cy - 18);
  const int okFill = HeadlessVisualPixel(Cx - 39, Cy - 9);
  const int okBorder = HeadlessVisualPixel(Cx - 40, Cy - 10);
  const int leftFrame = HeadlessVisualPixel(x1, Cy);
  const int outside = HeadlessVisualPixel(x1 - 1, Cy - 60);

  EXPECT_EQ(r.End, RunEnd::ScriptUsedUp);
  EXPECT_EQ(showCount, 0);  // the cursor shows while the box waits
  EXPECT_EQ(ButtonCount, 1);
  EXPECT_EQ(Buttons[1].Caption, "OK");
  EXPECT_EQ(Buttons[1].Left, Cx - 40);
  EXPECT_EQ(Buttons[1].Top, Cy - 10);
  EXPECT_EQ(Buttons[1].Width, 80);
  EXPECT_EQ(Buttons[1].Height, 25);
  EXPECT_EQ(HoveredButton, 1);
  EXPECT_EQ(okFill, HoverFill);
  EXPECT_EQ(okBorder, HoverInk);
  EXPECT_EQ(leftFrame, PanelInk);
  EXPECT_NE(outside, PanelFill);  // the busy screen around the box
  // Comparing Screens also compares their corners, so the expected text must be captured from
  // exactly the same rectangle as the copy.
  EXPECT_EQ(title, RenderedText("Message", x1 + 4, y1 + 6, PanelInk, PanelFill, x1 + 1, y1 + 1,
                                x1 + 60, y1 + 14));
  EXPECT_EQ(message, RenderedText(text, Cx - 32, Cy - 25, PanelInk, PanelFill, Cx - 32, Cy - 25,
                                  Cx + 31, Cy - 18));
}

TEST_F(DialogsTest, ClickOnAnotherButtonAnimatesItAndKeepsTheBoxOpen) {
  // The main screen's arrows are buttons 1 and 2, so OK is button 3.
  std::pair<int, int> arrowLook;
  int nextByte = -1;
  Screen before, after;
  // (20, 20) lies in the first arrow. Its click must not close the box, so q closes it and r is
  // left over; had the click closed it, the caller would read q.
  const RunResult r = RunHeadless(Script{}.Wait(100).Click(20, 20).Wait(10).Type("qr"), [&] {
    StartGraphics();
    FillBox(0, 0, GetMaxX(), GetMaxY(), PanelFill);
    AddButton(10, 10, 40, 35, 1, "<");
    AddButton(50, 10, 80, 35, 2, ">");
    // The compared rectangle leaves out the arrows, whose colours the click changes for good.
    before = CaptureRect(100, 100, 539, 379);
    ShowMessage("Message text", 2);
    after = CaptureRect(100, 100, 539, 379);
    arrowLook = {HeadlessVisualPixel(10, 10), HeadlessVisualPixel(11, 11)};
    if (KeyPressed()) nextByte = ReadKey();
  });
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(nextByte, 'r');  // the box stayed open and took the q
  EXPECT_EQ(arrowLook, std::make_pair(HoverInk, HoverFill));  // the press animation ran
  EXPECT_EQ(ScreenDifference(before, after), 0);
  // Closing removes OK, the third button, and keeps the two that were there before.
  EXPECT_EQ(ButtonCount, 2);
  EXPECT_EQ(Buttons[1].Left, 10);
  EXPECT_EQ(Buttons[2].Left, 50);
}

// ---- input box ----

struct BoxRun {
  // `text` goes in as the starting text and comes back edited, as InputBox changes it in place.
  RunResult result;
  Screen before, after;
  std::string text;
  int showCount = 0;
};

BoxRun RunInputBox(int x1, int y1, int x2, int y2, const std::string& text,
                   const std::string& prompt, const std::string& typed) {
  BoxRun b;
  b.text = text;
  Script s;
  // The loop runs over the string's length, so zero bytes of extended keys are sent too, and
  // unsigned char keeps bytes above 127 from turning negative.
  for (unsigned char c : typed) s.Byte(c);
  b.result = RunHeadless(s, [&] {
    StartGraphics();
    PaintBusyScreen();
    SetMouseVisible(true);
    b.before = CaptureScreen();
    InputBox(x1, y1, x2, y2, b.text, prompt);
    b.after = CaptureScreen();
    b.showCount = HeadlessMouseShowCount();
  });
  // When the box is left open, the body never reaches its own reading, so the counter is taken
  // here, as it stood while the box waited.
  if (b.result.End != RunEnd::Exit) b.showCount = HeadlessMouseShowCount();
  return b;
}

TEST_F(DialogsTest, InputBoxReturnsTheEditedTextAndRestoresEveryPixel) {
  // Six backspaces remove the six characters of sin(x), as the cursor starts at the end of the
  // text.
  const BoxRun b = RunInputBox(Cx - 200, Cy - 40, Cx + 200, Cy + 40, "sin(x)", "Input function",
                               "\b\b\b\b\b\bx^2\r");
  EXPECT_EQ(b.result.End, RunEnd::Exit);
  EXPECT_EQ(b.text, "x^2");
  EXPECT_EQ(ScreenDifference(b.before, b.after), 0);
  EXPECT_EQ(b.showCount, 0);
}

TEST_F(DialogsTest, OpenInputBoxShowsPromptFrameAndFieldWithTheCursorHidden) {
  const int x1 = Cx - 150, y1 = Cy - 40, x2 = Cx + 150;
  const int m = Cy;
  const std::string prompt = "Number of points:";  // 136 pixels
  // With nothing typed the run stops while the field waits for its first key.
  const BoxRun b = RunInputBox(x1, y1, x2, Cy + 40, "500", prompt, "");
  // Read the open box before any other run replaces the screen.
  const Screen title = CaptureRect(x1 + 4, y1 + 6, x1 + 59, y1 + 13);
  // The prompt is centred: 17 characters make 136 pixels, so it begins 68 to the left of Cx.
  const Screen promptText = CaptureRect(Cx - 68, m - 15, Cx + 67, m - 8);
  const Screen fieldText = CaptureRect(x1 + 20, m + 11, x1 + 43, m + 18);
  // One probe on each side of the field's frame: left, right, top and bottom.
  const std::vector<int> frame = {
      HeadlessVisualPixel(x1 + 14, m + 10), HeadlessVisualPixel(x2 - 14, m + 10),
      HeadlessVisualPixel(Cx, m + 4), HeadlessVisualPixel(Cx, m + 21)};
  // Three characters take 24 pixels, so the bar starts at x1 + 20 + 24 and is 9 wide, ending at +
  // 32. The third probe, one pixel before the start, must still be fill.
  const std::vector<int> cursorBar = {HeadlessVisualPixel(x1 + 20 + 24, m + 19),
                                      HeadlessVisualPixel(x1 + 20 + 32, m + 20),
                                      HeadlessVisualPixel(x1 + 20 + 23, m + 19)};

  EXPECT_EQ(b.result.End, RunEnd::ScriptUsedUp);
  EXPECT_EQ(b.showCount, -1);  // hidden while the user types
  EXPECT_EQ(frame, std::vector<int>(4, PanelInk));
  // The cursor bar lies under the cell after the text.
  EXPECT_EQ(cursorBar, (std::vector<int>{PanelInk, PanelInk, PanelFill}));
  EXPECT_EQ(title, RenderedText("Message", x1 + 4, y1 + 6, PanelInk, PanelFill, x1 + 4, y1 + 6,
                                x1 + 59, y1 + 13));
  EXPECT_EQ(promptText, RenderedText(prompt, Cx - 68, m - 15, PanelInk, PanelFill, Cx - 68,
                                     m - 15, Cx + 67, m - 8));
  EXPECT_EQ(fieldText, RenderedText("500", x1 + 20, m + 11, PanelInk, PanelFill, x1 + 20, m + 11,
                                    x1 + 43, m + 18));
}

TEST_F(DialogsTest, InputBoxRestoresAPromptWiderThanItself) {
  // A box too small for its prompt and its field: everything it drew goes.
  const BoxRun b = RunInputBox(300, 200, 340, 210, "abc", "A prompt far wider than the box", "z\r");
  EXPECT_EQ(b.result.End, RunEnd::Exit);
  EXPECT_EQ(b.text, "abcz");
  EXPECT_EQ(ScreenDifference(b.before, b.after), 0);
  EXPECT_EQ(b.showCount, 0);
}

TEST_F(DialogsTest, InputBoxRestoresATitleAndFrameLargerThanItself) {
  // Narrower than its title and lower than its title strip, with a prompt
  // too short to cover them: the title and the inner frame go too.
  const std::vector<std::vector<int>> boxes = {{377, 377, 377, 377}, {300, 200, 340, 205}, {100, 100, 120, 300}};
  for (const auto& r : boxes) {
    // The first box is a single pixel, the second is six rows high and the third is narrow but
    // tall, so each lets other parts stick out. The title alone needs 56 pixels.
    const BoxRun b = RunInputBox(r[0], r[1], r[2], r[3], "ab", "", "\r");
    EXPECT_EQ(b.result.End, RunEnd::Exit);
    EXPECT_EQ(ScreenDifference(b.before, b.after), 0) << r[0] << "," << r[1] << "-" << r[2] << "," << r[3];
  }
}

// ---- number prompts ----

TEST_F(DialogsTest, DigitsToIntWrapsAtSixteenBits) {
  // Each character adds its code minus that of '0' to ten times the sum so far, with no check for
  // digits. "-5" gives -3 * 10 + 5 = -25, and "1a" gives 10 + 49 = 59. Results wrap to 16 signed
  // bits: 40000 - 65536 = -25536, and 123456 - 131072 = -7616.
  const std::vector<std::pair<std::string, int>> cases = {
      {"12", 12},       {"", 0},          {"40000", -25536}, {"32767", 32767},
      {"32768", -32768}, {"65536", 0},     {"0", 0},          {"007", 7},
      {"-5", -25},      {"1a", 59},       {"123456", -7616}, {"99999999999999999999", -1},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(DigitsToInt(text), expected) << text;
}

// The keys act on a field that already shows 15, so "5" and Enter give 155 and two backspaces
// empty it.
struct IntegerCase {
  std::string typed;
  int expected;
};

TEST_F(DialogsTest, InputIntegerReadsTheTypedDigits) {
  const std::vector<IntegerCase> cases = {{"\b\b12\r", 12}, {"\b\b\r", 0}, {"\b\b40000\r", -25536},
                                          {"\r", 15},       {"5\r", 155}};
  for (const IntegerCase& c : cases) {
    int16_t value = 15;
    Screen before, after;
    // 99 is not a value the check accepts, so a body that never got this far fails.
    int showCount = 99;
    Script s;
    for (unsigned char b : c.typed) s.Byte(b);
    const RunResult r = RunHeadless(s, [&] {
      StartGraphics();
      PaintBusyScreen();
      before = CaptureScreen();
      InputInteger(value, "Number of points:");
      after = CaptureScreen();
      showCount = HeadlessMouseShowCount();
    });
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(r.End, RunEnd::Exit);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(ScreenDifference(before, after), 0);
    EXPECT_EQ(showCount, -1);
  }
}

// `restored` starts false and is set only after InputReal has returned, so a prompt left open
// cannot pass as restored.
struct RealRun {
  RunResult result;
  real value = 0;
  bool restored = false;
  int showCount = 0;
};

RealRun RunInputReal(real start, const std::string& typed) {
  RealRun rr;
  rr.value = start;
  Script s;
  for (unsigned char b : typed) s.Byte(b);
  rr.result = RunHeadless(s, [&] {
    StartGraphics();
    PaintBusyScreen();
    const Screen before = CaptureScreen();
    // The typed text is evaluated as an expression, so the engine is reset before the prompt needs
    // it.
    ResetExpressionEngine();
    InputReal(rr.value, "Scale:");
    rr.restored = ScreenDifference(before, CaptureScreen()) == 0;
    rr.showCount = HeadlessMouseShowCount();
  });
  return rr;
}

TEST_F(DialogsTest, InputRealEvaluatesTheTypedExpression) {
  // The backspaces match the length of the shown start value: three for 0.5, one for 0 or 1. P
  // stands for pi in the typed text, and a leading minus applies to the 4 alone: -4 + 1 = -3.
  const std::vector<std::tuple<real, std::string, real>> cases = {
      {0.03, "\r", 0.03},
      {0.5, "\b\b\b2*3\r", 6},
      {0, "\bP/2\r", 1.5707963267949},
      {1, "\b-4+1\r", -3},
  };
  for (const auto& [start, typed, expected] : cases) {
    const RealRun rr = RunInputReal(start, typed);
    SCOPED_TRACE(typed);
    EXPECT_EQ(rr.result.End, RunEnd::Exit);
    EXPECT_NEAR(rr.value, expected, 1e-9);
    EXPECT_TRUE(rr.restored);
    EXPECT_EQ(rr.showCount, -1);
  }
}

TEST_F(DialogsTest, InputRealAsksAgainWithZeroWhileTheTextHasNoValue) {
  // 1/0 has no value: the box opens again showing 0; Home and 1 make it 10.
  const std::string home = std::string(1, '\0') + char(kScanHome);
  // After the failed text the field holds 0 with the cursor behind it. Without Home the 1 would be
  // appended and give 01, which is 1 and not 10.
  const RealRun rr = RunInputReal(0.5, "\b\b\b1/0\r" + home + "1\r");
  EXPECT_EQ(rr.result.End, RunEnd::Exit);
  EXPECT_EQ(rr.value, 10);
  EXPECT_TRUE(rr.restored);
  EXPECT_EQ(rr.showCount, -1);

  // Still open after the failed text: the run waits for more keys.
  const RealRun open = RunInputReal(0.5, "\b\b\b1/0\r");
  // Had the prompt accepted the text, the body would have finished and the run ended with Exit.
  EXPECT_EQ(open.result.End, RunEnd::ScriptUsedUp);
}

}  // namespace
