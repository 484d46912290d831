// The mouse interface over the driver: edge-counted presses per button,
// positions and the cursor's visibility counter.
#include "tests/uikit/uikit_support.h"

namespace {

using MouseTest = UiKitTest;

// The script waits 5 and the program delays 20, so both clicks land before the first poll. That
// query takes the whole count of two at once, which leaves nothing for the second.
TEST_F(MouseTest, TwoQuickClicksBetweenPollsAnswerTrueOnce) {
  bool first = false, second = false;
  RunHeadless(Script{}.Wait(5).Click(100, 50).Click(200, 60).Wait(50), [&] {
    StartGraphics();
    Delay(20);
    first = MouseButtonPressed(0);
    second = MouseButtonPressed(0);
  });
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
}

TEST_F(MouseTest, PressPositionIsTheLatestPress) {
  int x = -1, y = -1;
  // The move after the clicks keeps the pointer's current place, (300, 300), apart from the last
  // press at (200, 60), so mixing up the two fails the test.
  RunHeadless(Script{}.Wait(5).Click(100, 50).Click(200, 60).MouseMove(300, 300).Wait(50), [&] {
    StartGraphics();
    Delay(20);
    // The query must come before the reads below, because it refreshes LastPressX and LastPressY.
    // A failed ASSERT leaves only this lambda; x and y then stay -1 and the checks after the run
    // fail too.
    ASSERT_TRUE(MouseButtonPressed(0));
    x = LastPressX;
    y = LastPressY;
  });
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 60);
}

TEST_F(MouseTest, DriverCountsBothClicksAndTheQueryResetsTheCount) {
  int count = -1, x = -1, y = -1, countAgain = -1, idleX = -1, idleY = -1;
  bool pressedAfter = true;
  RunHeadless(Script{}.Wait(5).Click(100, 50).Click(200, 60).MouseMove(300, 310).Wait(50), [&] {
    StartGraphics();
    Delay(20);
    GetButtonPresses(0, count, x, y);
    GetButtonPresses(0, countAgain, x, y);
    pressedAfter = MouseButtonPressed(0);
    idleX = LastPressX;  // with no press the driver reports the current place
    idleY = LastPressY;
  });
  EXPECT_EQ(count, 2);
  EXPECT_EQ(countAgain, 0);
  EXPECT_FALSE(pressedAfter);
  EXPECT_EQ(idleX, 300);
  EXPECT_EQ(idleY, 310);
}

TEST_F(MouseTest, ButtonsCountSeparately) {
  bool left = true, right = false, rightAgain = true, middle = true;
  RunHeadless(Script{}.Wait(5).Click(10, 10, 1).Wait(50), [&] {
    StartGraphics();
    Delay(20);
    // Left and middle are asked before right, so a query that cleared another button's count would
    // turn the later right answer false.
    left = MouseButtonPressed(0);
    middle = MouseButtonPressed(2);
    right = MouseButtonPressed(1);
    rightAgain = MouseButtonPressed(1);
  });
  EXPECT_FALSE(left);
  EXPECT_FALSE(middle);
  EXPECT_TRUE(right);
  EXPECT_FALSE(rightAgain);
}

TEST_F(MouseTest, LeftPressLeavesRightCounterAlone) {
  bool left = false, right = true;
  RunHeadless(Script{}.Wait(5).Click(10, 10, 0).Wait(50), [&] {
    StartGraphics();
    Delay(20);
    right = MouseButtonPressed(1);
    left = MouseButtonPressed(0);
  });
  EXPECT_TRUE(left);
  EXPECT_FALSE(right);
}

TEST_F(MouseTest, HeldButtonGivesOneAnswer) {
  int answers = 0;
  // The button stays down for 500 while the loop polls 50 times, 10 apart. Answering by the held
  // state instead of the press would add up to far more than 1.
  RunHeadless(Script{}.Wait(5).MouseMove(40, 40).MouseDown(0).Wait(500).MouseUp(0).Wait(50), [&] {
    StartGraphics();
    for (int i = 0; i < 50; ++i) {
      Delay(10);
      answers += MouseButtonPressed(0);
    }
  });
  EXPECT_EQ(answers, 1);
}

TEST_F(MouseTest, UnknownButtonNumberIsNeverPressed) {
  bool pressed = true;
  RunHeadless(Script{}.Wait(5).Click(10, 10, 0).Wait(50), [&] {
    StartGraphics();
    Delay(20);
    // Both numbers are asked whenever the first answers false; a true from button 7 skips the
    // second query but fails the check anyway.
    pressed = MouseButtonPressed(7) || MouseButtonPressed(-1);
  });
  EXPECT_FALSE(pressed);
}

TEST_F(MouseTest, PositionFollowsTheMouse) {
  int x = -1, y = -1, bx = -1, by = -1, buttons = -1;
  // No MouseUp follows, so the button is still down when the state is read and bit 0 is set.
  RunHeadless(Script{}.Wait(5).MouseMove(123, 321).MouseDown(0).Wait(50), [&] {
    StartGraphics();
    Delay(20);
    x = MouseX();
    y = MouseY();
    GetMouseState(buttons, bx, by);
  });
  EXPECT_EQ(x, 123);
  EXPECT_EQ(y, 321);
  EXPECT_EQ(bx, 123);
  EXPECT_EQ(by, 321);
  EXPECT_EQ(buttons & 1, 1);
}

TEST_F(MouseTest, VisibilityNests) {
  // Start-up leaves the counter at -1. One show gives 0, two hides give -2, and it takes two shows
  // to get back to 0.
  std::vector<int> counts;
  RunHeadless(Script{}, [&] {
    StartGraphics();
    counts.push_back(HeadlessMouseShowCount());
    SetMouseVisible(true);
    counts.push_back(HeadlessMouseShowCount());
    SetMouseVisible(false);
    SetMouseVisible(false);
    counts.push_back(HeadlessMouseShowCount());
    SetMouseVisible(true);
    SetMouseVisible(true);
    counts.push_back(HeadlessMouseShowCount());
  });
  EXPECT_EQ(counts, (std::vector<int>{-1, 0, -2, 0}));
}

}  // namespace
