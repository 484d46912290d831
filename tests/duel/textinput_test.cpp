// What the game tells the platform about text: the map-size box opens a
// field for typed digits until Enter, and the score panel and the winner
// are drawn as text (for an on-screen keyboard and a screen reader).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/duel/duel_support.h"
#include "tests/support/screentexts.h"

namespace {

TEST(GameText, TheSizeBoxOpensAFieldUntilEnterAndThePanelIsText) {
  Script s;
  s.Type("12").Wait(50).Type("\r").Wait(100).KeyDown(kKeyEsc);
  HeadlessOptions options;
  options.Seed = 4;
  RunResult r = RunHeadless(s, DuelMain, options);
  EXPECT_EQ(r.Code, 0);
  const auto& changes = HeadlessTextInputs();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_TRUE(changes[0].On);
  // The white field of the box, centred in the 640 x 350 screen.
  EXPECT_EQ(changes[0].Field.X1, 319 - 135);
  EXPECT_EQ(changes[0].Field.Y1, 174 - 10);
  EXPECT_EQ(changes[0].Field.X2, 319 + 135);
  EXPECT_EQ(changes[0].Field.Y2, 174 + 10);
  EXPECT_FALSE(changes[1].On);
  EXPECT_GE(changes[1].ClockMs, 50u);
  EXPECT_TRUE(DrawnAnywhere("12"));  // the digits typed so far
  // Both players' energy and ammunition in the panel.
  EXPECT_TRUE(DrawnAnywhere(IntToText(Players[1].Energy) + "%"));
  EXPECT_TRUE(DrawnAnywhere(IntToText(Players[2].Ammo) + " M"));
}

TEST(GameText, TheWinnerIsDrawnAsText) {
  Script s;
  s.Wait(100).Enter().Wait(2000).Enter();
  RunHeadless(s, [] {
    StartTestGame(5);
    EndGame(2);
  });
  EXPECT_TRUE(DrawnAnywhere(WinnerText(2)));
}

}  // namespace
