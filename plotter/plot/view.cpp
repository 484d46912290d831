// The view record and the mapping between world and screen coordinates.
#include "plotter/plot/view.h"

#include <cmath>

#include "platform/graph.h"

// Pan and zoom state shared by the conversions between world points and pixels; the header's
// references alias its fields, so a reset assigns into this object.
ViewRecord View;

void ResetView() { View = ViewRecord{}; }

void StoreViewScale(real s) {
  if (!std::isfinite(s) || s <= 0) return;
  if (s < MinViewScale) s = MinViewScale;
  if (s > MaxViewScale) s = MaxViewScale;
  ViewScale = s;
}

int OffsetPixel(int base, real offset) {
  real r = RoundReal(offset);
  // NaN would fail both limit comparisons below and reach Round.
  if (std::isnan(r)) r = 0;
  real p = static_cast<real>(base) + r;
  if (p > PixelLimit) return PixelLimit;
  if (p < -PixelLimit) return -PixelLimit;
  return Round(p);
}

int ScreenColumn(real x) { return OffsetPixel(GetMaxX() / 2, (x - ViewCentreX) / ViewScale); }

// Rows grow downwards, hence the minus: at scale 0.03 and centre 0, y = 3 lies 100 rows above the
// middle.
int ScreenRow(real y) { return OffsetPixel(GetMaxY() / 2, -((y - ViewCentreY) / ViewScale)); }

// Dividing by 2.0 keeps the half pixel that ScreenColumn drops: with GetMaxX() = 639, column 319
// maps half a pixel left of ViewCentreX.
real WorldX(int column) { return (column - GetMaxX() / 2.0) * ViewScale + ViewCentreX; }

real WorldY(int row) { return (GetMaxY() / 2.0 - row) * ViewScale + ViewCentreY; }
