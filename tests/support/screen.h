// Screen copies and colour counts for every test folder: a test grabs the
// visible page (or a rectangle of it) after or during a headless run and
// compares or counts its pixels.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/headless/headless.h"

// A copy of a rectangle of the visible page, inclusive corners. At() reads
// in screen coordinates and gives -1 outside the copied rectangle.
struct Screen {
  int X1 = 0, Y1 = 0, X2 = -1, Y2 = -1;
  std::vector<int> Pixels;

  int Width() const { return X2 - X1 + 1; }
  int Height() const { return Y2 - Y1 + 1; }
  int At(int x, int y) const {
    if (x < X1 || y < Y1 || x > X2 || y > Y2) return -1;
    return Pixels[static_cast<size_t>(y - Y1) * static_cast<size_t>(Width()) +
                  static_cast<size_t>(x - X1)];
  }
  bool operator==(const Screen&) const = default;
};

// The visible pixels of a rectangle; readable during a run and after it
// (the next run clears the pages).
inline Screen CaptureRect(int x1, int y1, int x2, int y2) {
  Screen s{x1, y1, x2, y2, {}};
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) s.Pixels.push_back(HeadlessVisualPixel(x, y));
  return s;
}

inline Screen CaptureScreen() { return CaptureRect(0, 0, HeadlessWidth() - 1, HeadlessHeight() - 1); }

// Number of pixels that differ between two copies of the same rectangle;
// -1 when the rectangles differ.
inline int ScreenDifference(const Screen& a, const Screen& b) {
  if (a.X1 != b.X1 || a.Y1 != b.Y1 || a.X2 != b.X2 || a.Y2 != b.Y2) return -1;
  int n = 0;
  for (size_t i = 0; i < a.Pixels.size(); ++i) n += a.Pixels[i] != b.Pixels[i];
  return n;
}

// Pixels of the colour in the whole copy, or in a rectangle of it.
inline int CountColour(const Screen& s, int colour) {
  int n = 0;
  for (int p : s.Pixels) n += p == colour;
  return n;
}
inline int CountColour(const Screen& s, int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += s.At(x, y) == colour;
  return n;
}
inline bool RegionHasColour(const Screen& s, int x1, int y1, int x2, int y2, int colour) {
  return CountColour(s, x1, y1, x2, y2, colour) > 0;
}
