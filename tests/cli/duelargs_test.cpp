// The duel's command line and the start it prepares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/duelargs.h"
#include "duel/game.h"
#include "duel/state.h"
#include "duel/keymonitor.h"
#include "platform/headless/headless.h"
#include "platform/keyevents.h"

namespace {

// Parses argument lists into a DuelCommand and checks the outcome, the start and the window
// choices, then starts the game itself in headless runs. The start-up tests skip the parser: they
// hand a DuelStart to DuelMainWith under a key script, and read the globals MapSize and
// FrameCounter once the run has ended. Time there is virtual, so the frame counts follow from the
// script and the frame delay.
DuelCommand Parse(std::vector<std::string> args) { return ParseDuelArgs(args); }

TEST(DuelArgs, NoArgumentsStartAsAlways) {
  const DuelCommand c = Parse({});
  EXPECT_EQ(c.Outcome.Action, CommandOutcome::Run);
  // 0 lies outside the accepted 2 to 100, so it cannot be mistaken for a size that was given.
  EXPECT_EQ(c.Start.MapSize, 0);
  EXPECT_EQ(c.Start.FrameMs, 400u);
  // The seed needs a state of its own for "not given", since 0 is a valid seed.
  EXPECT_FALSE(c.Window.Seed.has_value());
  EXPECT_EQ(c.Window.Scale, 0);
  EXPECT_FALSE(c.Window.FullScreen);
  EXPECT_EQ(c.Window.Name, "duel");
}

TEST(DuelArgs, EveryOptionSetsItsChoice) {
  // Both spellings, "--name value" and "--name=value", are mixed here, with values at the ends of
  // their ranges.
  const DuelCommand c =
      Parse({"--size", "2", "--seed=4294967295", "--frame-ms", "1", "--scale=8", "--fullscreen"});
  ASSERT_EQ(c.Outcome.Action, CommandOutcome::Run) << c.Outcome.Error;
  EXPECT_EQ(c.Start.MapSize, 2);
  EXPECT_EQ(c.Window.Seed, 4294967295u);
  EXPECT_EQ(c.Start.FrameMs, 1u);
  EXPECT_EQ(c.Window.Scale, 8);
  EXPECT_TRUE(c.Window.FullScreen);
  EXPECT_EQ(Parse({"--size", "100", "--frame-ms", "1000", "--seed", "0"}).Start.MapSize, 100);
  EXPECT_EQ(Parse({"--seed", "0"}).Window.Seed, 0u);
  EXPECT_EQ(Parse({"--size", "5", "--size", "7"}).Start.MapSize, 7);  // the last one counts
  // A size of 1 is refused on its own, yet after --help the outcome is still Help.
  EXPECT_EQ(Parse({"--help", "--size", "1"}).Outcome.Action, CommandOutcome::Help);
  EXPECT_EQ(Parse({"--version"}).Outcome.Action, CommandOutcome::Version);
}

TEST(DuelArgs, BadValuesAndStrayArgumentsFailWithTheUsage) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Numbers are tried just past the ends of their ranges. In the last case "--" ends the options,
  // so "--size" is reported as a stray argument and not as an option lacking its value.
  const std::vector<Case> cases = {
      {{"--size", "1"}, "--size must be a whole number from 2 to 100, not '1'"},
      {{"--size", "101"}, "--size must be a whole number from 2 to 100, not '101'"},
      {{"--size", ""}, "--size must be a whole number from 2 to 100, not ''"},
      {{"--size", "ten"}, "--size must be a whole number from 2 to 100, not 'ten'"},
      {{"--seed", "-1"}, "--seed must be a whole number from 0 to 4294967295, not '-1'"},
      {{"--seed", "4294967296"}, "--seed must be a whole number from 0 to 4294967295, not '4294967296'"},
      {{"--frame-ms", "0"}, "--frame-ms must be a whole number from 1 to 1000, not '0'"},
      {{"--frame-ms", "1001"}, "--frame-ms must be a whole number from 1 to 1000, not '1001'"},
      {{"--scale", "0"}, "--scale must be a whole number from 1 to 8, not '0'"},
      {{"--size"}, "option '--size' needs a value"},
      {{"--lang", "en"}, "unknown option '--lang'"},
      {{"10"}, "unexpected argument '10'"},
      {{"--", "--size"}, "unexpected argument '--size'"},
  };
  for (const Case& c : cases) {
    const DuelCommand d = Parse(c.args);
    EXPECT_EQ(d.Outcome.Action, CommandOutcome::Fail) << c.error;
    EXPECT_EQ(d.Outcome.Error, c.error);
    EXPECT_TRUE(d.Outcome.ShowUsage);
  }
}

HeadlessOptions Options() {
  HeadlessOptions o;
  o.Seed = 4;
  o.TimeLimitMs = 600000;
  return o;
}

TEST(DuelStartUp, AGivenSizeAnswersThePromptAndTheFrameDelayPacesTheLoop) {
  for (unsigned frameMs : {400u, 100u, 1u}) {
    DuelStart start;
    start.MapSize = 7;
    start.FrameMs = frameMs;
    // No key at all: the game runs its frames until the script's idle
    // limit; Esc held then ends it.
    Script s;
    // The script never releases Esc, so a frame that looks for it later still finds it held.
    s.Wait(4000).KeyDown(kKeyEsc);
    const RunResult r = RunHeadless(s, [&] { DuelMainWith(start); }, Options());
    EXPECT_EQ(r.End, RunEnd::Exit) << frameMs;
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(MapSize, 7);
    // Every frame waits its delay, and little else takes virtual time:
    // the number of frames in the 4 s follows the delay.
    const int64_t frames = FrameCounter;
    // With a delay of 400 the bounds allow 7 to 11 frames (3000 / 401 and 4400 / 400), with a
    // delay of 1 they allow 1500 to 4001.
    EXPECT_LE(frames * frameMs, 4000 + frameMs) << frameMs;
    EXPECT_GE(frames, 3000 / (frameMs + 1)) << frameMs;
  }
}

TEST(DuelStartUp, WithoutASizeThePromptAsksAsAlways) {
  Script s;
  // The 1 is below the smallest size, so the prompt asks again and takes the 12.
  s.Type("1\r").Type("12\r").Wait(500).KeyDown(kKeyEsc);
  const RunResult r = RunHeadless(s, [] { DuelMainWith(DuelStart{}); }, Options());
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(MapSize, 12);
  EXPECT_EQ(FrameCounter, 2);  // 500 ms: the second 400 ms frame ends with Esc held
}

}  // namespace
