// Projection of world points to screen pixels, and height colouring.
#include "plotter/surface3d/projection.h"

#include <cmath>
#include <cstdint>

#include "platform/graph.h"
#include "plotter/surface3d/surfaceview.h"

namespace {

// base + Round(offset), the offset held within +-SurfacePixelLimit (a value
// that is not a number counts as far off the screen).
int OffsetPixel3D(int base, real offset) {
  if (std::isnan(offset)) offset = SurfacePixelLimit;
  if (offset > SurfacePixelLimit) offset = SurfacePixelLimit;
  if (offset < -SurfacePixelLimit) offset = -SurfacePixelLimit;
  return base + Round(offset);
}

}  // namespace

int ProjectX(real x, real y, real z) {
  (void)z;
  const real u = y * std::cos(Surface.Turn) - x * std::sin(Surface.Turn);
  return OffsetPixel3D(GetMaxX() / 2, Surface.PixelsPerUnit * u + Surface.ShiftX);
}

int ProjectY(real x, real y, real z) {
  const real w = x * std::cos(Surface.Turn) + y * std::sin(Surface.Turn);
  const real up = Surface.ShiftY - Surface.PixelsPerUnit * (std::sin(Surface.Tilt) * w - std::cos(Surface.Tilt) * z);
  // Round is symmetric, so base + Round(-up) is base - Round(up).
  return OffsetPixel3D(GetMaxY() / 2, -up);
}

int LevelColour(int level) {
  static const int Colours[10] = {DarkGray, DarkGray,   LightGray, Blue,   LightBlue,
                                  Green,    LightGreen, Yellow,    White,  White};
  if (level < 1) level = 1;
  if (level > 9) level = 9;
  return Colours[level];
}

int HeightColour(int h) {
  const int64_t low = Surface.MinHeight;
  const int64_t span = static_cast<int64_t>(Surface.MaxHeight) - low;
  // A flat surface has no span to divide: all of it is the lowest level.
  if (span <= 0) return LevelColour(1);
  // 64-bit integer division truncates towards zero, as Trunc does.
  const int64_t level = (static_cast<int64_t>(h) - low) * 8 / span + 1;
  if (level < 1) return LevelColour(1);
  if (level > 9) return LevelColour(9);
  return LevelColour(static_cast<int>(level));
}
