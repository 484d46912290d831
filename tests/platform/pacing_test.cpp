// When idle polls sleep: on a made-up clock, so no test waits.
#include <gtest/gtest.h>

#include "platform/pacing.h"

namespace {

// Polls count times, step microseconds apart, from *now on; returns how
// many of them were told to sleep (a sleep takes kIdleSleepUs).
int Polls(IdlePacing& p, uint64_t& now, int count, uint64_t step, bool idle = true) {
  int sleeps = 0;
  for (int i = 0; i < count; ++i) {
    now += step;
    if (IdleSleepDue(p, idle, now)) {
      ++sleeps;
      now += kIdleSleepUs;
      NoteSlept(p, now);
    }
  }
  return sleeps;
}

TEST(IdlePacing, ADrawingLoopNeverSleeps) {
  IdlePacing p;
  uint64_t now = 1000000;
  EXPECT_EQ(Polls(p, now, 100000, 1, false), 0);
}

TEST(IdlePacing, QuickIdlePollsSleepAfterTheGraceTime) {
  IdlePacing p;
  uint64_t now = 1000000;
  NoteBusy(p, now);
  // 1 µs apart, the polls of the grace time do not sleep ...
  EXPECT_EQ(Polls(p, now, static_cast<int>(kIdleAfterUs) - 1, 1), 0);
  // ... and after it every 16th poll does.
  EXPECT_EQ(Polls(p, now, 1600, 1), 100);
}

TEST(IdlePacing, PollsWithRealWorkBetweenThemNeverSleep) {
  IdlePacing p;
  uint64_t now = 1000000;
  NoteBusy(p, now);
  EXPECT_EQ(Polls(p, now, 100000, kIdleWorkUs + 5), 0);
  // At the limit's edge they do.
  EXPECT_GT(Polls(p, now, 10000, kIdleWorkUs - 5), 0);
}

TEST(IdlePacing, DrawingOrInputRestartsTheGraceTime) {
  for (bool byInput : {false, true}) {
    IdlePacing p;
    uint64_t now = 1000000;
    NoteBusy(p, now);
    Polls(p, now, static_cast<int>(kIdleAfterUs), 1);
    EXPECT_GT(Polls(p, now, 1000, 1), 0);
    if (byInput)
      NoteBusy(p, now);
    else
      Polls(p, now, 1, 1, false);
    EXPECT_EQ(Polls(p, now, 1000, 1), 0) << byInput;
  }
}

TEST(IdlePacing, AProgramIdleFromTheStartSleepsAtOnce) {
  IdlePacing p;
  uint64_t now = 5000000;
  EXPECT_GE(Polls(p, now, 160, 1), 9);
}

}  // namespace
