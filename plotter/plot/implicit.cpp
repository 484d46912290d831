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
#include "plotter/shell/asking.h"
#include "plotter/shell/mainloop.h"
#include "plotter/shell/menus.h"
#include "plotter/shell/viewcontrol.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

namespace {

constexpr int OnCurve = 15;  // White
constexpr int Above = 2;     // Green
constexpr int Below = 1;     // Blue
constexpr int NoValue = 4;   // Red
constexpr real MaxExactIndex = 4e15;  // beyond this, neighbouring pixels are one real

// Only a positive answer is usable; anything else is asked again.
bool IsPositive(real v) { return v > 0; }

}  // namespace

int RegionColour(const std::string& text, real relax, real x, real y) {
  int err = 0;
  const real v = EvalExpression(x, y, text, err);
  if (err != 0 || std::isnan(v)) return NoValue;
  const int r = Round(v * relax);
  if (r == 0) return OnCurve;
  return r > 0 ? Above : Below;
}

void PlotImplicit(const std::string& text) {
  const real relax = AskReal(44, 10, IsPositive);
  const real lx = AskReal(45, 10, IsPositive);
  const real ly = AskReal(46, 10, IsPositive);
  PlotImplicit(text, relax, lx, ly);
}

void PlotImplicit(const std::string& text, real relax, real lx, real ly) {
  SetMouseVisible(false);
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
  const real rx = std::round(x0 / s);
  const real ry = std::round(y0 / s);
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
      for (int ci = 0; ci <= columns; ci++) {
        const real x = (iFirst + ci) * s;
        for (int rj = 0; rj <= rows; rj++) {
          const int c = RegionColour(text, relax, x, (jFirst + rj) * s);
          if (KeyPressed()) {
            LastKey = ReadKey();
            if (LastKey == ' ') {  // stops here; the picture stays half drawn
              SetMouseVisible(true);
              return;
            }
          }
          PutPixel(leftColumn + ci, bottomRow - rj, c);
        }
      }
    }
  }
  DrawAxes();
  DrawButtons();
  DrawMenuBar();
  ShowStatus();
  SetMouseVisible(true);
}
