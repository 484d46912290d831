// The derivative and antiderivative plots. Row offsets stay reals until
// they are drawn, so that values far off the screen neither overflow nor
// wrap round; the graphics layer clips what it is given.
#include "plotter/plot/derivatives.h"

#include <algorithm>
#include <cmath>

#include "expr/expr.h"
#include "expr/prepared.h"
#include "platform/graph.h"
#include "plotter/plot/differences.h"
#include "plotter/plot/view.h"
#include "uikit/mouse.h"

namespace {

constexpr real JumpLimit = 1000;       // rows; a larger step between samples is not joined
constexpr real MaxExactColumn = 4e15;  // beyond this, neighbouring columns are one real

// The segment between two samples of column indices i - 1 and i, each
// with its row offset from the screen centre. The column offsets i - a
// reach the size of the view centre in pixels (the antiderivative walks
// from column 0), so the centre is added in reals and the sum held within
// the pixel range.
void JoinColumns(real i, real a, real pFrom, real pTo) {
  const int cx = GetMaxX() / 2;
  const int cy = GetMaxY() / 2;
  Line(OffsetPixel(cx, (i - 1) - a), OffsetPixel(cy, -pFrom), OffsetPixel(cx, i - a), OffsetPixel(cy, -pTo));
}

}  // namespace

namespace {

// The derivative's points for this many columns at a time.
constexpr int DerivativeBatch = 256;

// The loops below hold nothing to destroy (their callers keep the prepared
// texts): in the WebAssembly build each call made while such a local lives
// goes out through JavaScript.
[[gnu::noinline]] void DrawDerivativeOf(const PreparedExpression& f, int n) {
  const real s = ViewScale;
  const real a = ViewCentreX / s;
  const real b = ViewCentreY / s;
  const real first = RoundReal(a - GetMaxX() / 2.0);
  const real last = RoundReal(a + GetMaxX() / 2.0);
  const int count = first <= last ? std::min(Round(last - first), GetMaxX() + 1) : -1;
  const real h = n / 50.0;
  // Orders beyond the largest (which the command never asks for) take the
  // derivative column by column.
  const bool batched = n <= MaxDerivativeOrder;
  const int perColumn = batched ? 1 << std::max(n, 1) : 0;
  const int columnsAhead = batched ? DerivativeBatch / perColumn : 1;
  // The points of several columns in NthDerivative's order, evaluated as
  // rows and then combined column by column.
  real xs[DerivativeBatch];
  real ys[DerivativeBatch] = {};
  real values[DerivativeBatch];
  int errs[DerivativeBatch];
  real pPrev = 0;
  bool errPrev = false;
  for (int k = 0; k <= count; k++) {
    const real i = first + k;
    const int ahead = k % columnsAhead;
    if (batched && ahead == 0) {
      const int columns = std::min(columnsAhead, count - k + 1);
      int points = 0;
      for (int c = 0; c < columns; c++) points += DerivativePoints(((first + (k + c)) - 1) * s, h, n, xs + points);
      EvalPreparedPoints(f, xs, ys, points, values, errs);
    }
    int e = 0;
    const real d = batched ? NthDerivativeFrom(values + ahead * perColumn, errs + ahead * perColumn, h, n, e)
                           : NthDerivative(f, (i - 1) * s, h, n, e);
    const bool err = e != 0 || std::isnan(d);
    const real p = err ? 0 : RoundReal(d / s - b);
    if (k > 0 && std::fabs(p - pPrev) < JumpLimit && !err && !errPrev) JoinColumns(i, a, pPrev, p);
    pPrev = p;
    errPrev = err;
  }
}

}  // namespace

void DrawDerivative(const std::string& text, int n) {
  const real s = ViewScale;
  const real a = ViewCentreX / s;
  const real b = ViewCentreY / s;
  SetMouseVisible(false);
  SetColor(LightGreen);
  if (std::fabs(a) < MaxExactColumn && std::isfinite(b)) {
    const PreparedExpression f = PrepareExpression(text);
    DrawDerivativeOf(f, n);
  }
  SetMouseVisible(true);
}

namespace {

// One pass from column index 0 towards the last index (direction -1 for the
// left half, +1 for the right): S sums f at the shifted samples with the
// pass's sign; a shifted sample without a value lets the unshifted point
// enter with the opposite sign.
[[gnu::noinline]] void AntiderivativePass(const PreparedExpression& f, real last, int direction) {
  const real s = ViewScale;
  const real a = ViewCentreX / s;
  const real b = ViewCentreY / s;
  real steps = direction > 0 ? last : -last;
  if (steps < 0) return;  // the screen lies wholly on the other side of 0
  steps = std::min(steps, MaxAntiderivativeColumns);
  real sum = 0;
  real pPrev = RoundReal(-b);
  // The shifted samples a row at a time; the sum goes column by column.
  real xs[PreparedRowSize];
  real ys[PreparedRowSize] = {};
  real values[PreparedRowSize];
  int errs[PreparedRowSize];
  int ahead = PreparedRowSize;
  for (real k = 0; k <= steps; k++) {
    const real i = direction * k;
    if (ahead == PreparedRowSize) {
      int n = 0;
      for (real m = k; m <= steps && n < PreparedRowSize; m++) xs[n++] = (direction * m - 1) * s + AntiderivativeShift;
      EvalPreparedPoints(f, xs, ys, n, values, errs);
      ahead = 0;
    }
    const int e = errs[ahead];
    const real v = values[ahead];
    ++ahead;
    sum = sum + direction * v;
    if (e != 0) {
      int e2 = 0;
      sum = sum - direction * EvalPrepared(f, (i - 1) * s, 0, e2);
    }
    const real p = RoundReal(sum - b);
    if (std::fabs(p - pPrev) < JumpLimit) {
      // The left pass draws from the new point to the previous one.
      if (direction > 0)
        JoinColumns(i, a, pPrev, p);
      else
        JoinColumns(i, a, p, pPrev);
    }
    pPrev = p;
  }
}

}  // namespace

void DrawAntiderivative(const std::string& text) {
  const real s = ViewScale;
  const real a = ViewCentreX / s;
  SetMouseVisible(false);
  SetColor(LightBlue);
  if (std::fabs(a) < MaxExactColumn && std::isfinite(ViewCentreY / s)) {
    const PreparedExpression f = PrepareExpression(text);
    PutPixel(ScreenColumn(0), ScreenRow(0), LightBlue);
    AntiderivativePass(f, RoundReal(a - GetMaxX() / 2.0), -1);
    PutPixel(ScreenColumn(0), ScreenRow(0), LightBlue);
    AntiderivativePass(f, RoundReal(a + GetMaxX() / 2.0), 1);
  }
  SetMouseVisible(true);
}
