// Gamepads in the game: a pad holds the same keys the keyboard holds, for
// the first pad player 1's, for the second player 2's, beside the keyboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"
#include "tests/duel/duel_support.h"

namespace {

constexpr int kFrames = 12;

// Pad numbers as a backend names them: any number, stable while plugged in.
constexpr int kPadOne = 31, kPadTwo = 7;

std::string Describe(const PlayerState& p) {
  return std::to_string(p.X) + "," + std::to_string(p.Y) + " h" + std::to_string(p.Heading) + " s" +
         std::to_string(p.Speed) + " a" + std::to_string(p.Ammo) + " e" + std::to_string(p.Energy);
}

// Both players' states, frame by frame, and the shots flying.
std::vector<std::string> Play(const Script& s) {
  std::vector<FrameRecord> record;
  PlayRecorded(12, nullptr, s, kFrames, record);
  std::vector<std::string> frames;
  for (const FrameRecord& f : record)
    frames.push_back(Describe(f.p1) + " | " + Describe(f.p2) + " shots " + std::to_string(f.shots));
  return frames;
}

// The keyboard holds `keys` from the start; at `releaseAt` ms (when given)
// it lets them go.
Script Keyboard(const std::vector<int>& keys, unsigned releaseAt = 0) {
  Script s = HeldFromStart(keys);
  if (releaseAt > 0) {
    s.Wait(releaseAt - 1);
    for (int k : keys) s.KeyUp(k);
  }
  return s;
}

TEST(Gamepads, APadHoldsTheKeysTheKeyboardHolds) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    std::function<void(Script&)> pads;
  };
  const std::vector<Case> cases = {
      {"player 1 by the d-pad and A", {kKeyW, kKeyA, kKeyLeftCtrl},
       [](Script& s) {
         s.PadPlug(kPadOne).PadButton(kPadOne, PadUp, true).PadButton(kPadOne, PadLeft, true);
         s.PadButton(kPadOne, PadSouth, true);
       }},
      {"player 1 by the stick past half-way", {kKeyS, kKeyD},
       [](Script& s) { s.PadPlug(kPadOne).PadAxis(kPadOne, PadLeftY, 20000).PadAxis(kPadOne, PadLeftX, 32767); }},
      {"player 2 is the second pad, the right trigger fires", {kKeyUp, kKeyRight, kKeyRightCtrl},
       [](Script& s) {
         s.PadPlug(kPadOne).PadPlug(kPadTwo).PadAxis(kPadTwo, PadLeftY, -32768);
         s.PadButton(kPadTwo, PadRight, true).PadAxis(kPadTwo, PadRightTrigger, 30000);
       }},
      {"a pad that sends before it is announced", {kKeyW},
       [](Script& s) { s.PadButton(kPadOne, PadUp, true); }},
      {"a stick short of half-way and the other buttons hold nothing", {},
       [](Script& s) {
         s.PadPlug(kPadOne).PadAxis(kPadOne, PadLeftX, 16000).PadAxis(kPadOne, PadRightX, 32767);
         s.PadButton(kPadOne, PadEast, true).PadAxis(kPadOne, PadLeftTrigger, 32767);
       }},
      {"both pads and both players", {kKeyW, kKeyLeftCtrl, kKeyDown, kKeyLeft},
       [](Script& s) {
         s.PadPlug(kPadTwo).PadPlug(kPadOne);  // the first plugged in is player 1
         s.PadButton(kPadTwo, PadUp, true).PadButton(kPadTwo, PadSouth, true);
         s.PadButton(kPadOne, PadDown, true).PadAxis(kPadOne, PadLeftX, -30000);
       }},
  };
  for (const Case& c : cases) {
    Script pads;
    pads.Wait(1);
    c.pads(pads);
    EXPECT_EQ(Play(pads), Play(Keyboard(c.keys))) << c.what;
  }
  // And the keys make a difference at all.
  EXPECT_NE(Play(Keyboard({kKeyW, kKeyA})), Play(Keyboard({})));
}

TEST(Gamepads, TheKeyboardKeepsWorkingBesideAPad) {
  // The keyboard holds W throughout; a pad holds up too for a while and
  // lets go: W stays held.
  Script both = HeldFromStart({kKeyW});
  both.PadButton(kPadOne, PadUp, true).Wait(1500).PadButton(kPadOne, PadUp, false);
  EXPECT_EQ(Play(both), Play(Keyboard({kKeyW})));
  // The pad holds up throughout; the keyboard presses W and lets it go.
  Script other;
  other.Wait(1).PadButton(kPadOne, PadUp, true).KeyDown(kKeyW).Wait(1500).KeyUp(kKeyW);
  EXPECT_EQ(Play(other), Play(Keyboard({kKeyW})));
}

TEST(Gamepads, UnpluggingLetsGoOfItsKeysAndTheNextPadTakesTheFreePlayer) {
  Script pads;
  pads.Wait(1).PadPlug(kPadOne).PadButton(kPadOne, PadUp, true).Wait(2000).PadUnplug(kPadOne);
  EXPECT_EQ(Play(pads), Play(Keyboard({kKeyW}, 2001)));
  // Player 1's pad goes and comes back as another: it is player 1 again,
  // while the second pad stays player 2.
  Script again;
  again.Wait(1).PadPlug(kPadOne).PadPlug(kPadTwo).PadUnplug(kPadOne).PadPlug(99);
  again.PadButton(99, PadUp, true).PadButton(kPadTwo, PadUp, true);
  EXPECT_EQ(Play(again), Play(Keyboard({kKeyW, kKeyUp})));
}

TEST(Gamepads, StartHeldIsEscHeld) {
  Script s;
  s.Type("10\r").Wait(100).PadPlug(kPadOne).PadButton(kPadOne, PadStart, true);
  HeadlessOptions options;
  options.Seed = 4;
  options.TimeLimitMs = 600000;
  RunResult r = RunHeadless(s, DuelMain, options);
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(FrameCounter, 1);
}

}  // namespace
