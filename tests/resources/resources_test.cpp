// What the programs do when the machine fails them: memory that runs out
// anywhere, no display, no sound device. Each ends with the program's
// documented exit and prints nothing.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "duel/game.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "plotter/shell/mainloop.h"
#include "tests/resources/resources_support.h"

namespace {

void Plotter() { PlotterMain(); }

struct Disarm {
  ~Disarm() { AllocationFailure = FailingAllocations{}; }
};

struct AllocationCase {
  const char* what;
  ProgramMain program;
  Script script;
  uint64_t atMs;
  size_t minBytes;
};

// The menu bar's first title and its first item, as the plotter lays out
// its English menu bar.
Script OpenFirstMenu() { return Script{}.Wait(100).Click(40, 10).Wait(50).Click(30, 38).Wait(50).Esc(); }

std::vector<AllocationCase> AllocationCases() {
  return {
      {"plotter start-up (the screen pages)", Plotter, Script{}.Wait(100).Esc(), 0, 1},
      {"plotter pull-down menu buffer", Plotter, OpenFirstMenu(), 100, 4096},
      {"plotter input box's saved area", Plotter, OpenFirstMenu(), 120, 4096},
      {"plotter anything once a menu is open", Plotter, OpenFirstMenu(), 100, 1},
      {"duel picture captures", DuelMain, Script{}.Wait(5).Type("5").Enter().Wait(100).Byte(27), 5, 512},
      {"duel anything after the size answer", DuelMain, Script{}.Wait(5).Type("5").Enter().Wait(100).Byte(27), 5, 1},
  };
}

TEST(OutOfMemory, EndsTheProgramWithTheFailureExit) {
  for (const AllocationCase& c : AllocationCases()) {
    Disarm disarm;
    AllocationFailure.atMs = c.atMs;
    AllocationFailure.minBytes = c.minBytes;
    RunResult r;
    EXPECT_NO_THROW(r = RunHeadless(c.script, [&] {
                      AllocationFailure.armed = true;
                      c.program();
                    })) << c.what;
    const uint64_t failed = AllocationFailure.failed;
    AllocationFailure = FailingAllocations{};
    EXPECT_GT(failed, 0u) << c.what;
    EXPECT_EQ(r.End, RunEnd::Exit) << c.what;
    EXPECT_EQ(r.Code, 1) << c.what;
    EXPECT_TRUE(r.OutOfMemory) << c.what;
  }
}

TEST(OutOfMemory, AtAnyMomentOfASessionEndsWithTheFailureExit) {
  // A session that creates, plots, zooms and edits; memory runs out at
  // each of these moments in turn.
  Script s;
  s.Wait(100).Click(40, 10).Wait(50).Click(30, 38).Wait(50).Type("sin(x)").Enter().Wait(300);
  s.Byte(' ').Wait(200).Byte('+').Wait(200).Click(40, 10).Wait(50).Click(30, 56).Wait(50).Type("+1").Enter().Wait(300).Esc();
  for (uint64_t at : {110u, 160u, 200u, 450u, 650u, 850u, 900u}) {
    Disarm disarm;
    AllocationFailure.atMs = at;
    RunResult r;
    EXPECT_NO_THROW(r = RunHeadless(s, [] {
                      AllocationFailure.armed = true;
                      Plotter();
                    })) << at;
    const uint64_t failed = AllocationFailure.failed;
    AllocationFailure = FailingAllocations{};
    EXPECT_GT(failed, 0u) << at;
    EXPECT_EQ(r.End, RunEnd::Exit) << at;
    EXPECT_EQ(r.Code, 1) << at;
  }
}

void ThrowsBadAlloc() { throw std::bad_alloc(); }
void ThrowsLengthError() { throw std::length_error("vector"); }

TEST(OutOfMemory, TheWindowRunnerEndsWithTheFailureExit) {
  for (ProgramMain body : {ThrowsBadAlloc, ThrowsLengthError}) {
    const ChildRun run = RunWindowedInChild(body, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.errors, "");
  }
}

WindowOptions Named(const char* name) {
  WindowOptions options;
  options.Name = name;
  return options;
}

TEST(NoDisplay, BothProgramsEndWithCodeOneAndOneLineOfTheirOwn) {
  // No display of any kind and no driver named: SDL tries what it has,
  // and none of the libraries it tries says a word of its own.
  const struct {
    ProgramMain program;
    const char* name;
  } programs[] = {{Plotter, "plotter"}, {DuelMain, "duel"}};
  for (const auto& p : programs) {
    const ChildRun run = RunWindowedInChild(p.program, {}, Named(p.name));
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.errors, std::string(p.name) + ": cannot open a window: no display (is DISPLAY set?)\n");
  }
}

TEST(NoDisplay, NamedButMissingDisplaysOneLineOfTheirOwn) {
  const struct {
    std::vector<std::string> environment;
    const char* reason;
  } cases[] = {
      {{"DISPLAY=:9999"}, "cannot reach the display :9999"},
      {{"XDG_RUNTIME_DIR=/nonexistent"}, "no display (is DISPLAY set?)"},
      {{"WAYLAND_DISPLAY=wayland-9", "XDG_RUNTIME_DIR=/tmp"}, "no display (is DISPLAY set?)"},
  };
  for (const auto& c : cases) {
    const ChildRun run = RunWindowedInChild(Plotter, c.environment, Named("plotter"));
    EXPECT_EQ(run.code, 1) << c.environment[0];
    EXPECT_EQ(run.errors, std::string("plotter: cannot open a window: ") + c.reason + "\n") << c.environment[0];
  }
}

void BeepInAWindow() {
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) Halt(3);
  Sound(440);
  Delay(100);
  NoSound();
  Delay(20);
  CloseGraph();
  Halt(0);
}

TEST(NoSoundDevice, TonesAreSilentAndPrintNothing) {
  // No sound server and no sound card: SDL tries every audio driver it has.
  const ChildRun run = RunWindowedInChild(BeepInAWindow, {"SDL_VIDEODRIVER=dummy"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.errors, "");
}

}  // namespace
