// The host's rest task: run from idle polls only, at most once per period of the backend's clock.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/input.h"
#include "platform/resttask.h"
#include "platform/backend.h"
#include "platform/runner.h"

namespace {

uint64_t FakeNow = 0;
int TaskRuns = 0;

BackendHooks ClockHooks() {
  BackendHooks hooks;
  hooks.Poll = [](bool) {};
  hooks.Delay = [](unsigned ms) { FakeNow += ms; };
  hooks.NowMs = [] { return FakeNow; };
  return hooks;
}

// Polls idly `polls` times while the clock moves `stepMs` per poll.
void IdlePolls(int polls, uint64_t stepMs) {
  for (int i = 0; i < polls; ++i) {
    KeyPressed();
    FakeNow += stepMs;
  }
}

TEST(RestTask, RunsFromIdlePollsAtMostOncePerPeriod) {
  FakeNow = 0;
  TaskRuns = 0;
  RunProgram(ClockHooks(), [] {
    SetRestTask([] { ++TaskRuns; });
    // 6400 idle polls over 6.4 s of the clock: the clock is read every
    // 64th poll, so the task runs every 256 ms, 25 times.
    IdlePolls(6400, 1);
  });
  EXPECT_EQ(TaskRuns, 25);
}

TEST(RestTask, NeverWhileDrawingNorAroundADelayNorAfterAReset) {
  FakeNow = 0;
  TaskRuns = 0;
  RunProgram(ClockHooks(), [] {
    SetRestTask([] { ++TaskRuns; });
    for (int i = 0; i < 10000; ++i) {
      PutPixel(1, 1, i & 15);  // every poll follows drawing: busy
      KeyPressed();
      FakeNow += 1;
    }
    for (int i = 0; i < 1000; ++i) Delay(10);  // polls around a Delay
  });
  EXPECT_EQ(TaskRuns, 0);
  // The next run starts without the task.
  RunProgram(ClockHooks(), [] { IdlePolls(6400, 1); });
  EXPECT_EQ(TaskRuns, 0);
}

TEST(RestTask, RunsBetweenTheWaitsOfAReadThatWaitsForAKey) {
  FakeNow = 0;
  TaskRuns = 0;
  static int waits = 0;
  waits = 0;
  BackendHooks hooks = ClockHooks();
  // Each wait takes 300 ms of the clock; the tenth brings a key.
  hooks.WaitForInput = [] {
    FakeNow += 300;
    if (++waits == 10) ApplyInput(InputEvent{InputEvent::KeyByte, 'k'});
  };
  unsigned char key = 0;
  RunProgram(hooks, [&] {
    SetRestTask([] { ++TaskRuns; });
    key = ReadKey();
  });
  EXPECT_EQ(key, 'k');
  // The polls after each of the ten waits, not one in 64 of them.
  EXPECT_EQ(TaskRuns, 10);
}

TEST(RestTask, RunNowRunsItWhateverTheClock) {
  TaskRuns = 0;
  RunProgram(ClockHooks(), [] {
    RunRestTaskNow();  // none installed: nothing
    SetRestTask([] { ++TaskRuns; });
    RunRestTaskNow();
    RunRestTaskNow();
  });
  EXPECT_EQ(TaskRuns, 2);
}

}  // namespace
