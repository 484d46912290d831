// Sampling of the surface into the heights table.
#include "plotter/surface3d/sampling.h"

#include <cmath>

#include "expr/expr.h"
#include "expr/prepared.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "plotter/surface3d/surfaceview.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

int16_t StoredHeight(real z) {
  const real h = RoundReal(HeightScale * z);
  if (std::isnan(h)) return NoHeight;
  if (h > MaxStoredHeight) return MaxStoredHeight;
  if (h < -MaxStoredHeight) return -MaxStoredHeight;
  return static_cast<int16_t>(h);
}

void DrawProgressPanel() {
  const int maxX = GetMaxX(), maxY = GetMaxY();
  SetMouseVisible(false);
  FillBox(0, maxY - 20, maxX, maxY, PanelFill);
  SetColor(PanelInk);
  Rectangle(0, maxY - 20, maxX, maxY);
  SetMouseVisible(true);
}

namespace {

// x = i * N / n - N / 2 in real arithmetic: no size can overflow.
real SampleCoordinate(int i) {
  const real side = Surface.FieldSide;
  return i * side / Surface.Divisions - side / 2;
}

}  // namespace

// Kept: the tried points use the grid formula with i and j from
// Random(N) - N div 2, so they may lie outside the region, and the range
// may reach beyond the sampled heights.
bool SeedHeightRange(const std::string& text) {
  const int side = Surface.FieldSide;
  const PreparedExpression f = PrepareExpression(text);
  for (int t = 0; t < SeedTries; t++) {
    const int i = Random(side) - side / 2;
    const int j = Random(side) - side / 2;
    int err = 0;
    const real z = EvalPrepared(f, SampleCoordinate(i), SampleCoordinate(j), err);
    const int16_t h = StoredHeight(z);
    if (err == 0 && h != NoHeight) {
      Surface.MinHeight = Surface.MaxHeight = h;
      return true;
    }
  }
  return false;
}

namespace {

// The sampling of f, in a function of its own that holds nothing to
// destroy: in the WebAssembly build each call made while such a local
// lives goes out through JavaScript (the exception wrapper), once per
// point here.
[[gnu::noinline]] PlotResult SampleSurfaceOf(const PreparedExpression& f, bool seeded) {
  PlotResult result;
  const int n = Surface.Divisions;
  const int maxX = GetMaxX(), maxY = GetMaxY();
  const real cells = static_cast<real>(n) * n;
  if (!seeded) Surface.MinHeight = Surface.MaxHeight = 0;
  SetMouseVisible(false);
  // A row's heights are computed a row of points ahead of the progress bar
  // and the key poll, which go point by point as before; a blank moves the
  // rest of the pass to row n, whose values are computed afresh.
  real xs[PreparedRowSize];
  real ys[PreparedRowSize];
  real values[PreparedRowSize];
  int errs[PreparedRowSize];
  int aheadFrom = 0;  // the first column of the values computed ahead
  int aheadCount = 0;
  for (int i = 0; i <= n; i++) {
    aheadCount = 0;
    for (int j = 0; j <= n; j++) {
      if (j < aheadFrom || j >= aheadFrom + aheadCount) {
        aheadFrom = j;
        aheadCount = n - j + 1 < PreparedRowSize ? n - j + 1 : PreparedRowSize;
        for (int k = 0; k < aheadCount; k++) {
          xs[k] = SampleCoordinate(i);
          ys[k] = SampleCoordinate(j + k);
        }
        EvalPreparedPoints(f, xs, ys, aheadCount, values, errs);
      }
      const int err = errs[j - aheadFrom];
      const real z = values[j - aheadFrom];
      const int16_t h = err != 0 ? NoHeight : StoredHeight(z);
      Surface.Heights[i][j] = h;
      if (h != NoHeight) {
        if (!seeded) {
          Surface.MinHeight = Surface.MaxHeight = h;
          seeded = true;
        }
        if (h > Surface.MaxHeight) Surface.MaxHeight = h;
        if (h < Surface.MinHeight) Surface.MinHeight = h;
      }
      // Kept: the bar counts i * n + j of n * n, so the last row runs off
      // the right edge, where it is clipped.
      FillBox(Round((i * n + j - 1) / cells * maxX) + 1, maxY - 18, Round((i * n + j) / cells * maxX) + 1,
              maxY - 2, PanelInk);
      if (KeyPressed()) {
        result.KeyRead = true;
        result.Key = ReadKey();
        // A blank finishes this pass in row n and ends the sampling there.
        if (result.Key == ' ') {
          i = n;
          aheadCount = 0;
          result.End = PlotStoppedByKey;
        }
      }
    }
  }
  SetMouseVisible(true);
  return result;
}

}  // namespace

PlotResult SampleSurface(const std::string& text, bool seeded) {
  const int n = Surface.Divisions;
  if (n < 1 || n > MaxDivisions) return PlotResult{};
  const PreparedExpression f = PrepareExpression(text);
  return SampleSurfaceOf(f, seeded);
}
