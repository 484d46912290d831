// The Change parametr menu: the value dialog, the item text, and the
// current function drawn again over the picture.
#include <gtest/gtest.h>

#include "expr/expr.h"
#include "plotter/plot/colours.h"
#include "plotter/shell/menus.h"
#include "tests/plotter/calculus_support.h"

namespace {

constexpr int ItemK = 7;

TEST(Parameters, FamilyOfParabolasBuildsUp) {
  Script s;
  for (const char* k : {"1", "2", "3"}) ThenMenu(s, MenuParameters, ItemK, {k});
  s.MouseMove(600, 300).Wait(SettleMs).Esc();
  EXPECT_EQ(RunPlotter(s, WithFunction("k*x*x")).End, RunEnd::Exit);
  EXPECT_EQ(ParamValues[ItemK], 3);
  EXPECT_EQ(MenuItems[MenuParameters][ItemK], "k = 3");
  const Screen screen = CaptureScreen();
  // Column 353 carries the sample x = 0.99: the three parabolas stand at
  // k * 0.9801 for k = 1, 2, 3.
  const int colour = FunctionColours[1];
  for (int row : {206, 174, 141}) EXPECT_EQ(screen.At(353, row), colour) << row;
}

TEST(Parameters, ItemTextIsCutToTwentyCharacters) {
  Script s = MenuWithAnswers(MenuParameters, 1, {"1/3"});
  s.MouseMove(600, 300).Wait(SettleMs).Esc();
  EXPECT_EQ(RunPlotter(s, WithFunction("x")).End, RunEnd::Exit);
  EXPECT_EQ(MenuItems[MenuParameters][1], "a = 0.33333333333333");
  EXPECT_NEAR(ParamValues[1], 1.0 / 3, 1e-14);
}

TEST(Parameters, ValueIsEvaluatedWithTheOldValues) {
  Script s = MenuWithAnswers(MenuParameters, ItemK, {"2"});
  ThenMenu(s, MenuParameters, ItemK, {"k*k+1"});
  s.MouseMove(600, 300).Wait(SettleMs).Esc();
  EXPECT_EQ(RunPlotter(s, WithFunction("x")).End, RunEnd::Exit);
  EXPECT_EQ(ParamValues[ItemK], 5);
  EXPECT_EQ(MenuItems[MenuParameters][ItemK], "k = 5");
}

TEST(Parameters, ParametricTextAsksItsRangesAndIsDrawnAgain) {
  // a = 2: the curve 2cos(t);sin(t) with the default range passes (2, 0).
  Script s = MenuWithAnswers(MenuParameters, 1, {"2", "", "", ""});
  s.MouseMove(600, 300).Wait(SettleMs).Esc();
  EXPECT_EQ(RunPlotter(s, WithFunction("a*cos(t);sin(t)")).End, RunEnd::Exit);
  const Screen screen = CaptureScreen();
  EXPECT_GT(CountColour(screen, 383, 236, 389, 242, FunctionColours[1]), 0);
}

}  // namespace
