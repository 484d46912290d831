// Pictures whose values are computed a row of points ahead of their pixels:
// every pixel and every stored height is still the evaluator's value at its
// own point, rows of every length included, and a key stops a plot at the
// pixel it stopped at before.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expr/expr.h"
#include "expr/prepared.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "plotter/plot/curves.h"
#include "plotter/plot/differences.h"
#include "plotter/plot/implicit.h"
#include "plotter/plot/view.h"
#include "plotter/shell/mainloop.h"
#include "plotter/surface3d/sampling.h"
#include "plotter/surface3d/surfaceview.h"
#include "tests/support/screen.h"

namespace {

constexpr int Unplotted = Black;  // the screen before the plot

void StartScreen() {
  ResetPlotter();
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
}

// The implicit plot of text alone over a 4 x 4 rectangle around (0.3, -0.2)
// at 0.011 units per pixel (364 columns of 365 pixels, all on the screen),
// with the keys of the script waiting; the screen it leaves.
Screen ImplicitPicture(const std::string& text, const Script& keys) {
  Screen screen;
  RunHeadless(keys, [&] {
    StartScreen();
    ViewCentreX = 0.3;
    ViewCentreY = -0.2;
    ViewScale = 0.011;
    PlotImplicit(text, 10, 4, 4);
    screen = CaptureScreen();
  });
  return screen;
}

// How many pixels of the rectangle, in the plot's order (columns left to
// right, each from the bottom up), carry RegionColour of their point before
// the first one that is still the background; the pixels after it must all
// be background too.
int DrawnPrefix(const Screen& screen, const std::string& text) {
  const real s = 0.011, x0 = 0.3, y0 = -0.2;
  const real iFirst = std::trunc((-2 + x0) / s) - 1, iLast = std::trunc((2 + x0) / s);
  const real jFirst = std::trunc((-2 + y0) / s), jLast = std::trunc((2 + y0) / s) + 1;
  const int left = 319 + static_cast<int>(iFirst - std::round(x0 / s)) + 1;
  const int bottom = 239 - static_cast<int>(jFirst - std::round(y0 / s));
  const PreparedExpression f = PrepareExpression(text);
  int drawn = 0;
  bool ended = false;
  for (int ci = 0; ci <= static_cast<int>(iLast - iFirst); ci++)
    for (int rj = 0; rj <= static_cast<int>(jLast - jFirst); rj++) {
      const int c = screen.At(left + ci, bottom - rj);
      if (!ended && c == Unplotted) ended = true;
      if (ended) {
        EXPECT_EQ(c, Unplotted) << "pixel " << ci << "," << rj << " after the stop";
        continue;
      }
      const int want = RegionColour(f, 10, (iFirst + ci) * s, (jFirst + rj) * s);
      EXPECT_EQ(c, want) << "pixel " << ci << "," << rj;
      ++drawn;
    }
  return drawn;
}

TEST(RowValues, ImplicitPixelsAreTheirPointsColoursUpToTheKeyThatStopsThePlot) {
  // One poll per pixel and a millisecond of virtual time per poll: the
  // poll that sees the space typed at 40 s comes before pixel 40,000, in
  // the middle of a column, as it did when every pixel was computed on its
  // own.
  const std::string text = "sin(x)*cos(y)/(1+x*x)-y*0.1+ln(x*x)";
  const Screen stopped = ImplicitPicture(text, Script().Wait(40000).Type(" "));
  EXPECT_EQ(DrawnPrefix(stopped, text), 39999);
  const Screen swallowed = ImplicitPicture(text, Script().Wait(777).Type("q"));
  EXPECT_EQ(CountColour(swallowed, Red), CountColour(ImplicitPicture(text, Script()), Red));
}

TEST(RowValues, SurfaceHeightsAreTheEvaluatorsAtEveryGridPoint) {
  // Rows of one point, of just under, at and just over a row's length, and
  // the longest.
  for (int n : {1, 63, 64, 65, 110}) {
    RunHeadless({}, [&] {
      StartScreen();
      Surface.Divisions = static_cast<int16_t>(n);
      Surface.FieldSide = 15;
      SampleSurface("ln(x*y)*3-sin(y)", false);
    });
    int wrong = 0;
    for (int i = 0; i <= n; i++)
      for (int j = 0; j <= n; j++) {
        int err = 0;
        const real z = EvalExpression(i * 15.0 / n - 7.5, j * 15.0 / n - 7.5, "ln(x*y)*3-sin(y)", err);
        const int16_t want = err != 0 ? NoHeight : StoredHeight(z);
        if (Surface.Heights[i][j] != want && ++wrong <= 5)
          ADD_FAILURE() << "n = " << n << ", point " << i << "," << j << ": " << Surface.Heights[i][j] << " not "
                        << want;
      }
  }
}

TEST(RowValues, SurfaceBlankMovesTheRestOfThePassToTheLastRow) {
  // The blank comes during row 0 of 111 points: the rest of that pass is
  // stored in row 110 with row 110's own values.
  RunHeadless(Script().Wait(80).Type(" "), [&] {
    StartScreen();
    Surface = SurfaceView{};
    Surface.Divisions = 110;
    SampleSurface("x-y*2", false);
  });
  int moved = 0;
  for (int j = 0; j <= 110; j++) {
    if (Surface.Heights[0][j] != 0) continue;  // not reached in row 0
    ++moved;
    EXPECT_EQ(Surface.Heights[110][j], StoredHeight(7.5 - (j * 15.0 / 110 - 7.5) * 2)) << j;
  }
  EXPECT_GT(moved, 20);
  EXPECT_LT(moved, 100);
}

TEST(RowValues, ParametricCurveStopsAtTheStepOfTheKeyWithItsT) {
  // One poll per step: the key typed at 150 ms stops the curve after step
  // 150, with t as the steps accumulated it, although the points of the
  // whole row around it were computed ahead.
  PlotResult r;
  real t = 0;
  RunHeadless(Script().Wait(150).Type("q"), [&] {
    StartScreen();
    r = PlotParametric("t*cos(t)/9;sin(t)*a", -50, 50, 500, 12);
    t = ParamValues[10];
  });
  EXPECT_EQ(r.End, PlotStoppedByKey);
  real want = -50;
  for (int j = 0; j < 150; j++) want = want + 0.2;
  EXPECT_EQ(RealBits(t), RealBits(want));
}

TEST(RowValues, PointParameterIsTheParameterAtEachPoint) {
  ResetExpressionEngine();
  const char* texts[] = {"t*cos(t)-a", "2t", "ln(t)/t", "(t)", "e(t)*t"};
  real ts[150];
  real zeros[150] = {};
  for (int k = 0; k < 150; k++) ts[k] = -30 + k * 0.41 + (k % 7 == 0 ? 1e12 : 0);
  for (const char* text : texts) {
    const PreparedExpression f = PrepareExpression(text);
    real values[150];
    int errs[150];
    ParamValues[10] = 5;
    EvalPreparedPointsAt(f, zeros, zeros, 150, 10, ts, values, errs);
    EXPECT_EQ(ParamValues[10], 5) << "the parameter keeps its value";
    for (int k = 0; k < 150; k++) {
      ParamValues[10] = ts[k];
      int err = -1;
      const real want = EvalExpression(0, 0, text, err);
      EXPECT_EQ(RealBits(values[k]), RealBits(want)) << text << " at t = " << ts[k];
      EXPECT_EQ(errs[k], err) << text << " at t = " << ts[k];
    }
  }
  ResetExpressionEngine();
}

TEST(RowValues, DerivativeFromItsPointsIsNthDerivative) {
  for (const char* text : {"x*x*x", "sin(x)/x", "ln(x)", "1/(x-0.3)"}) {
    const PreparedExpression f = PrepareExpression(text);
    for (int n = 1; n <= 7; n++)
      for (real x : {-2.0, -0.03, 0.0, 0.0009, 0.29, 1.57}) {
        const real h = n / 50.0;
        real points[MaxDerivativePoints];
        real values[MaxDerivativePoints];
        int errs[MaxDerivativePoints];
        const int count = DerivativePoints(x, h, n, points);
        ASSERT_EQ(count, 1 << n);
        for (int k = 0; k < count; k++) values[k] = EvalExpression(points[k], 0, text, errs[k]);
        int e1 = -1, e2 = -1;
        const real want = NthDerivative(text, x, h, n, e1);
        const real got = NthDerivativeFrom(values, errs, h, n, e2);
        EXPECT_EQ(RealBits(got), RealBits(want)) << text << " n = " << n << " at " << x;
        EXPECT_EQ(e2, e1) << text << " n = " << n << " at " << x;
      }
  }
}

}  // namespace
