// Busy polls a backend lets pass: which polls still reach its hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "platform/runner.h"

namespace {

// What reached the hook, as the idle flag of each call ('b' busy, 'i'
// idle); the hook asks to skip SkipAsked busy polls after each busy one.
std::vector<char> Reached;
int SkipAsked = 0;

BackendHooks SkippingHooks() {
  BackendHooks hooks;
  hooks.Poll = [](bool idle) {
    Reached.push_back(idle ? 'i' : 'b');
    if (!idle) SkipBusyPolls(SkipAsked);
  };
  hooks.Delay = [](unsigned) {};
  return hooks;
}

std::string Trace() { return std::string(Reached.begin(), Reached.end()); }

void DrawAndPoll(int times) {
  for (int i = 0; i < times; ++i) {
    PutPixel(1, 1, i & 15);
    KeyPressed();
  }
}

TEST(PollSkip, BusyPollsPassUntilTheCountOrAnIdlePoll) {
  struct Case {
    const char* what;
    void (*program)();
    const char* reached;
  };
  const Case cases[] = {
      // The first busy poll asks for 3: polls 2-4 pass, 5 reaches, 6-8 pass.
      {"a long picture", [] { DrawAndPoll(8); }, "bb"},
      // An idle poll always reaches the hook and ends the count.
      {"a pause in the drawing", [] {
         DrawAndPoll(2);
         KeyPressed();
         DrawAndPoll(2);
       }, "bib"},
      // The polls around a Delay reach it, busy or not.
      {"a delay", [] {
         DrawAndPoll(1);
         PutPixel(2, 2, 1);
         Delay(1);
       }, "bbi"},
  };
  SkipAsked = 3;
  for (const Case& c : cases) {
    Reached.clear();
    RunProgram(SkippingHooks(), c.program);
    EXPECT_EQ(Trace(), c.reached) << c.what;
  }
}

TEST(PollSkip, NothingPassesUnlessTheBackendAsksAndANewRunForgetsIt) {
  SkipAsked = 0;
  Reached.clear();
  RunProgram(SkippingHooks(), [] { DrawAndPoll(4); });
  EXPECT_EQ(Trace(), "bbbb");

  // A run that ends with polls still to skip leaves none to the next one.
  SkipAsked = 100;
  RunProgram(SkippingHooks(), [] { DrawAndPoll(2); });
  SkipAsked = 0;
  Reached.clear();
  RunProgram(SkippingHooks(), [] { DrawAndPoll(3); });
  EXPECT_EQ(Trace(), "bbb");
}

TEST(PollSkip, TakeSkippedPollsCountsThePollsThatPassed) {
  static int taken = 0;
  BackendHooks hooks;
  hooks.Poll = [](bool idle) {
    taken += TakeSkippedPolls();
    if (!idle) SkipBusyPolls(3);
  };
  taken = 0;
  RunProgram(hooks, [] { DrawAndPoll(10); });
  taken += TakeSkippedPolls();  // the last ones, after the run
  EXPECT_EQ(taken, 7);
}

// The headless player lets the busy polls pass that would only move its
// clock: a drawing program still sees each key at the poll that comes when
// the key is due, one tick of the clock per poll, and its clock reads the
// same at every point.
TEST(PollSkip, HeadlessKeysAndClockAreThoseOfEveryPoll) {
  // The figures of a player that reaches every poll: the poll whose tick
  // reaches 5000 ms delivers the "k", ReadKey's own poll moves the clock
  // one tick on, and so on.
  const struct {
    unsigned Tick;
    int Polls;
    uint64_t ClockAtKey, ClockAtEnd;
  } cases[] = {{1, 6999, 5001, 7001}, {3, 2333, 5004, 7005}};
  for (const auto& c : cases) {
    HeadlessOptions options;
    options.PollTickMs = c.Tick;
    int polls = 0;
    uint64_t clockAtKey = 0, clockAtEnd = 0;
    const RunResult r = RunHeadless(Script().Wait(5000).Type("k").Wait(2000).Type("q"), [&] {
      int driver = Detect, mode = 0;
      InitGraph(driver, mode, "");
      for (;;) {
        PutPixel(polls % 640, 10, polls & 15);
        ++polls;
        if (!KeyPressed()) continue;
        const int key = ReadKey();
        if (key == 'k') clockAtKey = ClockMs();
        if (key == 'q') break;
      }
      clockAtEnd = ClockMs();
      Halt(0);
    }, options);
    EXPECT_EQ(r.End, RunEnd::Exit);
    EXPECT_EQ(polls, c.Polls) << c.Tick;
    EXPECT_EQ(clockAtKey, c.ClockAtKey) << c.Tick;
    EXPECT_EQ(clockAtEnd, c.ClockAtEnd) << c.Tick;
    EXPECT_EQ(r.ClockMs, c.ClockAtEnd) << c.Tick;
  }
}

}  // namespace
