// The tangent line: the backward difference quotient as slope, drawn over
// the picture.
#include "plotter/plot/tangent.h"

#include <cmath>

#include "expr/expr.h"
#include "platform/graph.h"
#include "plotter/plot/axes.h"
#include "plotter/plot/differences.h"
#include "plotter/plot/view.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

void DrawTangent(const std::string& text, real x0) {
  int err = 0;
  const real k = NumericDerivative(text, x0, err);
  if (err != 0) return;
  SetMouseVisible(false);
  int e = 0;
  const real y0 = EvalExpression(x0, 0, text, e);
  SetColor(PanelInk);
  // The curve column, one pixel right of ScreenColumn(x0), so that the
  // circle sits on the plotted graph.
  Circle(OffsetPixel(GetMaxX() / 2 + 1, (x0 - ViewCentreX) / ViewScale), ScreenRow(y0), 2);
  const real b = y0 - k * x0;
  // A slope or intercept beyond the range of reals gives no line.
  if (std::isfinite(k) && std::isfinite(b)) DrawStraightLine(k, b, Magenta);
  SetMouseVisible(true);
}
