// The derivative and antiderivative plots through the Research menu.
#include <gtest/gtest.h>

#include <cmath>

#include "expr/expr.h"
#include "plotter/plot/differences.h"
#include "tests/plotter/plotter_support.h"

namespace {

RunResult RunDerivative(const std::string& text, const std::vector<std::string>& answers,
                        const std::vector<std::string>& before = {}) {
  Script s;
  if (!before.empty()) {
    ChooseMenu(s, MenuView, ItemMoveTo);
    for (const std::string& a : before) TypeIntoBox(s, a);
  }
  ThenMenu(s, MenuResearch, ItemDerivative, answers);
  s.MouseMove(600, 300).Wait(SettleMs).Esc();
  return RunPlotter(s, WithFunction(text));
}

RunResult RunAntiderivative(const std::string& text) {
  Script s;
  ChooseMenu(s, MenuResearch, ItemAntiderivative).MouseMove(600, 300).Wait(SettleMs).Esc();
  return RunPlotter(s, WithFunction(text));
}

// The row of a derivative value at the start view.
int RowOf(real d) { return 239 - Round(d / 0.03); }

TEST(Derivative, FirstOfXSquaredIsTheLineOfSlopeTwo) {
  EXPECT_EQ(RunDerivative("x*x", {""}).End, RunEnd::Exit);  // order 1, the default
  const Screen s = CaptureScreen();
  // Sample i at column 319 + i carries 2 (i - 1) 0.03 - 0.001.
  for (int i : {-100, -50, 1, 2, 51, 100}) {
    const int row = RowOf(2 * (i - 1) * 0.03 - 0.001);
    EXPECT_EQ(s.At(319 + i, row), LightGreen) << i;
  }
  EXPECT_EQ(CountColour(s, 0, 0, 639, 20, LightGreen), 0);  // under the repainted bar
}

TEST(Derivative, SecondOfXSquaredIsTheConstantTwo) {
  EXPECT_EQ(RunDerivative("x*x", {"2"}).End, RunEnd::Exit);
  const Screen s = CaptureScreen();
  EXPECT_EQ(CountColour(s, 0, 172, 639, 172, LightGreen), 640);
  EXPECT_EQ(CountColour(s, 0, 21, 639, 464, LightGreen), 640);  // no sign strip
}

TEST(Derivative, OrdersOutsideOneToSevenAreAskedAgainShowingTheTypedValue) {
  // "0" is refused and shown again: typing 2 after it gives 02. "18" is
  // refused and shown again: one Backspace leaves 1.
  Script s;
  ChooseMenu(s, MenuResearch, ItemDerivative);
  TypeIntoBox(s, "0");
  s.Type("2").Enter().Wait(SettleMs);
  ThenMenu(s, MenuResearch, ItemDerivative, {"8"});
  s.Byte(8).Type("18").Enter().Wait(SettleMs);
  s.Byte(8).Enter().Wait(SettleMs);
  s.MouseMove(600, 300).Wait(SettleMs).Esc();
  EXPECT_EQ(RunPlotter(s, WithFunction("x*x")).End, RunEnd::Exit);
  const Screen screen = CaptureScreen();
  EXPECT_EQ(CountColour(screen, 0, 172, 639, 172, LightGreen), 640);       // order 2
  EXPECT_EQ(screen.At(319 + 51, RowOf(2 * 50 * 0.03 - 0.001)), LightGreen);  // order 1
}

TEST(Derivative, NthDerivativeUsesCentralDifferencesWithShrinkingSteps) {
  int err = 0;
  const real h = 2 / 50.0;
  // (f'(x + 0.04) - f'(x - 0.04)) / 0.08 with the backward differences.
  int e = 0;
  const real expected =
      (NumericDerivative("x*x*x", 1 + h, e) - NumericDerivative("x*x*x", 1 - h, e)) / (2 * h);
  EXPECT_DOUBLE_EQ(NthDerivative("x*x*x", 1, h, 2, err), expected);
  EXPECT_NEAR(NthDerivative("sin(x)", 0.5, 7 / 50.0, 7, err), -std::cos(0.5), 0.05);
  EXPECT_EQ(err, 0);
  NthDerivative("ln(x)", 0.05, 3 / 50.0, 3, err);  // reaches x <= 0 below
  EXPECT_EQ(err, 1);
}

TEST(Derivative, ClampMakesEveryLargeValuePlus32000) {
  EXPECT_EQ(ClampMagnitude(32000), 32000);
  EXPECT_EQ(ClampMagnitude(-32000), -32000);
  EXPECT_EQ(ClampMagnitude(40000), 32000);
  EXPECT_EQ(ClampMagnitude(-40000), 32000);
  EXPECT_EQ(ClampMagnitude(-3.5), -3.5);
  int err = 0;
  EXPECT_EQ(NthDerivative("e(x)", 11, 0.02, 1, err), 32000);
  EXPECT_EQ(NthDerivative("-e(x)", 11, 0.02, 1, err), 32000);
  EXPECT_NEAR(NthDerivative("-e(x)", 10, 0.02, 1, err), -std::exp(10), 30);
}

TEST(Derivative, NoLineJoinsAcrossTheJumpLimit) {
  // -e(x) around x = 10.4: its derivative falls far below the screen, then
  // is clamped to +32000 far above it. Only the visible stretch on the left
  // (x below about 2) is drawn, and no line crosses the screen at the jump.
  EXPECT_EQ(RunDerivative("-e(x)", {""}, {"10.4", "0"}).End, RunEnd::Exit);
  const Screen s = CaptureScreen();
  EXPECT_GT(CountColour(s, 0, 21, 40, 464, LightGreen), 0);
  EXPECT_EQ(CountColour(s, 45, 21, 639, 464, LightGreen), 0);
  // sng: the backward difference at 0 is 1000, a spike of 33,333 rows that
  // is joined to neither neighbour.
  EXPECT_EQ(RunDerivative("sng(x)", {""}).End, RunEnd::Exit);
  const Screen g = CaptureScreen();
  EXPECT_EQ(CountColour(g, 320, 21, 320, 464, LightGreen), 0);
  EXPECT_EQ(CountColour(g, 0, 239, 318, 239, LightGreen), 319);
  EXPECT_EQ(CountColour(g, 321, 239, 639, 239, LightGreen), 319);
}

TEST(Antiderivative, OfOneIsTheLineOfSlopeOne) {
  EXPECT_EQ(RunAntiderivative("1").End, RunEnd::Exit);
  const Screen s = CaptureScreen();
  EXPECT_EQ(s.At(319, 239), LightBlue);  // the start pixel
  // Left of 0 the point of column c is at row 558 - c; on the right it is
  // one sample step higher, at 557 - c.
  for (int c : {100, 200, 317}) EXPECT_EQ(s.At(c, 558 - c), LightBlue) << c;
  for (int c : {320, 400, 500}) EXPECT_EQ(s.At(c, 557 - c), LightBlue) << c;
}

TEST(Antiderivative, OfOneOverXJumpsAwayAtZero) {
  EXPECT_EQ(RunAntiderivative("1/x").End, RunEnd::Exit);
  const Screen s = CaptureScreen();
  // The right half lies 10^6 rows above the screen after the sample at
  // 0.000001; the left half climbs as the harmonic sum.
  EXPECT_EQ(CountColour(s, 320, 21, 639, 464, LightBlue), 0);
  real sum = 0;
  for (int i = 0; i >= -100; i--) {
    int e = 0;
    sum -= EvalExpression((i - 1) * 0.03 + 0.000001, 0, "1/x", e);
  }
  EXPECT_EQ(s.At(319 - 100, 239 - Round(sum)), LightBlue);
}

TEST(Antiderivative, ShiftedSampleWithoutValueFallsBackToTheGridPoint) {
  // 1/(1-1000000x) has no value at the shifted sample x = 0.000001; the
  // value 1 at x = 0 enters with the opposite sign of the right pass, so
  // the right half runs one row below the axis row.
  EXPECT_EQ(RunAntiderivative("1/(1-1000000*x)").End, RunEnd::Exit);
  const Screen s = CaptureScreen();
  EXPECT_EQ(CountColour(s, 321, 240, 639, 240, LightBlue), 319);
  EXPECT_EQ(CountColour(s, 321, 236, 639, 239, LightBlue), 0);
}

}  // namespace
