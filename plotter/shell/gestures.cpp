// Zooming with the wheel and panning by dragging the picture.
#include "plotter/shell/gestures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/graph.h"
#include "plotter/plot/view.h"
#include "plotter/plot/curves.h"
#include "plotter/shell/board.h"
#include "plotter/shell/frame.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

namespace {

// The menu bar takes rows 0 to 20.
constexpr int MenuBarBottom = 20;
// More notches than this at once are as many as this.
constexpr int MostNotches = 64;

// A centre coordinate to a whole number of decimal units of at most a
// millionth of a pixel: the real that the decimal a user would type for it
// gives (0.395, not the 0.39499999999999996 that binary steps leave), and
// no visible move.
real Tidy(real c) {
  constexpr int MostDigits = 22;  // 10^22 is the largest power of ten a real holds exactly
  const real unit = ViewScale * 1e-6;
  if (!(unit > 0) || !std::isfinite(c)) return c;
  real q = 1;
  int digits = 0;
  while (1 / q > unit && digits < MostDigits) {
    q *= 10;
    digits++;
  }
  if (digits == 0 || 1 / q > unit) return c;
  const real scaled = c * q;
  if (!(std::fabs(scaled) < 1e15)) return c;
  return RoundReal(scaled) / q;
}

// A centre when it is a number.
void StoreCentre(long double cx, long double cy) {
  const real x = Tidy(static_cast<real>(cx)), y = Tidy(static_cast<real>(cy));
  if (std::isfinite(x)) ViewCentreX = x;
  if (std::isfinite(y)) ViewCentreY = y;
}

}  // namespace

// The new centre is worked out in the widest reals at hand, then tidied,
// so that it is the real a user would type for it: one notch from the
// start with the pointer at (420, 200) gives the view of --view
// 1.005,0.395,0.02.
void ZoomViewAbout(int x, int y, int notches) {
  const real before = ViewScale;
  real s = ViewScale;
  const int n = notches >= 0 ? std::min(notches, MostNotches) : notches < -MostNotches ? MostNotches : -notches;
  for (int i = 0; i < n; i++) s = notches > 0 ? s / WheelZoomFactor : s * WheelZoomFactor;
  StoreViewScale(s);
  const long double shrink = static_cast<long double>(before) - static_cast<long double>(ViewScale);
  const long double dx = x - GetMaxX() / 2.0L, dy = GetMaxY() / 2.0L - y;
  StoreCentre(ViewCentreX + dx * shrink, ViewCentreY + dy * shrink);
}

void WheelZoom(int x, int y, int notches) {
  if (notches == 0) return;
  ZoomViewAbout(x, y, notches);
  RedrawBoard();
}

void RedrawBoard() {
  const std::vector<ShownCurve> curves = Board.Curves;
  Redraw();  // forgets them
  if (curves.empty()) return;
  real kept[ParamCount + 1];
  for (int i = 1; i <= ParamCount; i++) kept[i] = ParamValues[i];
  SetMouseVisible(false);
  for (const ShownCurve& c : curves) {
    for (int i = 1; i <= ParamCount; i++) ParamValues[i] = c.Parameters[i];
    if (!c.Parametric) {
      PlotGraph(c.Text, c.Colour);
      Board.Curves.push_back(c);
      continue;
    }
    if (PlotParametric(c.Text, c.T0, c.T1, c.Steps, c.Colour).End != PlotFinished) break;
    Board.Curves.push_back(c);
  }
  for (int i = 1; i <= ParamCount; i++) ParamValues[i] = kept[i];
  RepaintFrame();
  SetMouseVisible(true);
}

bool InCoordinateArea(int x, int y) { return y > MenuBarBottom && ButtonAt(x, y) == 0; }

void DragView(int x, int y) {
  // The view at the grab, and where the grab is: the centre moves by the
  // pointer's way from there.
  real grabCX = ViewCentreX, grabCY = ViewCentreY;
  int grabX = x, grabY = y;
  bool moved = false;
  int shownX = x, shownY = y;
  const auto follow = [&](int mx, int my) {
    const long double s = ViewScale;
    StoreCentre(grabCX + (grabX - mx) * s, grabCY + (my - grabY) * s);
  };
  for (;;) {
    int buttons = 0, mx = 0, my = 0;
    GetMouseState(buttons, mx, my);
    const int notches = MouseWheelTurned();
    bool changed = false;
    if (notches != 0) {
      // The zoom keeps the point under the pointer there, and the grab
      // goes on from the zoomed view.
      follow(mx, my);
      ZoomViewAbout(mx, my, notches);
      grabCX = ViewCentreX;
      grabCY = ViewCentreY;
      grabX = mx;
      grabY = my;
      moved = true;
      changed = true;
    }
    if (std::abs(mx - x) >= DragThreshold || std::abs(my - y) >= DragThreshold) moved = true;
    if (moved && (changed || mx != shownX || my != shownY)) {
      follow(mx, my);
      RedrawBoard();
      shownX = mx;
      shownY = my;
    }
    if ((buttons & 1) == 0) return;
  }
}
