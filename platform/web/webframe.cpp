// The canvas picture of the visible page, as RGBA rows the page puts on its canvas.
#include "platform/web/webframe.h"

#include <cstddef>
#include <cstring>

#include "platform/view.h"

void ComposeCanvas(const uint8_t* pixels, int w, int h, bool cursor, int cx, int cy,
                   std::vector<uint32_t>& scratch, CanvasFrame& frame) {
  const int shownH = ShownHeight(w, h);
  if (pixels == nullptr || shownH <= 0) {
    frame.Width = frame.Height = 0;
    frame.Rgba.clear();
    return;
  }
  scratch.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  ComposeFrame(pixels, w, h, cursor, cx, cy, scratch.data());
  frame.Width = w;
  frame.Height = shownH;
  frame.Rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(shownH) * 4);
  // Each pixel as one word whose bytes in memory are R, G, B, A.
  uint8_t* out = frame.Rgba.data();
  for (int y = 0; y < shownH; ++y) {
    const uint32_t* src =
        scratch.data() + static_cast<size_t>(FrameRowOfShownLine(y, h, shownH)) * static_cast<size_t>(w);
    for (int x = 0; x < w; ++x, out += 4) {
      const uint32_t c = src[x];
      const uint8_t rgba[4] = {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c),
                               0xFF};
      std::memcpy(out, rgba, 4);
    }
  }
}
