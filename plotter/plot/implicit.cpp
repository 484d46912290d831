// Implicit curves F(x, y) = 0: every pixel of a rectangle around the view
// centre is coloured by the sign of F * relax at its world point.
#include "plotter/plot/implicit.h"

#include <algorithm>
#include <cmath>

#include "expr/expr.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "plotter/plot/axes.h"
#include "plotter/plot/view.h"
#include "uikit/mouse.h"

namespace {

constexpr int OnCurve = White;
constexpr int Above = Green;
constexpr int Below = Blue;
constexpr int NoValue = Red;
constexpr real MaxExactIndex = 4e15;  // beyond this, neighbouring pixels are one real

}  // namespace

int RegionColour(const std::string& text, real relax, real x, real y) {
  return RegionColour(PrepareExpression(text), relax, x, y);
}

namespace {

// The colour of a value and its error.
// Round(v * relax) has the sign of the rounded real, and is 0 where that
// is not a number: the real decides without the conversion.
int ValueColour(real v, int err, real relax) {
  if (err != 0 || std::isnan(v)) return NoValue;
  const real r = RoundReal(v * relax);
  if (r > 0) return Above;
  return r < 0 ? Below : OnCurve;
}

}  // namespace

int RegionColour(const PreparedExpression& f, real relax, real x, real y) {
  int err = 0;
  const real v = EvalPrepared(f, x, y, err);
  return ValueColour(v, err, relax);
}

namespace {

// The picture of f, in a function of its own that holds nothing to destroy:
// in the WebAssembly build each call made while such a local lives goes
// out through JavaScript (the exception wrapper), once per pixel here.
[[gnu::noinline]] PlotResult PlotImplicitOf(const PreparedExpression& f, real relax, real lx, real ly) {
  PlotResult result;
  const real s = ViewScale;
  const real x0 = ViewCentreX;
  const real y0 = ViewCentreY;
  const int cx = GetMaxX() / 2;
  const int cy = GetMaxY() / 2;
  // Index bounds of the rectangle: one extra column on the left, one extra
  // row at the top beyond the truncated half-lengths.
  real iFirst = std::trunc((-lx / 2 + x0) / s) - 1;
  real iLast = std::trunc((lx / 2 + x0) / s);
  real jFirst = std::trunc((-ly / 2 + y0) / s);
  real jLast = std::trunc((ly / 2 + y0) / s) + 1;
  // Pixel (i, j) lies at column cx + i - rx + 1 and row cy - j + ry. Only
  // the indices whose pixel is on the screen are visited: the rest would
  // draw nothing, and a huge rectangle would take for ever.
  const real rx = RoundReal(x0 / s);
  const real ry = RoundReal(y0 / s);
  if (std::fabs(rx) < MaxExactIndex && std::fabs(ry) < MaxExactIndex) {
    iFirst = std::max(iFirst, rx - cx - 1);
    iLast = std::min(iLast, rx - cx - 1 + GetMaxX());
    jFirst = std::max(jFirst, ry + cy - GetMaxY());
    jLast = std::min(jLast, ry + cy);
    if (iFirst <= iLast && jFirst <= jLast) {
      const int columns = Round(iLast - iFirst);
      const int rows = Round(jLast - jFirst);
      const int leftColumn = cx + Round(iFirst - rx) + 1;
      const int bottomRow = cy - Round(jFirst - ry);
      // A column's values are computed a row of points ahead of its pixels,
      // which are drawn and polled for one by one as before: a key that
      // stops the plot leaves the same pixels drawn, and the values computed
      // beyond it are never seen.
      real xs[PreparedRowSize];
      real ys[PreparedRowSize];
      real values[PreparedRowSize];
      int errs[PreparedRowSize];
      for (int ci = 0; ci <= columns; ci++) {
        const real x = (iFirst + ci) * s;
        for (int rj = 0; rj <= rows; rj++) {
          const int ahead = rj % PreparedRowSize;
          if (ahead == 0) {
            const int n = rows - rj + 1 < PreparedRowSize ? rows - rj + 1 : PreparedRowSize;
            for (int k = 0; k < n; k++) {
              xs[k] = x;
              ys[k] = (jFirst + (rj + k)) * s;
            }
            EvalPreparedPoints(f, xs, ys, n, values, errs);
          }
          const int c = ValueColour(values[ahead], errs[ahead], relax);
          if (KeyPressed()) {
            // Kept: every other key is swallowed, and the caller keeps the
            // last one read (an Esc then ends the program).
            result.KeyRead = true;
            result.Key = ReadKey();
            if (result.Key == ' ') {  // stops here; the picture stays half drawn
              result.End = PlotStoppedByKey;
              SetMouseVisible(true);
              return result;
            }
          }
          PutPixel(leftColumn + ci, bottomRow - rj, c);
        }
      }
    }
  }
  DrawAxes();
  SetMouseVisible(true);
  return result;
}

}  // namespace

PlotResult PlotImplicit(const std::string& text, real relax, real lx, real ly) {
  SetMouseVisible(false);
  const PreparedExpression f = PrepareExpression(text);
  return PlotImplicitOf(f, relax, lx, ly);
}
