// Segments between world points, cut to a safe box before they are drawn.
#include "plotter/plot/graphclip.h"

#include <cmath>

#include "platform/graph.h"
#include "plotter/plot/view.h"

namespace {

constexpr real SafeOffset = 1e8;  // pixel offsets below this are drawn as they are
constexpr real ClipBox = 1e6;     // others are cut to this box around the centre

// Cuts the segment p + u * d, u in [0, 1], to |x| <= ClipBox and |y| <= ClipBox
// (Liang-Barsky). False when nothing of it lies inside.
bool ClipToBox(real& x1, real& y1, real& x2, real& y2) {
  const real dx = x2 - x1, dy = y2 - y1;
  real u0 = 0, u1 = 1;
  const real p[4] = {-dx, dx, -dy, dy};
  const real q[4] = {x1 + ClipBox, ClipBox - x1, y1 + ClipBox, ClipBox - y1};
  for (int k = 0; k < 4; k++) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const real u = q[k] / p[k];
    if (p[k] < 0) {
      if (u > u1) return false;
      if (u > u0) u0 = u;
    } else {
      if (u < u0) return false;
      if (u < u1) u1 = u;
    }
  }
  const real nx1 = x1 + u0 * dx, ny1 = y1 + u0 * dy;
  x2 = x1 + u1 * dx;
  y2 = y1 + u1 * dy;
  x1 = nx1;
  y1 = ny1;
  return true;
}

}  // namespace

void DrawWorldSegment(real x1, real y1, real x2, real y2) {
  const real s = ViewScale;
  // Offsets in pixels from the screen centre, both axes pointing as in the world.
  real c1 = (x1 - ViewCentreX) / s, r1 = (y1 - ViewCentreY) / s;
  real c2 = (x2 - ViewCentreX) / s, r2 = (y2 - ViewCentreY) / s;
  if (!std::isfinite(c1) || !std::isfinite(r1) || !std::isfinite(c2) || !std::isfinite(r2)) return;
  const bool fits = std::fabs(c1) < SafeOffset && std::fabs(r1) < SafeOffset &&
                    std::fabs(c2) < SafeOffset && std::fabs(r2) < SafeOffset;
  if (!fits && !ClipToBox(c1, r1, c2, r2)) return;
  const int cx = GetMaxX() / 2;
  const int cy = GetMaxY() / 2;
  Line(cx + Round(c1), cy - Round(r1), cx + Round(c2), cy - Round(r2));
}
