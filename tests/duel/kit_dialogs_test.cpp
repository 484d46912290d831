// The kit's two dialogs driven like a user: typed keys and clicks, then the
// value read, the keyboard buffer and the pixels left behind.
#include <gtest/gtest.h>

#include <string>

#include "duel/kit.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "tests/duel/duel_support.h"
#include "tests/support/screen.h"

namespace {

constexpr int Cx = 319;  // GetMaxX div 2 in the 640 x 350 mode
constexpr int Cy = 174;

void OpenGame() {
  ResetKit();
  int driver = VGA, mode = VGAMed;
  InitGraph(driver, mode, "");
  SetFillStyle(SolidFill, 13);  // a colour the dialogs never use
  Bar(0, 0, GetMaxX(), GetMaxY());
}

int Px(int x, int y) { return HeadlessPixel(0, x, y); }

HeadlessOptions Quick() {
  HeadlessOptions o;
  o.IdleLimitMs = 2000;  // beyond the 1.5 s the pressed OK button shows
  return o;
}

int32_t Ask(const Script& script, RunEnd* end = nullptr) {
  int32_t value = -1;
  RunResult r = RunHeadless(script, [&] {
    OpenGame();
    AskNumber("Size:", value);
  }, Quick());
  if (end) *end = r.End;
  return value;
}

TEST(AskNumber, AcceptsDigitsOnlyAtMostFive) {
  const struct {
    const char* name;
    Script script;
    int32_t value;
  } cases[] = {
      {"digits", Script().Type("42\r"), 42},
      {"Enter at once", Script().Enter(), 0},
      {"five digits beyond 16 bits", Script().Type("99999\r"), 99999},
      {"a sixth digit is dropped", Script().Type("123456\r"), 12345},
      {"more digits after the sixth are dropped too", Script().Type("1234567").Byte(8).Type("9\r"), 12349},
      {"backspace deletes the last digit", Script().Type("12").Byte(8).Type("3\r"), 13},
      {"backspace on empty text", Script().Byte(8).Byte(8).Type("5\r"), 5},
      {"letters, signs and Esc are ignored", Script().Type("a1-2 x.").Esc().Type("3\r"), 123},
      {"an extended key's second byte is a character", Script().Extended(kScanUp).Type("7\r"), 7},
      {"a digit as second byte counts", Script().Extended(0x35).Enter(), 5},
      {"leading zeros", Script().Type("007\r"), 7},
      {"only zeros", Script().Type("00000\r"), 0},
  };
  for (const auto& c : cases) {
    RunEnd end;
    EXPECT_EQ(Ask(c.script, &end), c.value) << c.name;
    EXPECT_EQ(end, RunEnd::Exit) << c.name;
  }
}

TEST(AskNumber, KeysAfterEnterStayInTheBuffer) {
  unsigned char next = 0;
  RunHeadless(Script().Type("3\r9"), [&] {
    OpenGame();
    int32_t v = 0;
    AskNumber("Size:", v);
    next = ReadKey();
  });
  EXPECT_EQ(next, '9');
}

// The black pixels of a text in the 8 x 8 font put at (x, y) on a ground
// colour, over the text's own box (its width by 8 rows), in a run of its own.
std::vector<bool> TextAlone(const std::string& text, int x, int y, int ground) {
  std::vector<bool> black;
  RunHeadless(Script{}, [&] {
    OpenGame();
    SetFillStyle(SolidFill, ground);
    Bar(0, 0, GetMaxX(), GetMaxY());
    SetColor(0);
    OutTextXY(x, y, text);
    for (int row = 0; row < 8; row++)
      for (int col = 0; col < TextWidth(text); col++) black.push_back(Px(x + col, y + row) == 0);
  });
  return black;
}

TEST(AskNumber, BoxWhileOpenShowsPromptFieldAndDigits) {
  const std::vector<bool> prompt = TextAlone("Size:", Cx - 20, Cy - 25, 7);
  const std::vector<bool> digit = TextAlone("1", Cx - 130, Cy - 4, 15);
  RunEnd end;
  Ask(Script().Type("12").Byte(8), &end);  // no Enter: the box stays open
  EXPECT_EQ(end, RunEnd::ScriptUsedUp);
  EXPECT_EQ(BlackPixelsShown(Cx - 20, Cy - 25, 40), prompt);
  EXPECT_EQ(BlackPixelsShown(Cx - 130, Cy - 4, 8), digit);
  // Titled window with its blue bar.
  EXPECT_EQ(Px(Cx - 145, Cy - 80), 7);
  EXPECT_EQ(Px(Cx + 145, Cy + 60), 0);
  EXPECT_EQ(Px(Cx, Cy + 60), 0);
  EXPECT_EQ(Px(Cx, Cy + 61), 13);
  EXPECT_EQ(Px(Cx + 146, Cy), 13);
  EXPECT_EQ(Px(Cx - 100, Cy - 70), 1);
  // "Size:" (40 pixels) centred on row cy - 25.
  EXPECT_GT(CountColour(CaptureRect(Cx - 20, Cy - 25, Cx + 19, Cy - 18), 0), 10);
  EXPECT_EQ(CountColour(CaptureRect(Cx - 130, Cy - 25, Cx - 21, Cy - 18), 0), 0);
  // White entry field with a sunken bevel.
  EXPECT_EQ(Px(Cx - 135, Cy - 10), 8);
  EXPECT_EQ(Px(Cx + 135, Cy + 10), 15);
  EXPECT_EQ(Px(Cx + 100, Cy), 15);
  // "1" at (cx - 130, cy - 4); the "2" was wiped by the 8-pixel box.
  EXPECT_GT(CountColour(CaptureRect(Cx - 130, Cy - 4, Cx - 123, Cy + 3), 0), 3);
  EXPECT_EQ(CountColour(CaptureRect(Cx - 122, Cy - 4, Cx - 100, Cy + 4), 15), 23 * 9);
}

TEST(AskNumber, ShowsAtMostFiveDigits) {
  Ask(Script().Type("123456"));
  for (int k = 0; k < 5; k++)
    EXPECT_GT(CountColour(CaptureRect(Cx - 130 + 8 * k, Cy - 4, Cx - 123 + 8 * k, Cy + 3), 0), 3)
        << k;
  EXPECT_EQ(CountColour(CaptureRect(Cx - 90, Cy - 4, Cx - 80, Cy + 4), 0), 0);
}

TEST(AskNumber, LeavesItsAreaBlackAndTheCursorBalanced) {
  int before = 99, after = 0;
  RunHeadless(Script().Type("50\r"), [&] {
    OpenGame();
    before = HeadlessMouseShowCount();
    int32_t v = 0;
    AskNumber("Size:", v);
    after = HeadlessMouseShowCount();
  });
  EXPECT_EQ(after, before);
  EXPECT_EQ(CountColour(CaptureRect(Cx - 145, Cy - 80, Cx + 145, Cy + 60), 0), 291 * 141);
  EXPECT_EQ(Px(Cx - 146, Cy), 13);
  EXPECT_EQ(Px(Cx + 146, Cy), 13);
}

// GameMessage.

struct MessageRun {
  bool closed = false;
  bool keyWaiting = false;
  unsigned char key = 0;
  int cursorBefore = 0, cursorAfter = 0;
  RunResult result;
};

MessageRun RunMessage(const Script& script, const std::string& text = "Hello") {
  MessageRun m;
  m.result = RunHeadless(script, [&] {
    OpenGame();
    m.cursorBefore = HeadlessMouseShowCount();
    GameMessage(text);
    m.closed = true;
    m.cursorAfter = HeadlessMouseShowCount();
    m.keyWaiting = KeyPressed();
    if (m.keyWaiting) m.key = ReadKey();
  }, Quick());
  return m;
}

TEST(GameMessage, AKeyClosesItAndStaysInTheBuffer) {
  MessageRun m = RunMessage(Script().Wait(100).Enter());
  EXPECT_TRUE(m.closed);
  EXPECT_TRUE(m.keyWaiting);
  EXPECT_EQ(m.key, 13);
  EXPECT_EQ(m.cursorAfter, m.cursorBefore);
}

TEST(GameMessage, AKeyWaitingBeforeItOpensClosesItAtOnce) {
  MessageRun m = RunMessage(Script().Type("x"));
  EXPECT_TRUE(m.closed);
  EXPECT_EQ(m.key, 'x');
}

TEST(GameMessage, ALeftClickStrictlyInsideOkClosesIt) {
  // OK spans (cx - 40, cy - 10)-(cx + 40, cy + 15); its border does not count.
  const struct {
    int x, y;
    bool closes;
  } cases[] = {
      {Cx, Cy, true},           {Cx - 39, Cy, true},      {Cx + 39, Cy, true},
      {Cx, Cy - 9, true},       {Cx, Cy + 14, true},      {Cx - 40, Cy, false},
      {Cx + 40, Cy, false},     {Cx, Cy - 10, false},     {Cx, Cy + 15, false},
      {Cx - 39, Cy - 9, true},  {Cx - 100, Cy - 60, false},
  };
  for (const auto& c : cases) {
    MessageRun m = RunMessage(Script().Wait(100).Click(c.x, c.y).Wait(100));
    EXPECT_EQ(m.closed, c.closes) << c.x << "," << c.y;
    EXPECT_FALSE(m.keyWaiting) << c.x << "," << c.y;
  }
}

TEST(GameMessage, OtherButtonsDoNotCloseIt) {
  EXPECT_FALSE(RunMessage(Script().Wait(100).Click(Cx, Cy, 1).Click(Cx, Cy, 2).Wait(100)).closed);
}

TEST(GameMessage, ABorderClickThenAnInsideClickCloses) {
  EXPECT_TRUE(RunMessage(Script().Wait(100).Click(Cx - 40, Cy).Wait(100).Click(Cx - 39, Cy)).closed);
}

TEST(GameMessage, WindowTextAndOkButtonWhileOpen) {
  MessageRun m = RunMessage(Script());  // nothing happens: it stays open
  EXPECT_FALSE(m.closed);
  // "Hello" is 40 wide, W = 20: the window spans cx - 40..cx + 40.
  EXPECT_EQ(Px(Cx - 40, Cy - 80), 7);
  EXPECT_EQ(Px(Cx + 40, Cy + 60), 0);
  EXPECT_EQ(Px(Cx + 30, Cy - 70), 1);
  EXPECT_GT(CountColour(CaptureRect(Cx - 36, Cy - 74, Cx - 13, Cy - 67), 15), 10);  // "MSG"
  EXPECT_GT(CountColour(CaptureRect(Cx - 20, Cy - 25, Cx + 19, Cy - 18), 0), 10);   // the text
  // OK button: raised bevel, grey face, black "OK".
  EXPECT_EQ(Px(Cx - 39, Cy - 9), 15);
  EXPECT_EQ(Px(Cx + 40, Cy + 15), 0);
  EXPECT_EQ(Px(Cx - 30, Cy), 7);
  EXPECT_GT(CountColour(CaptureRect(Cx - 8, Cy - 2, Cx + 7, Cy + 5), 0), 10);
  EXPECT_EQ(Px(Cx - 41, Cy), 13);
}

TEST(GameMessage, OkShowsPressedForAMomentBeforeTheBoxGoes) {
  for (unsigned limit : {1000u, 1490u}) {
  SCOPED_TRACE(limit);
  HeadlessOptions o;
  o.TimeLimitMs = limit;  // stops the run inside the 1.5 s pause after the key
  RunResult r = RunHeadless(Script().Enter(), [] {
    OpenGame();
    GameMessage("Hello");
  }, o);
  EXPECT_EQ(r.End, RunEnd::TimeLimit);
  EXPECT_EQ(Px(Cx - 40, Cy - 10), 8);  // sunken bevel
  EXPECT_EQ(Px(Cx - 39, Cy - 9), 0);
  EXPECT_EQ(Px(Cx + 40, Cy + 15), 15);
  EXPECT_GT(CountColour(CaptureRect(Cx - 8, Cy - 2, Cx + 7, Cy + 5), 0), 10);  // "OK" still there
  EXPECT_EQ(Px(Cx - 40, Cy - 80), 7);                       // the window too
  }
}

TEST(GameMessage, LeavesItsRectangleBlack) {
  MessageRun m = RunMessage(Script().Enter());
  EXPECT_TRUE(m.closed);
  EXPECT_EQ(CountColour(CaptureRect(Cx - 40, Cy - 80, Cx + 40, Cy + 60), 0), 81 * 141);
  EXPECT_EQ(Px(Cx - 41, Cy), 13);
  EXPECT_EQ(Px(Cx + 41, Cy), 13);
}

TEST(GameMessage, WithAutoSizeTheGrownPartStaysOnScreen) {
  // "Hi": W = 8, window x 291..347, grown to 291 + 70 + 24 = 385 for "MSG".
  MessageRun m;
  m.result = RunHeadless(Script().Enter(), [&] {
    OpenGame();
    AutoSize = true;
    GameMessage("Hi");
    m.closed = true;
  }, Quick());
  EXPECT_TRUE(m.closed);
  EXPECT_EQ(CountColour(CaptureRect(291, Cy - 80, 347, Cy + 60), 0), 57 * 141);
  EXPECT_EQ(Px(360, Cy), 7);
  EXPECT_EQ(Px(385, Cy), 0);
  EXPECT_EQ(Px(386, Cy), 13);
  EXPECT_EQ(Px(290, Cy + 40), 13);
}

}  // namespace
