// The state of the 3D surface view: the sampled grid of heights and the
// angles, zoom and shift the user turns and moves it with.
#pragma once

#include <cstdint>

#include "platform/realmath.h"

constexpr int MaxDivisions = 110;      // n is capped here; the grid has n + 1 points a side
constexpr int16_t NoHeight = 32000;    // marks a grid point where the function has no value
constexpr int HeightScale = 100;       // heights are stored in hundredths
// Stored heights are held within +-MaxStoredHeight, so that no height is
// ever mistaken for NoHeight and every one fits in 16 bits.
constexpr int16_t MaxStoredHeight = 31999;
// PixelsPerUnit stays within these bounds: "+" and "-" beyond them change
// nothing, so the projection never overflows nor collapses to a point.
constexpr real MinPixelsPerUnit = 1e-4;
constexpr real MaxPixelsPerUnit = 1e6;
// Projected pixels are held within +-SurfacePixelLimit of the screen
// centre; such pixels lie far off the screen and are clipped.
constexpr int SurfacePixelLimit = 1000000000;

struct SurfaceView {
  int16_t FieldSide = 15;     // N: the region is [-N/2, N/2] x [-N/2, N/2]
  int16_t Divisions = 50;     // n: grid intervals per side, 1..110
  int16_t PreviewStride = 5;  // f: the preview shows every f-th grid point
  real GridStep = 0.3;        // N / n
  // Heights[i][j]: Round(100 * f(x_i, y_j)) or NoHeight. The table keeps
  // its contents from one run of the command to the next: rows a stopped
  // sampling did not reach show what they held before.
  int16_t Heights[MaxDivisions + 1][MaxDivisions + 1] = {};
  int16_t MinHeight = 0;
  int16_t MaxHeight = 0;
  real Turn = 45;  // radians about the vertical axis
  real Tilt = 45;  // radians, the vertical axis towards the viewer
  real PixelsPerUnit = 30;
  real ShiftX = 0;  // pixels, to the right
  real ShiftY = 0;  // pixels, upwards
  int SurfaceColour = 0;
};

extern SurfaceView Surface;

// Surface = SurfaceView{}: a fresh program's view, every height 0.
void ResetSurface();

// World coordinates of grid point (i, j) as the drawing places it, and its
// height in world units (NoHeight gives 320).
real GridX(int i);
real GridY(int j);
real GridZ(int i, int j);
