// The mouse driver: the cursor's show counter, press counts, clamped moves.
#include <gtest/gtest.h>

#include <vector>

#include "platform/crt.h"
#include "platform/input.h"
#include "platform/mousedrv.h"
#include "tests/platform/platform_support.h"

namespace {

TEST(Mouse, VisibilityIsANestingCounterThatStartsHidden) {
  RunInMode(VGAHi, [] {
    EXPECT_FALSE(MouseCursorVisible());
    EXPECT_EQ(HeadlessMouseShowCount(), -1);
    MouseShowCursor();
    EXPECT_TRUE(MouseCursorVisible());
    MouseShowCursor();  // never above 0
    EXPECT_EQ(HeadlessMouseShowCount(), 0);
    MouseHideCursor();
    MouseHideCursor();
    EXPECT_EQ(HeadlessMouseShowCount(), -2);
    MouseShowCursor();
    EXPECT_FALSE(MouseCursorVisible());  // one hide still open
    MouseShowCursor();
    EXPECT_TRUE(MouseCursorVisible());
  });
  EXPECT_EQ(HeadlessMouseShowCount(), 0);
  RunHeadless({}, [] {});
  EXPECT_EQ(HeadlessMouseShowCount(), -1);  // a new run starts hidden
}

TEST(Mouse, PressesAreCountedPerButtonWithTheLatestPlace) {
  Script s;
  s.Click(10, 20).Click(30, 40).Click(50, 60, 1).MouseMove(70, 80).Wait(10);
  RunHeadless(s, [] {
    OpenVga(VGAHi);
    int count, x, y;
    Delay(5);  // all of the clicks have arrived
    MouseGetPresses(0, count, x, y);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    MouseGetPresses(0, count, x, y);  // reset by the query
    EXPECT_EQ(count, 0);
    EXPECT_EQ(x, 70);  // the current place when there was no press
    EXPECT_EQ(y, 80);
    MouseGetPresses(1, count, x, y);  // the right button on its own
    EXPECT_EQ(count, 1);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    MouseGetPresses(2, count, x, y);
    EXPECT_EQ(count, 0);
    MouseGetPresses(7, count, x, y);  // no such button
    EXPECT_EQ(count, 0);
  });
}

TEST(Mouse, HeldButtonCountsOncePressAndStateBits) {
  Script s;
  s.MouseMove(100, 100).MouseDown(0).MouseDown(2).Wait(50).MouseMove(120, 110).MouseDown(0).Wait(50).MouseUp(0).MouseUp(2);
  RunHeadless(s, [] {
    OpenVga(VGAHi);
    int buttons, x, y, count;
    Delay(10);
    MouseGetState(buttons, x, y);
    EXPECT_EQ(buttons, 1 | 4);
    EXPECT_EQ(x, 100);
    Delay(50);
    MouseGetState(buttons, x, y);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 110);
    MouseGetPresses(0, count, x, y);
    EXPECT_EQ(count, 1);  // a second down while held is no new press
    EXPECT_EQ(x, 100);
    Delay(50);
    MouseGetState(buttons, x, y);
    EXPECT_EQ(buttons, 0);
  });
}

TEST(Mouse, MovesAreClampedToTheScreen) {
  Script s;
  s.MouseMove(5000, -30).Wait(5).MouseMove(-1, 349 + 100);
  RunHeadless(s, [] {
    OpenVga(VGAMed);
    int b, x, y;
    Delay(1);
    MouseGetState(b, x, y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 0);
    Delay(10);
    MouseGetState(b, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 349);
  });
}

TEST(Mouse, ANewModeKeepsThePointerOnItsScreen) {
  Script s;
  s.MouseMove(600, 470);
  RunHeadless(s, [] {
    OpenVga(VGAHi);
    int b, x, y;
    MouseGetState(b, x, y);
    EXPECT_EQ(y, 470);
    OpenVga(VGAMed);
    MouseGetState(b, x, y);
    EXPECT_EQ(x, 600);
    EXPECT_EQ(y, 349);
  });
}

TEST(MouseWheel, CountsNotchesAndAddsUpSmoothScrolling) {
  struct Case {
    std::vector<int> hundredths;  // the wheel events, > 0 up
    int notches;
  };
  const std::vector<Case> cases = {
      {{100}, 1},          {{-100}, -1},      {{300}, 3},           {{120}, 1},  // a browser's notch
      {{50}, 1},           {{-50}, -1},       {{49}, 0},            {{150}, 2},
      {{25, 25, 25}, 0},   {{25, 25, 25, 25}, 1},  {{40, 40, 40, 40, 40}, 2},
      {{30, -30, 30}, 0},  {{-99, -1}, -1},   {{100, -100}, 0},
      {{2000000000}, 1 << 20},  // no overflow
  };
  for (const Case& c : cases) {
    int notches = 99;
    RunInMode(VGAHi, [&] {
      for (int h : c.hundredths) ApplyInput(InputEvent{InputEvent::Wheel, h});
      notches = MouseGetWheel();
      EXPECT_EQ(MouseGetWheel(), 0);  // the request resets the count
    });
    EXPECT_EQ(notches, c.notches) << c.hundredths.size() << " events from " << c.hundredths[0];
  }
}

}  // namespace
