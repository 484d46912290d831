// The view record and the world-to-screen mapping.
#pragma once

#include "platform/realmath.h"

// The view; the type holds its start values.
struct ViewRecord {
  real ViewScale = 0.03;  // world units per pixel, always > 0
  real ViewCentreX = 0;   // world point at the screen centre
  real ViewCentreY = 0;
  real PanStep = 0;       // the grid step, recomputed by every DrawAxes
};
extern ViewRecord View;
// The view's fields by their own names, as the drawing code reads them.
inline real& ViewScale = View.ViewScale;
inline real& ViewCentreX = View.ViewCentreX;
inline real& ViewCentreY = View.ViewCentreY;
inline real& PanStep = View.PanStep;

// The scale is kept within this range: inside it the grid step search,
// the grid labels and every pixel conversion stay well defined.
constexpr real MinViewScale = 1e-12;
constexpr real MaxViewScale = 1e12;
// Pixel results of the mapping are held within +-PixelLimit, so that a
// caller may add small offsets without leaving the 32-bit range. Such
// pixels lie far off the screen and are clipped by the graphics layer.
constexpr int PixelLimit = 1000000000;

// View = ViewRecord{}: scale 0.03, centre (0, 0), no grid step yet.
void ResetView();
// ViewScale within [MinViewScale, MaxViewScale]; a value that is not a
// positive finite number leaves the scale unchanged.
void StoreViewScale(real s);

// base + Round(offset), held within +-PixelLimit (0 offset when not a number).
int OffsetPixel(int base, real offset);

int ScreenColumn(real x);  // cx + Round((x - ViewCentreX) / ViewScale)
int ScreenRow(real y);     // cy - Round((y - ViewCentreY) / ViewScale)
real WorldX(int column);   // (column - GetMaxX / 2) * ViewScale + ViewCentreX
real WorldY(int row);      // (GetMaxY / 2 - row) * ViewScale + ViewCentreY
