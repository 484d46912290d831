// The keyboard stream and the held-key events the game's handler reads.
#include <gtest/gtest.h>

#include <vector>

#include "platform/crt.h"
#include "platform/keyevents.h"
#include "tests/platform/platform_support.h"

namespace {

// The count is in bytes, not keys: an extended key takes two reads, a 0 and then its scan code.
std::vector<int> ReadAll(size_t n) {
  std::vector<int> got;
  for (size_t i = 0; i < n; ++i) got.push_back(ReadKey());
  return got;
}

TEST(Keys, TypeaheadKeepsOrderAndExtendedKeysAreTwoBytes) {
  Script s;
  s.Type("a\x8f").Extended(kScanUp).Enter().Esc().Byte(8).Byte(9).Extended(kScanF10).Extended(kScanDel);
  RunHeadless(s, [] {
    EXPECT_TRUE(KeyPressed());
    // Nine keys give twelve bytes, because Up, F10 and Del each add a leading 0.
    EXPECT_EQ(ReadAll(12), (std::vector<int>{'a', 0x8F, 0, 0x48, 13, 27, 8, 9, 0, 0x44, 0, 0x53}));
    EXPECT_FALSE(KeyPressed());
  });
}

TEST(Keys, ReadLineStopsAtEnterHonoursBackspaceAndSkipsExtendedKeys) {
  Script s;
  s.Type("12").Byte(8).Type("3").Extended(kScanLeft).Type("4").Enter().Type("next").Enter();
  RunHeadless(s, [] {
    // Backspace removes the "2", and both bytes of Left are dropped, leaving "134". The second
    // call gets a whole "next" only if the first consumed its Enter and nothing after it.
    EXPECT_EQ(ReadLine(), "134");
    EXPECT_EQ(ReadLine(), "next");
  });
}

// The handler is a plain function without a context argument, so it records into globals. A test
// must clear what it compares before it runs.
std::vector<std::pair<int, bool>> Events;
std::vector<uint64_t> EventTimes;
void Record(int code, bool down) {
  Events.push_back({code, down});
  EventTimes.push_back(ClockMs());
}

TEST(KeyEvents, HeldKeysReachTheHandlerAtTheirTimesDuringDelay) {
  Events.clear();
  EventTimes.clear();
  Script s;
  // Waits add up: both Ctrl keys go down at 100, one comes up at 100 + 250 = 350, and Up is held
  // from 350 to 380.
  s.Wait(100).KeyDown(kKeyRightCtrl).KeyDown(kKeyLeftCtrl).Wait(250).KeyUp(kKeyRightCtrl).Hold(kKeyUp, 30);
  RunHeadless(s, [] {
    EXPECT_EQ(SetKeyEventHandler(Record), nullptr);
    EXPECT_EQ(GetKeyEventHandler(), Record);
    Delay(400);
    EXPECT_EQ(ClockMs(), 400u);
    Delay(400);
    EXPECT_EQ(SetKeyEventHandler(nullptr), Record);
  });
  const std::vector<std::pair<int, bool>> expected = {
      {157, true}, {29, true}, {157, false}, {200, true}, {200, false}};
  EXPECT_EQ(Events, expected);
  EXPECT_EQ(EventTimes, (std::vector<uint64_t>{100, 100, 350, 350, 380}));
}

TEST(KeyEvents, WhileInstalledKeysDoNotReachTheStream) {
  Events.clear();
  Script s;
  s.Type("x").Wait(10).Type("y").KeyDown(kKeyEsc).Wait(10).Type("z").KeyUp(kKeyEsc);
  RunHeadless(s, [] {
    EXPECT_EQ(ReadKey(), 'x');
    SetKeyEventHandler(Record);
    // The clock stops at 15, between the events at 10 and those at 20. ReadKey below then has to
    // wait for "z".
    Delay(15);  // "y" arrives while the handler is in force
    SetKeyEventHandler(nullptr);
    EXPECT_FALSE(KeyPressed());
    EXPECT_EQ(ReadKey(), 'z');  // the stream works again
  });
  // The key-up of Esc came after the handler was removed: dropped.
  EXPECT_EQ(Events, (std::vector<std::pair<int, bool>>{{1, true}}));
}

}  // namespace
