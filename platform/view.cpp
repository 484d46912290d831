// Showing the framebuffer: picture shape, scaling, pointer mapping, frames.
#include "platform/view.h"

#include <algorithm>

#include "platform/graph.h"

int ShownHeight(int frameW, int frameH) {
  if (frameW <= 0 || frameH <= 0) return 0;
  return frameW * 3 / 4;
}

PictureRect FitPicture(int outputW, int outputH, int shownW, int shownH) {
  PictureRect r;
  if (outputW <= 0 || outputH <= 0 || shownW <= 0 || shownH <= 0) return r;
  int scale = std::min(outputW / shownW, outputH / shownH);
  if (scale >= 1) {
    r.W = shownW * scale;
    r.H = shownH * scale;
  } else if (static_cast<int64_t>(outputW) * shownH <= static_cast<int64_t>(outputH) * shownW) {
    r.W = outputW;
    r.H = static_cast<int>(static_cast<int64_t>(outputW) * shownH / shownW);
  } else {
    r.H = outputH;
    r.W = static_cast<int>(static_cast<int64_t>(outputH) * shownW / shownH);
  }
  r.W = std::max(r.W, 1);
  r.H = std::max(r.H, 1);
  r.X = (outputW - r.W) / 2;
  r.Y = (outputH - r.H) / 2;
  return r;
}

ViewGeometry MakeGeometry(int windowW, int windowH, int outputW, int outputH, int frameW,
                          int frameH) {
  ViewGeometry g;
  g.WindowW = windowW;
  g.WindowH = windowH;
  g.OutputW = outputW;
  g.OutputH = outputH;
  g.FrameW = frameW;
  g.FrameH = frameH;
  g.Picture = FitPicture(outputW, outputH, frameW, ShownHeight(frameW, frameH));
  return g;
}

namespace {

// Maps one axis: window units -> drawable pixels -> framebuffer pixels.
int MapAxis(int w, int windowSize, int outputSize, int pictureStart, int pictureSize,
            int frameSize) {
  if (frameSize <= 0) return 0;
  if (windowSize <= 0 || outputSize <= 0 || pictureSize <= 0) return 0;
  // Sample at the centre of the window unit so that rounding is symmetric.
  int64_t outPos2 = (2 * static_cast<int64_t>(w) + 1) * outputSize / windowSize;  // twice the drawable position
  int64_t rel2 = outPos2 - 2 * static_cast<int64_t>(pictureStart);
  int64_t f = rel2 < 0 ? -1 : rel2 * frameSize / (2 * static_cast<int64_t>(pictureSize));
  return static_cast<int>(std::clamp<int64_t>(f, 0, frameSize - 1));
}

}  // namespace

void WindowToFrame(const ViewGeometry& view, int wx, int wy, int& fx, int& fy) {
  fx = MapAxis(wx, view.WindowW, view.OutputW, view.Picture.X, view.Picture.W, view.FrameW);
  fy = MapAxis(wy, view.WindowH, view.OutputH, view.Picture.Y, view.Picture.H, view.FrameH);
}

int OpeningScale(int usableW, int usableH, int shownW, int shownH) {
  if (shownW > 0 && shownH > 0 && usableW >= 2 * shownW && usableH >= 2 * shownH) return 2;
  return 1;
}

namespace {

// The arrow, drawn by hand: '#' outline, '.' face.
const char* const kArrow[kCursorH] = {
    "#          ",  //
    "##         ",  //
    "#.#        ",  //
    "#..#       ",  //
    "#...#      ",  //
    "#....#     ",  //
    "#.....#    ",  //
    "#......#   ",  //
    "#.......#  ",  //
    "#........# ",  //
    "#.....#####",  //
    "#..#..#    ",  //
    "#.# #..#   ",  //
    "##  #..#   ",  //
    "#    #..#  ",  //
    "     #..#  ",  //
    "      ##   ",  //
};

}  // namespace

int CursorCell(int x, int y) {
  if (x < 0 || y < 0 || x >= kCursorW || y >= kCursorH) return 0;
  char c = kArrow[y][x];
  return c == '#' ? 1 : c == '.' ? 2 : 0;
}

void ComposeFrame(const uint8_t* pixels, int w, int h, bool cursor, int cx, int cy,
                  uint32_t* out) {
  if (w <= 0 || h <= 0) return;
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  for (size_t i = 0; i < count; ++i) out[i] = 0xFF000000u | kPalette[pixels[i] & 15];
  if (!cursor) return;
  for (int y = 0; y < kCursorH; ++y) {
    const int64_t py = static_cast<int64_t>(cy) + y;
    if (py < 0 || py >= h) continue;
    for (int x = 0; x < kCursorW; ++x) {
      const int64_t px = static_cast<int64_t>(cx) + x;
      if (px < 0 || px >= w) continue;
      const int cell = CursorCell(x, y);
      if (cell == 0) continue;
      out[py * w + px] = cell == 1 ? 0xFF000000u : 0xFFFFFFFFu;
    }
  }
}

std::vector<uint32_t> ShownPicture(const uint8_t* pixels, int w, int h) {
  const int shownH = ShownHeight(w, h);
  if (pixels == nullptr || shownH <= 0) return {};
  std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(shownH));
  for (int y = 0; y < shownH; ++y) {
    const int64_t row = (2 * static_cast<int64_t>(y) + 1) * h / (2 * static_cast<int64_t>(shownH));
    const uint8_t* src = pixels + static_cast<size_t>(row) * static_cast<size_t>(w);
    uint32_t* dst = out.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = 0; x < w; ++x) dst[x] = kPalette[src[x] & 15];
  }
  return out;
}
