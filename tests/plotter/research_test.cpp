// The research command through the Research menu: parity panel, extrema
// with their marks, the refused scans; and the asymptote lines.
#include <gtest/gtest.h>

#include <cmath>

#include "expr/expr.h"
#include "platform/graph.h"
#include "plotter/plot/asymptotes.h"
#include "plotter/plot/differences.h"
#include "plotter/plot/research.h"
#include "plotter/plot/view.h"
#include "plotter/shell/mainloop.h"
#include "tests/plotter/plotter_support.h"
#include "uikit/panels.h"

namespace {

const real Pi = 3.14159265358979323846;

// Runs body with the plotter's start-up state in graphics mode and no input.
void WithPlotterState(const std::function<void()>& body) {
  RunHeadless(Script{}, [&] {
    ResetPlotter();
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    body();
  });
}

// Research with the given answers (empty = the default) and the parity
// panel's text as drawn.
RunResult RunResearchMenu(const std::string& text, const std::vector<std::string>& answers) {
  Script s = MenuWithAnswers(4, 1, answers);
  s.MouseMove(600, 300).Wait(SettleMs).Esc();
  return RunPlotter(s, WithFunction(text));
}

TEST(Research, ParityPanelShowsTheParityText) {
  struct Case {
    const char* text;
    std::string parity;
  };
  // x*x + trunc(x/5) is even up to x = 5 and odd beyond: the first failing
  // test point is 84 steps of 2 * 0.03 out.
  const Case cases[] = {
      {"x*x", "Chet"},
      {"x*x*x", "Nechet"},
      {"x*x+x", "Obsh1"},
      {"x*x+trunc(x/5)", "Obsh2" + RealToStr(84 * 0.03 * 2)},
      {"ln(-x)", "Chet"},  // no value at any whole k from 1 on
      {"0", "Nechet"},     // f(1) = f(-1) = 0 counts as odd
  };
  for (const Case& c : cases) {
    RunResult r = RunResearchMenu(c.text, {"", "", ""});
    EXPECT_EQ(r.End, RunEnd::Exit) << c.text;
    const Screen s = CaptureScreen();
    EXPECT_TRUE(RegionMatchesText(s, PanelTextLeft(539, 634, c.parity), 26, c.parity, PanelInk))
        << c.text << " " << c.parity;
    WithPlotterState([&] { EXPECT_EQ(ParityText(c.text), c.parity) << c.text; });
  }
}

TEST(Research, ParityTestPointsFollowTheScale) {
  WithPlotterState([] {
    ViewScale = 0.06;  // the points are 0.12 apart: 5 is passed at the 42nd
    EXPECT_EQ(ParityText("x*x+trunc(x/5)"), "Obsh2" + RealToStr(42 * 0.06 * 2));
    ViewScale = 0.01;  // they end at 3.2 < 5: even on every point
    EXPECT_EQ(ParityText("x*x+trunc(x/5)"), "Chet");
  });
}

TEST(Research, SinHasThreeMaximaAndThreeMinimaNearTheTruth) {
  ExtremaLists found;
  WithPlotterState([&] { found = FindExtrema("sin(x)", -10, 10, 0.01); });
  const real maxima[] = {-1.5 * Pi, 0.5 * Pi, 2.5 * Pi};
  const real minima[] = {-2.5 * Pi, -0.5 * Pi, 1.5 * Pi};
  ASSERT_EQ(found.Maxima.Count, 3);
  ASSERT_EQ(found.Minima.Count, 3);
  for (int i = 1; i <= 3; i++) {
    EXPECT_NEAR(found.Maxima.X[i], maxima[i - 1], 0.02) << i;
    EXPECT_NEAR(found.Maxima.Y[i], 1, 1e-3) << i;
    EXPECT_NEAR(found.Minima.X[i], minima[i - 1], 0.02) << i;
    EXPECT_NEAR(found.Minima.Y[i], -1, 1e-3) << i;
  }
}

// The circles of a mark and, when asked, the start of its label (the
// label's first two characters share columns with the circle; a later
// label may run over an earlier one).
void ExpectMark(const Screen& s, real x, real y, int colour, bool label = true) {
  const int c = 319 + Round(x / 0.03);
  const int r = 239 - Round(y / 0.03);
  for (auto [dx, dy] : {std::pair{5, 0}, {-5, 0}, {0, 5}, {2, 0}, {-2, 0}, {0, 2}})
    EXPECT_EQ(s.At(c + dx, r + dy), colour) << x << " " << dx << "," << dy;
  if (!label) return;
  const std::string text = "(" + RealToStr(x) + ";" + RealToStr(y) + ")";
  EXPECT_TRUE(RegionMatchesText(s, c + 16, r + 11 - 2 * colour, text.substr(2, 6), colour)) << text;
}

TEST(Research, MarksOfSinStandAtTheirPointsWithLabelsAboveOrBelow) {
  ExtremaLists found;
  WithPlotterState([&] { found = FindExtrema("sin(x)", -10, 10, 0.01); });
  RunResult r = RunResearchMenu("sin(x)", {"", "", ""});
  EXPECT_EQ(r.End, RunEnd::Exit);
  const Screen s = CaptureScreen();
  // Each label is wider than the gap to the next mark: only the first of
  // each kind stands alone.
  for (int i = 1; i <= found.Maxima.Count; i++)
    ExpectMark(s, found.Maxima.X[i], found.Maxima.Y[i], LightGreen, i == 1);
  for (int i = 1; i <= found.Minima.Count; i++) ExpectMark(s, found.Minima.X[i], found.Minima.Y[i], Blue, i == 1);
  // The graph is white, with its sign strip on the row above the x-axis.
  EXPECT_EQ(s.At(320 + 52, 239 - 33), White);   // (pi/2, 1) at its curve column
  EXPECT_EQ(s.At(320 + 52, 238), LightGreen);
  EXPECT_EQ(s.At(320 - 52, 238), Blue);
}

TEST(Research, XSquaredHasOneMinimumAtTheOriginAndXCubedNone) {
  ExtremaLists square, cube;
  WithPlotterState([&] {
    square = FindExtrema("x*x", -10, 10, 0.01);
    cube = FindExtrema("x*x*x", -10, 10, 0.01);
  });
  ASSERT_EQ(square.Minima.Count, 1);
  EXPECT_EQ(square.Maxima.Count, 0);
  // The backward difference 2x - 0.001 vanishes at 0.0005.
  EXPECT_NEAR(square.Minima.X[1], 0.0005, 1e-9);
  EXPECT_EQ(cube.Minima.Count + cube.Maxima.Count, 0);

  RunResearchMenu("x*x", {"", "", ""});
  const Screen s = CaptureScreen();
  ExpectMark(s, square.Minima.X[1], square.Minima.Y[1], Blue);
  // The label stands 9 rows below the point.
  const std::string label = "(" + RealToStr(square.Minima.X[1]) + ";" + RealToStr(square.Minima.Y[1]) + ")";
  EXPECT_TRUE(RegionMatchesText(s, 319 + 16, 248, label.substr(2, 6), Blue));
  EXPECT_EQ(CountColour(s, 0, 21, 639, 464, LightGreen) - CountColour(s, 0, 238, 639, 238, LightGreen), 0);
}

TEST(Research, TypedIntervalIsReadAsPlainNumbers) {
  // sin(x) on -5..5: two maxima and two minima. "2*3" is no number: 0.
  struct Case {
    std::vector<std::string> answers;
    int maxima, minima;
  };
  const Case cases[] = {
      {{"-5", "5", ""}, 2, 2},
      {{"2*3", "5", ""}, 1, 1},    // 0..5: the maximum at pi/2, the minimum at 3pi/2
      {{"5", "-5", ""}, 0, 0},     // X2 <= X1: no scan, still the graph and panel
      {{"-10", "10", "0.5"}, 3, 3},
  };
  for (const Case& c : cases) {
    RunResult r = RunResearchMenu("sin(x)", c.answers);
    EXPECT_EQ(r.End, RunEnd::Exit) << c.answers[0];
    const Screen s = CaptureScreen();
    // Circles of radius 5 in light green and blue, apart from the strip row.
    const int green = CountColour(s, 0, 21, 639, 464, LightGreen) - CountColour(s, 0, 238, 639, 238, LightGreen);
    const int blue = CountColour(s, 0, 21, 639, 464, Blue) - CountColour(s, 0, 238, 639, 238, Blue);
    EXPECT_EQ(green > 0, c.maxima > 0) << c.answers[0];
    EXPECT_EQ(blue > 0, c.minima > 0) << c.answers[0];
    EXPECT_TRUE(RegionMatchesText(s, PanelTextLeft(539, 634, "Nechet"), 26, "Nechet", PanelInk));
  }
  ExtremaLists found;
  WithPlotterState([&] { found = FindExtrema("sin(x)", 0, 5, 0.01); });
  EXPECT_EQ(found.Maxima.Count, 1);
  EXPECT_EQ(found.Minima.Count, 1);
}

TEST(Research, UnusableScansAreAskedAgainShowingTheTypedTexts) {
  // Each refused round opens the three boxes again with what was typed;
  // Enter keeps a text. The second round below runs on -5..5, step 0.01.
  const std::vector<std::vector<std::string>> refused = {
      {"-5", "5", "0"},           // no step
      {"-5", "5", "-0.01"},       // backwards
      {"-5", "5", "abc"},         // no number: 0
      {"-5", "5", "0.000001"},    // ten million steps
      {"-1e300", "5", "0.01"},    // beyond any count of steps
  };
  for (const auto& answers : refused) {
    Script s = MenuWithAnswers(4, 1, answers);
    TypeIntoBox(s, "-5");
    s.Enter().Wait(SettleMs);  // X2 keeps "5"
    TypeIntoBox(s, "0.01");
    s.MouseMove(600, 300).Wait(SettleMs).Esc();
    RunResult r = RunPlotter(s, WithFunction("sin(x)"));
    EXPECT_EQ(r.End, RunEnd::Exit) << answers[2];
    const Screen screen = CaptureScreen();
    // -5..5 has the maxima at -3pi/2 and pi/2 only: no mark at 5pi/2.
    ExpectMark(screen, -1.5 * Pi, 1, LightGreen, false);
    EXPECT_EQ(CountColour(screen, 319 + 262 - 6, 205, 319 + 262 + 6, 215, LightGreen), 0) << answers[2];
  }
  EXPECT_TRUE(ResearchScanUsable(-10, 10, 0.01));
  EXPECT_TRUE(ResearchScanUsable(10, -10, 0.01));
  EXPECT_TRUE(ResearchScanUsable(0, 1000000, 1));
  EXPECT_FALSE(ResearchScanUsable(0, 1000001, 1));
  EXPECT_FALSE(ResearchScanUsable(0, 1, 0));
  EXPECT_FALSE(ResearchScanUsable(0, 1, NAN));
  EXPECT_FALSE(ResearchScanUsable(-INFINITY, 1, 1));
}

TEST(Research, ScanEndsWhenItsStepIsBelowThePrecisionOfX) {
  // 1e15 + 0.01 is 1e15 again: the count of steps ends the scan.
  ExtremaLists found;
  WithPlotterState([&] { found = FindExtrema("0", 1e15, 1e15 + 1, 0.01); });
  EXPECT_LE(found.Maxima.Count, MaxExtrema);
}

TEST(Research, AtMostTwentyExtremaOfEachKindTheFirstOnes) {
  ExtremaLists found;
  WithPlotterState([&] { found = FindExtrema("sin(20*x)", -10, 10, 0.01); });
  ASSERT_EQ(found.Maxima.Count, 20);
  ASSERT_EQ(found.Minima.Count, 20);
  // sin(20x) peaks at (pi/2 + 2 pi m) / 20; the first at m = -32.
  for (int i = 1; i <= 20; i++) {
    EXPECT_NEAR(found.Maxima.X[i], (Pi / 2 + 2 * Pi * (i - 33)) / 20, 0.02) << i;
    EXPECT_NEAR(found.Minima.X[i], (-Pi / 2 + 2 * Pi * (i - 32)) / 20, 0.02) << i;
  }
  RunResult r = RunResearchMenu("sin(20*x)", {"", "", ""});
  EXPECT_EQ(r.End, RunEnd::Exit);
}

TEST(Research, PolesAndJumpsAreNoExtrema) {
  // Across a pole of tg or 1/x the difference turns, but no
  // point of the last step has |f'| below 10: nothing is recorded. The
  // peak of a steep cusp is kept: the backward difference crosses 0 there.
  ExtremaLists tg, step, cusp;
  WithPlotterState([&] {
    tg = FindExtrema("tg(x)", -10, 10, 0.01);
    step = FindExtrema("1/x", -1, 1, 0.01);
    cusp = FindExtrema("-100*abs(x)", -1, 1, 0.01);
  });
  EXPECT_EQ(tg.Maxima.Count + tg.Minima.Count, 0);
  EXPECT_EQ(step.Maxima.Count + step.Minima.Count, 0);
  ASSERT_EQ(cusp.Maxima.Count, 1);
  EXPECT_EQ(cusp.Minima.Count, 0);
  EXPECT_NEAR(cusp.Maxima.X[1], 0.0005, 1e-9);
}

TEST(Research, NumericDerivativeIsTheBackwardDifference) {
  int err = 0;
  EXPECT_NEAR(NumericDerivative("x*x", 1, err), 1.999, 1e-9);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(NumericDerivative("x*x", 0, err), -0.001, 1e-12);
  for (real x : {0.0, 0.0005, -1.0}) {
    NumericDerivative("ln(x)", x, err);
    EXPECT_EQ(err, 1) << x;
  }
}

TEST(Research, MarkPointLabelRowDependsOnTheColour) {
  WithPlotterState([] {
    SetColor(White);
    MarkPoint(1, 1, LightGreen);
    MarkPoint(-1, -1, Blue);
    EXPECT_EQ(HeadlessMouseShowCount(), -1);  // hides and shows in pairs
  });
  const Screen s = CaptureScreen();
  EXPECT_TRUE(RegionMatchesText(s, 352 + 16, 206 - 9, ";1)", LightGreen));
  EXPECT_TRUE(RegionMatchesText(s, 286 + 16, 272 + 9, "1;-1)", Blue));
}

// Asymptotes --------------------------------------------------------------

TEST(Asymptotes, LinesOfXPlusOneOverXLieNearYEqualsX) {
  real k = 0, b = 0;
  WithPlotterState([&] {
    AsymptoteLine("x+1/x", 1, k, b);
    EXPECT_NEAR(k, 0.999992, 1e-9);
    EXPECT_NEAR(b, 0.006, 1e-9);
    AsymptoteLine("x+1/x", -1, k, b);
    EXPECT_NEAR(k, 0.999992, 1e-9);
    EXPECT_NEAR(b, -0.006, 1e-9);
  });
  RunPlotter(Script().Esc(), WithFunction("x+1/x"));
  const Screen start = CaptureScreen();
  Script s;
  ChooseMenu(s, 4, 3).MouseMove(600, 300).Wait(SettleMs).Esc();
  RunResult r = RunPlotter(s, WithFunction("x+1/x"));
  EXPECT_EQ(r.End, RunEnd::Exit);
  const Screen after = CaptureScreen();
  // Red over light green along the diagonal row 239 - (column - 319),
  // dashed: some columns of the band keep the picture.
  int red = 0, green = 0, gaps = 0;
  for (int c = 0; c <= 639; c++) {
    const int row = 239 - (c - 319);
    if (row < 21 || row > 464) continue;
    const int nr = CountColour(after, c, row - 1, c, row + 1, Red);
    const int ng = CountColour(after, c, row - 1, c, row + 1, LightGreen);
    red += nr;
    green += ng;
    gaps += nr + ng == 0;
  }
  EXPECT_GT(red, 200);
  EXPECT_GT(green, 0);
  EXPECT_GT(gaps, 40);
  // Nothing else changed.
  EXPECT_EQ(PictureDifference(start, after), CountColour(after, 0, 21, 639, 479, Red) +
                                                 CountColour(after, 0, 21, 639, 479, LightGreen));
}

TEST(Asymptotes, LinesOfXSquaredAreNearlyVertical) {
  real k = 0, b = 0;
  WithPlotterState([&] {
    AsymptoteLine("x*x", 1, k, b);
    EXPECT_DOUBLE_EQ(k, 750);
    EXPECT_DOUBLE_EQ(b, -125000);
    AsymptoteLine("x*x", -1, k, b);
    EXPECT_DOUBLE_EQ(k, -750);
    EXPECT_DOUBLE_EQ(b, -125000);
  });
  // At scale 1 they cross the screen near x = 166.7 and x = -166.7.
  Script s;
  ChooseMenu(s, 2, 3);
  TypeIntoBox(s, "1");
  ChooseMenu(s, 4, 3).MouseMove(600, 300).Wait(SettleMs).Esc();
  RunResult r = RunPlotter(s, WithFunction("x*x"));
  EXPECT_EQ(r.End, RunEnd::Exit);
  const Screen after = CaptureScreen();
  EXPECT_GT(CountColour(after, 484, 21, 487, 464, LightGreen), 150);
  EXPECT_EQ(CountColour(after, 0, 21, 483, 464, LightGreen) + CountColour(after, 488, 21, 639, 464, LightGreen), 0);
  EXPECT_GT(CountColour(after, 151, 21, 154, 464, Red), 150);
  EXPECT_EQ(CountColour(after, 0, 21, 150, 464, Red) + CountColour(after, 155, 21, 639, 464, Red), 0);
}

}  // namespace
