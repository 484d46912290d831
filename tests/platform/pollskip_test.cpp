// Busy polls a backend lets pass: which polls still reach its hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crt.h"
#include "platform/graph.h"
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

}  // namespace
