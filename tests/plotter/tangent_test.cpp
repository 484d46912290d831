// The tangent line through the Research menu: the dialog, the circle on
// the curve, the magenta line from edge to edge.
#include <gtest/gtest.h>

#include <cmath>

#include "expr/expr.h"
#include "plotter/plot/differences.h"
#include "plotter/shell/styles.h"
#include "tests/plotter/plotter_support.h"
#include "uikit/panels.h"

namespace {

RunResult RunTangent(const std::string& text, const std::string& x0, int styleChanges = 0) {
  Script s;
  for (int k = 0; k < styleChanges; k++) ChooseMenu(s, MenuStyles, ItemChangeStyle).MouseMove(600, 300).Wait(SettleMs);
  ThenMenu(s, MenuResearch, ItemTangent, {x0});
  s.MouseMove(600, 300).Wait(SettleMs).Esc();
  return RunPlotter(s, WithFunction(text));
}

// The magenta pixels of a row, within one column of where the line
// y = k x + b crosses it, and none elsewhere on the row.
void ExpectSteepLineOnRow(const Screen& s, int row, real k, real b) {
  const real y = (239.5 - row) * 0.03;
  const int c = 319 + Round((y - b) / k / 0.03);
  EXPECT_GT(CountColour(s, c - 1, row, c + 1, row, Magenta), 0) << row;
  EXPECT_EQ(CountColour(s, 0, row, 639, row, Magenta), CountColour(s, c - 2, row, c + 2, row, Magenta)) << row;
}

TEST(Tangent, XSquaredAtOneIsSteeperThanFortyFiveDegrees) {
  int err = 0;
  const real k = NumericDerivative("x*x", 1, err);
  EXPECT_NEAR(k, 1.999, 1e-9);
  EXPECT_EQ(RunTangent("x*x", "1").End, RunEnd::Exit);
  const Screen s = CaptureScreen();
  for (int row : {30, 100, 206, 300, 460}) ExpectSteepLineOnRow(s, row, k, 1 - k);
  // The circle at the curve column of 1 (353) and the row of 1 (206), in
  // PanelInk; the line passes through its middle.
  EXPECT_EQ(s.At(355, 206), PanelInk);
  EXPECT_EQ(s.At(351, 206), PanelInk);
  // The frame is repainted over the line's ends.
  EXPECT_EQ(CountColour(s, 0, 0, 639, 20, Magenta), 0);
  EXPECT_EQ(CountColour(s, 42, 465, 625, 479, Magenta), 0);
}

TEST(Tangent, XSquaredAtZeroFallsSlightlyToTheRight) {
  // k = -0.001 through the origin: rows 239.5 -+ 0.32 round to row 239.
  EXPECT_EQ(RunTangent("x*x", "").End, RunEnd::Exit);  // the default 0
  const Screen s = CaptureScreen();
  EXPECT_EQ(CountColour(s, 0, 239, 639, 239, Magenta), 640 - 0);
  EXPECT_EQ(CountColour(s, 0, 21, 639, 464, Magenta), 640);
  EXPECT_EQ(s.At(320, 241), PanelInk);  // the circle below the line
  EXPECT_EQ(s.At(320, 237), PanelInk);
}

TEST(Tangent, AbscissaTypedAsAnExpression) {
  // sin at pi/2: slope about 0.0005, the line along row 206; the circle at
  // the curve column 319 + 52 + 1.
  EXPECT_EQ(RunTangent("sin(x)", "P/2").End, RunEnd::Exit);
  const Screen s = CaptureScreen();
  EXPECT_EQ(CountColour(s, 0, 206, 639, 206, Magenta), 640);
  EXPECT_EQ(s.At(372, 208), PanelInk);
}

TEST(Tangent, NothingWhereTheDerivativeHasNoValue) {
  RunPlotter(Script().Esc(), WithFunction("ln(x)"));
  const Screen start = CaptureScreen();
  for (const char* x0 : {"0", "0.0005", "-3"}) {
    EXPECT_EQ(RunTangent("ln(x)", x0).End, RunEnd::Exit) << x0;
    EXPECT_EQ(PictureDifference(start, CaptureScreen()), 0) << x0;
  }
}

TEST(Tangent, CircleInThePanelInkOfEveryStyle) {
  for (int changes = 0; changes < 3; changes++) {
    EXPECT_EQ(RunTangent("x*x", "1", changes).End, RunEnd::Exit);
    EXPECT_EQ(CurrentStyle, changes + 1);
    const Screen s = CaptureScreen();
    EXPECT_EQ(s.At(355, 206), PanelInk) << changes;
    EXPECT_GT(CountColour(s, 0, 100, 639, 100, Magenta), 0) << changes;
  }
}

}  // namespace
