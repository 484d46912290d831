#include "platform/web/webframe.h"

#include <cstddef>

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
  uint8_t* out = frame.Rgba.data();
  for (int y = 0; y < shownH; ++y) {
    const uint32_t* src =
        scratch.data() + static_cast<size_t>(FrameRowOfShownLine(y, h, shownH)) * static_cast<size_t>(w);
    for (int x = 0; x < w; ++x) {
      const uint32_t c = src[x];
      *out++ = static_cast<uint8_t>(c >> 16);
      *out++ = static_cast<uint8_t>(c >> 8);
      *out++ = static_cast<uint8_t>(c);
      *out++ = 0xFF;
    }
  }
}
