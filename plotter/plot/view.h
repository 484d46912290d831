// The view record and the world-to-screen mapping.
#pragma once

#include "platform/realmath.h"

extern real ViewScale;    // world units per pixel, always > 0
extern real ViewCentreX;  // world point at the screen centre
extern real ViewCentreY;
extern real PanStep;      // the grid step, recomputed by every DrawAxes

int ScreenColumn(real x);  // cx + Round((x - ViewCentreX) / ViewScale)
int ScreenRow(real y);     // cy - Round((y - ViewCentreY) / ViewScale)
real WorldX(int column);   // (column - GetMaxX / 2) * ViewScale + ViewCentreX
real WorldY(int row);      // (GetMaxY / 2 - row) * ViewScale + ViewCentreY
