// Graphs of function-list texts: y = f(x) sampled once per pixel column with
// a sign strip along the x-axis, and parametric curves X(t);Y(t).
#include "plotter/plot/graph.h"

#include <cmath>

#include "expr/expr.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "plotter/plot/graphclip.h"
#include "plotter/plot/implicit.h"
#include "plotter/plot/view.h"
#include "plotter/shell/asking.h"
#include "plotter/shell/menus.h"
#include "plotter/shell/funclist.h"
#include "plotter/shell/messages.h"
#include "plotter/shell/viewcontrol.h"
#include "uikit/dialogs.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

int SignColour = 0;

namespace {

constexpr int JumpLimit = 1000;    // rows; a larger step between samples is not joined
constexpr int ParamT = 10;         // ParamValues entry of the letter t
constexpr real MaxExactColumn = 4e15;  // beyond this, neighbouring columns are one real

// The y = f(x) graph with its sign strip.
void PlotGraph(const std::string& text, int colour) {
  SetMouseVisible(false);
  SetColor(colour);
  const real s = ViewScale;
  const int cx = GetMaxX() / 2;
  const int cy = GetMaxY() / 2;
  const real a = ViewCentreX / s;
  const real yc = ViewCentreY / s;
  // Column indices stay reals: at a far view centre they leave the 32-bit
  // range, while their offsets from a, which give the screen columns, do not.
  if (std::fabs(a) < MaxExactColumn && std::isfinite(yc)) {
    const real first = std::round(a - GetMaxX() / 2.0);
    const real last = std::round(a + GetMaxX() / 2.0);
    const int stripRow = ClampToInt32(cy - 1 + std::round(yc));
    int count = first <= last ? Round(last - first) : -1;
    if (count > GetMaxX() + 1) count = GetMaxX() + 1;
    real pPrev = 0;
    bool errPrev = false;
    for (int k = 0; k <= count; k++) {
      const real i = first + k;
      int e = 0;
      real v = EvalExpression((i - 1) * s, 0, text, e);
      bool err = e != 0 || std::isnan(v);
      if (err) v = 0;
      // Row offset from the screen centre, rounded but kept real so that a
      // value far off the screen neither overflows nor wraps round.
      const real p = std::round(v / s - yc);
      const int column = cx + Round(i - a);

      const real q = p + yc;
      if (q > 0) SignColour = 10;
      if (q < 0) SignColour = 1;
      if (err) SignColour = 4;
      PutPixel(column, stripRow, SignColour);
      if (err) PutPixel(column, ClampToInt32(stripRow + 1.0), SignColour);

      // The strip's pixels carry their own colour, so the line colour set
      // above still holds.
      if (k > 0 && std::fabs(p - pPrev) < JumpLimit && !err && !errPrev)
        Line(cx + Round((i - 1) - a), ClampToInt32(cy - pPrev), column, ClampToInt32(cy - p));
      pPrev = p;
      errPrev = err;
    }
  }
  SetMouseVisible(true);
}

}  // namespace

void ResetGraphs() { SignColour = 0; }

void PlotFunction(const std::string& text, int colour) {
  if (text.find('y') != std::string::npos) {
    PlotImplicit(text);
    return;
  }
  if (text.find(';') != std::string::npos) {
    const real t0 = AskReal(47, -50);
    const real t1 = AskReal(48, 50);
    int16_t n = 500;
    InputInteger(n, Messages[Language][49]);
    // No number of steps below 1 makes a curve; ask again from the default.
    while (n <= 0) {
      n = 500;
      InputInteger(n, Messages[Language][49]);
    }
    PlotParametric(text, t0, t1, n, colour);
    return;
  }
  PlotGraph(text, colour);
}

void PlotParametric(const std::string& text, real t0, real t1, int n) {
  PlotParametric(text, t0, t1, n, CurrentFunctionColour());
}

void PlotParametric(const std::string& text, real t0, real t1, int n, int colour) {
  const size_t split = text.find(';');
  const std::string xText = text.substr(0, split);
  const std::string yText = split == std::string::npos ? std::string() : text.substr(split + 1);
  const real dt = n > 0 ? (t1 - t0) / n : 0;

  real t = t0;
  ParamValues[ParamT] = t;
  int e1 = 0, e2 = 0;
  real x = EvalExpression(0, 0, xText, e1);
  real y = EvalExpression(0, 0, yText, e2);
  bool defined = e1 == 0 && e2 == 0 && std::isfinite(x) && std::isfinite(y);

  SetColor(colour);
  SetMouseVisible(false);
  for (int j = 1; j <= n; j++) {
    t = t + dt;
    ParamValues[ParamT] = t;
    const real xn = EvalExpression(0, 0, xText, e1);
    const real yn = EvalExpression(0, 0, yText, e2);
    const bool definedNew = e1 == 0 && e2 == 0 && std::isfinite(xn) && std::isfinite(yn);
    if (defined && definedNew) DrawWorldSegment(xn, yn, x, y);
    // A key stops the curve; it stays unread for the main loop.
    if (KeyPressed()) {
      SetMouseVisible(true);
      return;
    }
    x = xn;
    y = yn;
    defined = definedNew;
  }
  DrawButtons();
  DrawMenuBar();
  ShowStatus();
  SetMouseVisible(true);
}
