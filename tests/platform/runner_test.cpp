// The one runner: how a main routine's end becomes the exit, the reset
// before it and the hooks taken out after it.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <vector>

#include "platform/crt.h"
#include "platform/input.h"
#include "platform/runner.h"

namespace {

int Polls = 0;

BackendHooks CountingHooks() {
  BackendHooks hooks;
  hooks.Poll = [](bool) { ++Polls; };
  return hooks;
}

TEST(Runner, EveryWayOutBecomesTheExit) {
  struct Case {
    const char* what;
    ProgramMain main;
    int code;
    bool outOfMemory;
  };
  const std::vector<Case> cases = {
      {"returns", [] {}, 0, false},
      {"halts", [] { Halt(3); }, 3, false},
      {"runs out of memory", [] { throw std::bad_alloc(); }, 1, true},
      {"asks for too long a container", [] { throw std::length_error("vector"); }, 1, true},
  };
  for (const Case& c : cases) {
    const ProgramEnd end = RunProgram(CountingHooks(), c.main);
    EXPECT_EQ(end.Code, c.code) << c.what;
    EXPECT_EQ(end.OutOfMemory, c.outOfMemory) << c.what;
  }
}

TEST(Runner, StartsFromAResetPlatformAndTakesTheHooksOutHoweverItEnds) {
  struct Stop {};
  ApplyInput(InputEvent{InputEvent::KeyByte, 'a'});  // typed before the run: the reset drops it
  Polls = 0;
  bool typeahead = true;
  EXPECT_THROW(RunProgram(CountingHooks(),
                          [&] {
                            typeahead = KeyPressed();
                            throw Stop{};
                          }),
               Stop);
  EXPECT_FALSE(typeahead);
  EXPECT_EQ(Polls, 1);
  KeyPressed();  // no backend any more: nothing is called
  EXPECT_EQ(Polls, 1);
}

}  // namespace
