// Graphs of function-list texts: y = f(x) sampled once per pixel column with
// a sign strip along the x-axis, and parametric curves X(t);Y(t).
#include "plotter/plot/curves.h"

#include <cmath>

#include "expr/expr.h"
#include "expr/prepared.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "plotter/plot/graphclip.h"
#include "plotter/plot/view.h"
#include "uikit/mouse.h"

namespace {

struct CurveStateRecord {
  int SignColour = Black;  // the sign strip's colour, carried between columns and plots
};
CurveStateRecord Curves;

constexpr int JumpLimit = 1000;    // rows; a larger step between samples is not joined
constexpr int ParamT = 10;         // ParamValues entry of the letter t
constexpr real MaxExactColumn = 4e15;  // beyond this, neighbouring columns are one real

}  // namespace

void ResetGraphs() { Curves = CurveStateRecord{}; }

namespace {

// The loops below hold nothing to destroy: in the WebAssembly build each
// call made while such a local lives goes out through JavaScript (the
// exception wrapper), and they evaluate and poll at every step. Their
// callers keep the prepared texts.
[[gnu::noinline]] void PlotGraphOf(const PreparedExpression& f) {
  const real s = ViewScale;
  const int cx = GetMaxX() / 2;
  const int cy = GetMaxY() / 2;
  const real a = ViewCentreX / s;
  const real yc = ViewCentreY / s;
  // Column indices stay reals: at a far view centre they leave the 32-bit
  // range, while their offsets from a, which give the screen columns, do not.
  if (std::fabs(a) < MaxExactColumn && std::isfinite(yc)) {
    const real first = RoundReal(a - GetMaxX() / 2.0);
    const real last = RoundReal(a + GetMaxX() / 2.0);
    const int stripRow = ClampToInt32(cy - 1 + RoundReal(yc));
    int count = first <= last ? Round(last - first) : -1;
    if (count > GetMaxX() + 1) count = GetMaxX() + 1;
    real pPrev = 0;
    bool errPrev = false;
    // The columns' values a row at a time, then drawn column by column.
    real xs[PreparedRowSize];
    real ys[PreparedRowSize] = {};
    real values[PreparedRowSize];
    int errs[PreparedRowSize];
    for (int k = 0; k <= count; k++) {
      const real i = first + k;
      const int ahead = k % PreparedRowSize;
      if (ahead == 0) {
        const int n = count - k + 1 < PreparedRowSize ? count - k + 1 : PreparedRowSize;
        for (int m = 0; m < n; m++) xs[m] = ((first + (k + m)) - 1) * s;
        EvalPreparedPoints(f, xs, ys, n, values, errs);
      }
      real v = values[ahead];
      bool err = errs[ahead] != 0 || std::isnan(v);
      if (err) v = 0;
      // Row offset from the screen centre, rounded but kept real so that a
      // value far off the screen neither overflows nor wraps round.
      const real p = RoundReal(v / s - yc);
      const int column = cx + Round(i - a);

      // Kept: a sample whose rounded row is on the axis keeps the strip
      // colour of the column before it, even across plots.
      const real q = p + yc;
      int& sign = Curves.SignColour;
      if (q > 0) sign = LightGreen;
      if (q < 0) sign = Blue;
      if (err) sign = Red;
      PutPixel(column, stripRow, sign);
      if (err) PutPixel(column, ClampToInt32(stripRow + 1.0), sign);

      // The strip's pixels carry their own colour, so the line colour set
      // above still holds.
      if (k > 0 && std::fabs(p - pPrev) < JumpLimit && !err && !errPrev)
        Line(cx + Round((i - 1) - a), ClampToInt32(cy - pPrev), column, ClampToInt32(cy - p));
      pPrev = p;
      errPrev = err;
    }
  }
}

[[gnu::noinline]] PlotResult PlotParametricOf(const PreparedExpression& xText, const PreparedExpression& yText,
                                              real t0, real t1, int n, int colour) {
  const real dt = n > 0 ? (t1 - t0) / n : 0;

  real t = t0;
  ParamValues[ParamT] = t;
  int e1 = 0, e2 = 0;
  real x = EvalPrepared(xText, 0, 0, e1);
  real y = EvalPrepared(yText, 0, 0, e2);
  bool defined = e1 == 0 && e2 == 0 && std::isfinite(x) && std::isfinite(y);

  SetColor(colour);
  SetMouseVisible(false);
  // The points a row ahead: their t accumulated as the curve goes, X and Y
  // evaluated at them as rows; each point sets t and is drawn as before,
  // so a key leaves t and the picture where the curve stopped.
  real ts[PreparedRowSize];
  real zeros[PreparedRowSize] = {};
  real xs[PreparedRowSize];
  real ys[PreparedRowSize];
  int xErrs[PreparedRowSize];
  int yErrs[PreparedRowSize];
  for (int j = 1; j <= n; j++) {
    const int ahead = (j - 1) % PreparedRowSize;
    if (ahead == 0) {
      const int m = n - j + 1 < PreparedRowSize ? n - j + 1 : PreparedRowSize;
      real next = t;
      for (int k = 0; k < m; k++) ts[k] = next = next + dt;
      EvalPreparedPointsAt(xText, zeros, zeros, m, ParamT, ts, xs, xErrs);
      EvalPreparedPointsAt(yText, zeros, zeros, m, ParamT, ts, ys, yErrs);
    }
    t = ts[ahead];
    ParamValues[ParamT] = t;
    const real xn = xs[ahead];
    const real yn = ys[ahead];
    e1 = xErrs[ahead];
    e2 = yErrs[ahead];
    const bool definedNew = e1 == 0 && e2 == 0 && std::isfinite(xn) && std::isfinite(yn);
    if (defined && definedNew) DrawWorldSegment(xn, yn, x, y);
    // A key stops the curve; it stays unread for the main loop.
    if (KeyPressed()) {
      SetMouseVisible(true);
      return PlotResult{PlotStoppedByKey, false, 0};
    }
    x = xn;
    y = yn;
    defined = definedNew;
  }
  SetMouseVisible(true);
  return PlotResult{};
}

}  // namespace

void PlotGraph(const std::string& text, int colour) {
  SetMouseVisible(false);
  SetColor(colour);
  const PreparedExpression f = PrepareExpression(text);
  PlotGraphOf(f);
  SetMouseVisible(true);
}

PlotResult PlotParametric(const std::string& text, real t0, real t1, int n, int colour) {
  const size_t split = text.find(';');
  const PreparedExpression xText = PrepareExpression(text.substr(0, split));
  const PreparedExpression yText =
      PrepareExpression(split == std::string::npos ? std::string() : text.substr(split + 1));
  return PlotParametricOf(xText, yText, t0, t1, n, colour);
}
