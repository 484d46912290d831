// Shared helpers of the UI kit tests: a busy background, screen grabs and
// a fixture that starts every test from a fresh kit.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/headless.h"
#include "uikit/dialogs.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

// Every pixel of the screen gets a colour that depends on its place, so a
// dialog that forgets to restore any pixel shows up.
inline void PaintBusyScreen() {
  const int w = GetMaxX() + 1, h = GetMaxY() + 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) PutPixel(x, y, (x * 7 + y * 3 + (x / 9) * (y / 5)) % 16);
}

struct Grab {
  int X1 = 0, Y1 = 0, X2 = -1, Y2 = -1;
  std::vector<int> Pixels;
  bool operator==(const Grab& o) const = default;
};

// The visible pixels of a rectangle (inclusive); readable during a run.
inline Grab GrabRect(int x1, int y1, int x2, int y2) {
  Grab g{x1, y1, x2, y2, {}};
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) g.Pixels.push_back(HeadlessVisualPixel(x, y));
  return g;
}

inline Grab GrabScreen() { return GrabRect(0, 0, HeadlessWidth() - 1, HeadlessHeight() - 1); }

// Number of pixels of a rectangle that differ between two grabs of it.
inline int DifferentPixels(const Grab& a, const Grab& b) {
  if (a.Pixels.size() != b.Pixels.size()) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.Pixels.size(); ++i) n += a.Pixels[i] != b.Pixels[i];
  return n;
}

inline int CountColour(const Grab& g, int colour) {
  int n = 0;
  for (int p : g.Pixels) n += p == colour;
  return n;
}

// What text drawn with the default font at (x, y) in ink over a plain fill
// looks like, rendered in a run of its own.
inline Grab RenderedText(const std::string& text, int x, int y, int ink, int fill, int x1, int y1,
                         int x2, int y2) {
  Grab g;
  RunHeadless(Script{}, [&] {
    StartGraphics();
    FillBox(x1, y1, x2, y2, fill);
    SetColor(ink);
    OutTextXY(x, y, text);
    g = GrabRect(x1, y1, x2, y2);
  });
  return g;
}

class UiKitTest : public testing::Test {
 protected:
  void SetUp() override { ResetUiKit(); }
  void TearDown() override { ResetUiKit(); }
};
