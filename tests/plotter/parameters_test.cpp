// The Change parametr menu: the value dialog, the item text, and the
// current function drawn again over the picture.
#include <gtest/gtest.h>

#include "expr/expr.h"
#include "plotter/plot/colours.h"
#include "plotter/plot/curves.h"
#include "plotter/shell/menus.h"
#include "tests/plotter/plotter_support.h"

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

// The whole screen of a family in every style: the curves drawn one over
// the other, the frame as before.
TEST(Parameters, FamilyInTheFunctionColourOfEveryStyle) {
  for (int style = 1; style <= 3; style++) {
    // Slot 4: its colour differs between the styles.
    const auto setup = WithFunctions({{4, "k*x*x-2"}});
    const Screen base = Baseline(style, 1, setup);
    Script s = Prefix(style, 1);
    for (const char* k : {"1", "2", "P"}) {
      Choose(s, 1, MenuParameters, 7);
      Answer(s, {k});
    }
    const Screen got = RunAndCapture(s, setup);
    const int colours[3] = {LightRed, Cyan, Cyan};
    int e = 0;
    const real pi = EvalExpression(0, 0, "P", e);
    const Screen want = Paint(
        base,
        [&] {
          ResetGraphs();
          for (real k : {1.0, 2.0, pi}) {
            ParamValues[7] = k;
            PlotGraph("k*x*x-2", colours[style - 1]);
          }
          ParamValues[7] = 0;
        },
        FrameRects);
    EXPECT_EQ(ScreenDifference(got, want), 0) << style << " " << FirstDifference(got, want);
    EXPECT_EQ(MenuItems[MenuParameters][7], "k = 3.14159265358979");
  }
}

TEST(Parameters, ItemShowsTheNewValueWhenTheMenuOpens) {
  Script s;
  Choose(s, 1, MenuParameters, 7);
  Answer(s, {"3"});
  Choose(s, 1, MenuParameters, 1);
  Answer(s, {"1/3"});
  // Open the menu and leave it open.
  s.Click((BarTitleLeft(1, 5) + BarTitleRight(1, 5)) / 2, 10).Wait(SettleMs);
  RunResult r = RunPlotter(s, WithFunction("x"));
  EXPECT_EQ(r.End, RunEnd::ScriptUsedUp);
  const Screen screen = CaptureScreen();
  // Items are as wide as the widest text ("a = 0.33333333333333", cut to
  // 20 characters) plus 17; each panel's text is centred in it.
  const int x = BarTitleLeft(1, 5);
  const int w = 8 * 20 + 17;
  const std::string items[] = {"",      "a = 0.33333333333333", "b = 0", "c = 0", "d = 0", "p = 0",
                               "l = 0", "k = 3",                "h = 0", "i = 0", "t = 0"};
  for (int i = 1; i <= 10; i++) {
    const int y1 = 20 + 18 * (i - 1) + 5, y2 = 20 + 18 * i + 5;
    const int tx = ((x + 2) + (x + w - 2)) / 2 - 4 * static_cast<int>(items[i].size());
    EXPECT_TRUE(RegionMatchesText(screen, tx, (y1 + y2) / 2 - 4, items[i], LightGray)) << i;
  }
}

}  // namespace
