// The canvas picture of the visible page, as RGBA rows the page puts on its canvas.
#include "platform/web/webframe.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/graph.h"
#include "platform/view.h"

namespace {

// A colour as the word whose bytes in memory are R, G, B, A.
uint32_t RgbaWord(uint32_t rgb) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                            static_cast<uint8_t>(rgb), 0xFF};
  uint32_t word;
  std::memcpy(&word, bytes, 4);
  return word;
}

}  // namespace

void CanvasColours(uint32_t colours[16]) {
  for (int k = 0; k < 16; ++k) colours[k] = RgbaWord(kPalette[k]);
}

// One pass, shown line by shown line: each line is its frame row's palette
// colours, with the arrow's cells of that row on top (ComposeFrame's
// picture, shown at 4:3 as the window shows it).
void ComposeCanvas(const uint8_t* pixels, int w, int h, bool cursor, int cx, int cy, CanvasFrame& frame) {
  const int shownH = ShownHeight(w, h);
  if (pixels == nullptr || w <= 0 || shownH <= 0) {
    frame.Width = frame.Height = 0;
    frame.Rgba.clear();
    return;
  }
  uint32_t colours[16];
  CanvasColours(colours);
  const uint32_t outline = RgbaWord(0x000000), face = RgbaWord(0xFFFFFF);
  frame.Width = w;
  frame.Height = shownH;
  const size_t lineBytes = static_cast<size_t>(w) * 4;
  frame.Rgba.resize(lineBytes * static_cast<size_t>(shownH));
  for (int y = 0; y < shownH; ++y) {
    const int row = FrameRowOfShownLine(y, h, shownH);
    const uint8_t* src = pixels + static_cast<size_t>(row) * static_cast<size_t>(w);
    uint8_t* line = frame.Rgba.data() + lineBytes * static_cast<size_t>(y);
    for (int x = 0; x < w; ++x) std::memcpy(line + static_cast<size_t>(x) * 4, &colours[src[x] & 15], 4);
    const int64_t arrowRow = static_cast<int64_t>(row) - cy;
    if (!cursor || arrowRow < 0 || arrowRow >= kCursorH) continue;
    for (int x = 0; x < kCursorW; ++x) {
      const int64_t px = static_cast<int64_t>(cx) + x;
      const int cell = CursorCell(x, static_cast<int>(arrowRow));
      if (px < 0 || px >= w || cell == 0) continue;
      std::memcpy(line + static_cast<size_t>(px) * 4, cell == 1 ? &outline : &face, 4);
    }
  }
}

void ComposeUnderArrow(const uint8_t* pixels, int w, int h, int cx, int cy, CanvasFrame& patch, int& x, int& y) {
  patch.Width = patch.Height = 0;
  patch.Rgba.clear();
  const int shownH = ShownHeight(w, h);
  const int left = std::max(cx, 0);
  const int right = static_cast<int>(std::min<int64_t>(int64_t(cx) + kCursorW, w));
  if (pixels == nullptr || shownH <= 0 || left >= right) return;
  x = left;
  y = -1;
  for (int line = 0; line < shownH; ++line) {
    const int row = FrameRowOfShownLine(line, h, shownH);
    if (row < cy || int64_t(row) >= int64_t(cy) + kCursorH) continue;
    if (y < 0) y = line;
    const uint8_t* src = pixels + static_cast<size_t>(row) * static_cast<size_t>(w);
    for (int px = left; px < right; ++px) {
      const uint32_t word = RgbaWord(kPalette[src[px] & 15]);
      const auto* bytes = reinterpret_cast<const uint8_t*>(&word);
      patch.Rgba.insert(patch.Rgba.end(), bytes, bytes + 4);
    }
    ++patch.Height;
  }
  patch.Width = patch.Height > 0 ? right - left : 0;
}
