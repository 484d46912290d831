// When idle polls rest, and for how long: on a made-up clock, so no test
// waits.
#include <gtest/gtest.h>

#include <vector>

#include "platform/pacing.h"

namespace {

// Polls count times, step microseconds apart, from *now on; returns the
// rests they were told to take, in order. Each rest runs its full length
// (no input comes) unless inputEndsRests, when it ends at once with input.
std::vector<unsigned> Polls(IdlePacing& p, uint64_t& now, int count, uint64_t step, bool idle = true,
                            bool inputEndsRests = false) {
  std::vector<unsigned> rests;
  for (int i = 0; i < count; ++i) {
    now += step;
    const unsigned ms = RestDue(p, idle, now);
    if (ms == 0) continue;
    rests.push_back(ms);
    if (!inputEndsRests) now += uint64_t(ms) * 1000;
    NoteRested(p, now, inputEndsRests);
  }
  return rests;
}

TEST(IdlePacing, RestsDoubleFromOneMillisecondToFifty) {
  const std::vector<unsigned> expected = {1, 2, 4, 8, 16, 32, 50, 50, 50};
  std::vector<unsigned> sequence;
  unsigned ms = kFirstRestMs;
  for (size_t i = 0; i < expected.size(); ++i, ms = LongerRest(ms)) sequence.push_back(ms);
  EXPECT_EQ(sequence, expected);
  EXPECT_EQ(LongerRest(0), kFirstRestMs);
  EXPECT_EQ(LongerRest(4000000000u), kLongestRestMs);
}

TEST(IdlePacing, AnIdleLoopRestsEverySixteenthPollEachRestLongerThanTheLast) {
  IdlePacing p;
  uint64_t now = 5000000;
  EXPECT_EQ(Polls(p, now, 16 * 9, 1), (std::vector<unsigned>{1, 2, 4, 8, 16, 32, 50, 50, 50}));
}

TEST(IdlePacing, ADrawingLoopNeverRests) {
  IdlePacing p;
  uint64_t now = 1000000;
  EXPECT_TRUE(Polls(p, now, 100000, 1, false).empty());
}

TEST(IdlePacing, QuickIdlePollsRestOnlyAfterTheGraceTime) {
  IdlePacing p;
  uint64_t now = 1000000;
  NoteDrawing(p, now);
  // 1 µs apart, the polls of the grace time do not rest ...
  EXPECT_TRUE(Polls(p, now, static_cast<int>(kIdleAfterUs) - 1, 1).empty());
  // ... and after it every 16th poll does.
  EXPECT_EQ(Polls(p, now, 1600, 1, true, true).size(), 100u);
}

TEST(IdlePacing, PollsWithRealWorkBetweenThemNeverRest) {
  IdlePacing p;
  uint64_t now = 1000000;
  NoteDrawing(p, now);
  EXPECT_TRUE(Polls(p, now, 100000, kIdleWorkUs + 5).empty());
  // At the limit's edge they do.
  EXPECT_FALSE(Polls(p, now, 10000, kIdleWorkUs - 5).empty());
}

TEST(IdlePacing, InputBringsRestsBackToTheShortestWithoutANewGraceTime) {
  IdlePacing p;
  uint64_t now = 1000000;
  EXPECT_EQ(Polls(p, now, 16 * 4, 1), (std::vector<unsigned>{1, 2, 4, 8}));
  // Input between polls: the program gets its sixteen polls, then rests
  // from 1 ms again.
  NoteInput(p, now);
  EXPECT_EQ(Polls(p, now, 15, 1), std::vector<unsigned>{});
  EXPECT_EQ(Polls(p, now, 1 + 16, 1), (std::vector<unsigned>{1, 2}));
  // A rest that input ends: the next one is the shortest again.
  EXPECT_EQ(Polls(p, now, 16 * 3, 1, true, true), (std::vector<unsigned>{4, 1, 1}));
}

TEST(IdlePacing, DrawingRestartsTheGraceTimeAndTheShortestRest) {
  IdlePacing p;
  uint64_t now = 1000000;
  EXPECT_EQ(Polls(p, now, 16 * 3, 1), (std::vector<unsigned>{1, 2, 4}));
  Polls(p, now, 1, 1, false);
  EXPECT_TRUE(Polls(p, now, 1000, 1).empty());
  // The count of the first polls after it includes the jump of the clock.
  now += kIdleAfterUs;
  EXPECT_EQ(Polls(p, now, 32, 1), std::vector<unsigned>{1});
}

TEST(IdlePacing, AProgramIdleFromTheStartRestsAtOnce) {
  IdlePacing p;
  uint64_t now = 5000000;
  EXPECT_GE(Polls(p, now, 160, 1, true, true).size(), 9u);
}

TEST(IdlePacing, FixedSleepsForBackendsWhoseWaitsCannotEndOnInput) {
  IdlePacing p;
  uint64_t now = 1000000;
  NoteBusy(p, now);
  int sleeps = 0;
  // The grace time after drawing or input, then every 16th quick poll.
  for (int round = 0; round < 2; ++round) {
    for (uint64_t i = 0; i + 1 < kIdleAfterUs; ++i) EXPECT_FALSE(IdleSleepDue(p, true, ++now));
    sleeps = 0;
    for (int i = 0; i < 1600; ++i) {
      if (!IdleSleepDue(p, true, ++now)) continue;
      ++sleeps;
      now += kIdleSleepUs;
      NoteSlept(p, now);
    }
    EXPECT_EQ(sleeps, 100) << round;
    NoteBusy(p, now);  // input restarts the grace time here
  }
  // Polls with real work between them never sleep, nor do drawing ones.
  now += kIdleAfterUs;
  for (int i = 0; i < 10000; ++i) {
    now += kIdleWorkUs + 5;
    EXPECT_FALSE(IdleSleepDue(p, true, now));
  }
  for (int i = 0; i < 10000; ++i) EXPECT_FALSE(IdleSleepDue(p, false, ++now));
}

}  // namespace
