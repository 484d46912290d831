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

// The sine and cosine of an angle, computed again only when the angle
// changes: a picture projects every grid point twice at the same angles.
// A cache of the exact value (its bits), so it never needs a reset.
struct AngleSines {
  uint64_t Bits = RealBits(0.0);
  real Sin = 0;
  real Cos = 1;
};

const AngleSines& SinesOf(AngleSines& cached, real angle) {
  if (RealBits(angle) != cached.Bits) cached = AngleSines{RealBits(angle), std::sin(angle), std::cos(angle)};
  return cached;
}

AngleSines TurnSines, TiltSines;

}  // namespace

int ProjectX(real x, real y, real z) {
  (void)z;
  const AngleSines& turn = SinesOf(TurnSines, Surface.Turn);
  const real u = y * turn.Cos - x * turn.Sin;
  return OffsetPixel3D(GetMaxX() / 2, Surface.PixelsPerUnit * u + Surface.ShiftX);
}

int ProjectY(real x, real y, real z) {
  const AngleSines& turn = SinesOf(TurnSines, Surface.Turn);
  const AngleSines& tilt = SinesOf(TiltSines, Surface.Tilt);
  const real w = x * turn.Cos + y * turn.Sin;
  const real up = Surface.ShiftY - Surface.PixelsPerUnit * (tilt.Sin * w - tilt.Cos * z);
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
