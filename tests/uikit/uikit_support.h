// Shared helpers of the UI kit tests: a busy background, rendered text and
// a fixture that starts every test from a fresh kit.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "tests/support/screen.h"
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

// What text drawn with the default font at (x, y) in ink over a plain fill
// looks like, rendered in a run of its own.
inline Screen RenderedText(const std::string& text, int x, int y, int ink, int fill, int x1, int y1,
                           int x2, int y2) {
  Screen g;
  RunHeadless(Script{}, [&] {
    StartGraphics();
    FillBox(x1, y1, x2, y2, fill);
    SetColor(ink);
    OutTextXY(x, y, text);
    g = CaptureRect(x1, y1, x2, y2);
  });
  return g;
}

class UiKitTest : public testing::Test {
 protected:
  void SetUp() override { ResetUiKit(); }
  void TearDown() override { ResetUiKit(); }
};
