// Pixels, lines, rectangles and bars, clipped at the screen edges.
//
// Lines are computed in closed form rather than stepped: pixel i from the
// start lies at major = start + i, minor = start + round(i * dMinor / dMajor)
// with halves rounded up. Only the steps that fall on the screen are
// visited, so any 32-bit end point costs at most one screen width.
#include <algorithm>
#include <cstdlib>

#include "platform/core.h"
#include "platform/graph.h"

namespace {

using Wide = __int128;

// Up to this major length, 2 * i * minor + major fits in 64 bits for every
// step 0 <= i <= major + 1 (the screen's lines, and far beyond): the
// 128-bit division, a library call (and a slow one in WebAssembly), is
// only for longer ones.
constexpr int64_t kNarrowMajor = int64_t{1} << 30;

// Minor-axis offset of step i of a line with the given major and minor
// lengths (both >= 0, major >= minor).
int64_t MinorOffset(int64_t i, int64_t major, int64_t minor) {
  if (major == 0) return 0;
  if (major <= kNarrowMajor) return (2 * i * minor + major) / (2 * major);
  Wide num = Wide(2) * i * minor + major;
  return static_cast<int64_t>(num / (Wide(2) * major));
}

// The first step in [lo, hi] whose minor offset exceeds limit, or hi + 1
// when none does. The offset never decreases with the step.
int64_t FirstStepBeyond(int64_t lo, int64_t hi, int64_t major, int64_t minor, int64_t limit) {
  int64_t a = lo, b = hi + 1;
  while (a < b) {
    int64_t mid = a + (b - a) / 2;
    if (MinorOffset(mid, major, minor) > limit) b = mid; else a = mid + 1;
  }
  return a;
}

// Steps i in [lo, hi] whose coordinate start + dir * i lies in [0, limit).
// dir is -1, 0 or 1. Returns false when none does.
bool StepRange(int64_t start, int dir, int64_t limit, int64_t& lo, int64_t& hi) {
  if (dir == 0) return start >= 0 && start < limit;
  if (dir > 0) {
    lo = std::max(lo, -start);
    hi = std::min(hi, limit - 1 - start);
  } else {
    lo = std::max(lo, start - (limit - 1));
    hi = std::min(hi, start);
  }
  return lo <= hi;
}

// Offsets m in [mLo, mHi] on the minor axis for a coordinate start + dir*m
// within [0, limit).
bool OffsetRange(int64_t start, int dir, int64_t limit, int64_t& mLo, int64_t& mHi) {
  mLo = 0;
  mHi = INT64_MAX;
  if (dir == 0) return start >= 0 && start < limit;
  if (dir > 0) {
    mLo = -start;
    mHi = limit - 1 - start;
  } else {
    mLo = start - (limit - 1);
    mHi = start;
  }
  return mLo <= mHi;
}

}  // namespace

void DrawLineMasked(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour, uint16_t mask) {
  if (!Graph.Open || mask == 0) return;
  // A solid line is the same set of pixels whichever end it starts from.
  if (mask == 0xFFFF && (x2 < x1 || (x2 == x1 && y2 < y1))) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  int64_t dx = x2 - x1, dy = y2 - y1;
  int sx = dx > 0 ? 1 : dx < 0 ? -1 : 0;
  int sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
  int64_t adx = std::llabs(dx), ady = std::llabs(dy);
  bool xMajor = adx >= ady;
  int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  int64_t majorStart = xMajor ? x1 : y1, minorStart = xMajor ? y1 : x1;
  int majorDir = xMajor ? sx : sy, minorDir = xMajor ? sy : sx;
  int64_t majorLimit = xMajor ? Graph.Width : Graph.Height;
  int64_t minorLimit = xMajor ? Graph.Height : Graph.Width;

  int64_t lo = 0, hi = major;
  if (!StepRange(majorStart, majorDir, majorLimit, lo, hi)) return;
  int64_t mLo, mHi;
  if (!OffsetRange(minorStart, minorDir, minorLimit, mLo, mHi)) return;
  // The steps whose minor offset lies in [mLo, mHi].
  int64_t first = FirstStepBeyond(lo, hi, major, minor, mLo - 1);
  int64_t last = FirstStepBeyond(lo, hi, major, minor, mHi) - 1;
  if (first > last) return;
  if (major > 0 && major <= kNarrowMajor) {
    // MinorOffset step by step: the numerator grows by 2 * minor, at most
    // one denominator, per step.
    const int64_t den = 2 * major;
    int64_t num = 2 * first * minor + major;
    int64_t offset = num / den;
    int64_t rest = num % den;
    for (int64_t i = first; i <= last; ++i) {
      if (mask & (0x8000u >> (i & 15))) {
        int64_t p = majorStart + majorDir * i;
        int64_t q = minorStart + minorDir * offset;
        if (xMajor) PlotPixel(p, q, colour); else PlotPixel(q, p, colour);
      }
      rest += 2 * minor;
      if (rest >= den) {
        ++offset;
        rest -= den;
      }
    }
    return;
  }
  for (int64_t i = first; i <= last; ++i) {
    if (!(mask & (0x8000u >> (i & 15)))) continue;
    int64_t p = majorStart + majorDir * i;
    int64_t q = minorStart + minorDir * MinorOffset(i, major, minor);
    if (xMajor) PlotPixel(p, q, colour); else PlotPixel(q, p, colour);
  }
}

void PutPixel(int x, int y, int colour) {
  PlotPixel(x, y, colour);
  NoteDrawing();
  if (Recorder.On) [[unlikely]] RecordPixel(x, y, colour);
}

int GetPixel(int x, int y) {
  if (!Graph.Open || x < 0 || y < 0 || x >= Graph.Width || y >= Graph.Height) return 0;
  return Graph.Page[Graph.ActivePage][size_t(y) * Graph.Width + size_t(x)];
}

void Line(int x1, int y1, int x2, int y2) {
  if (!Graph.Open) return;
  NoteDrawing();
  DrawLineMasked(x1, y1, x2, y2, Graph.Colour, Graph.LineMask);
  if (Graph.Thickness == ThickWidth) {
    // Widen across the major axis.
    bool xMajor = std::llabs(int64_t(x2) - x1) >= std::llabs(int64_t(y2) - y1);
    int64_t ox = xMajor ? 0 : 1, oy = xMajor ? 1 : 0;
    DrawLineMasked(x1 - ox, y1 - oy, x2 - ox, y2 - oy, Graph.Colour, Graph.LineMask);
    DrawLineMasked(x1 + ox, y1 + oy, x2 + ox, y2 + oy, Graph.Colour, Graph.LineMask);
  }
  if (Recorder.On) [[unlikely]] RecordLine(x1, y1, x2, y2, Graph.Colour, Graph.LineMask, Graph.Thickness);
}

void Rectangle(int x1, int y1, int x2, int y2) {
  Line(x1, y1, x2, y1);
  Line(x2, y1, x2, y2);
  Line(x2, y2, x1, y2);
  Line(x1, y2, x1, y1);
}

void Bar(int x1, int y1, int x2, int y2) {
  if (!Graph.Open) return;
  NoteDrawing();
  int64_t left = std::max<int64_t>(std::min(x1, x2), 0);
  int64_t right = std::min<int64_t>(std::max(x1, x2), Graph.Width - 1);
  int64_t top = std::max<int64_t>(std::min(y1, y2), 0);
  int64_t bottom = std::min<int64_t>(std::max(y1, y2), Graph.Height - 1);
  if (left > right || top > bottom) return;
  uint8_t colour = static_cast<uint8_t>(Graph.FillPattern == EmptyFill ? 0 : Graph.FillColour);
  uint8_t* pixels = ActivePixels();
  for (int64_t y = top; y <= bottom; ++y)
    std::fill(pixels + y * Graph.Width + left, pixels + y * Graph.Width + right + 1, colour);
  if (Recorder.On) [[unlikely]] RecordBar(left, top, right, bottom, colour);
}
