// Image buffers: a 4-byte header (width and height, 16 bits each, low
// byte first) followed by one byte per pixel, row by row.
#include <algorithm>
#include <cstring>

#include "platform/core.h"
#include "platform/graph.h"

namespace {

constexpr int64_t kMaxSide = 65535;

// Width and height of the rectangle, or false when a side does not fit
// the header.
bool ImageSides(int x1, int y1, int x2, int y2, int64_t& w, int64_t& h) {
  // Widened before subtracting, since -2000000000 to 2000000000 overflows an int. Both ends count:
  // 10 and 3 give 8.
  w = std::llabs(int64_t(x2) - x1) + 1;
  h = std::llabs(int64_t(y2) - y1) + 1;
  return w <= kMaxSide && h <= kMaxSide;
}

}  // namespace

unsigned ImageSize(int x1, int y1, int x2, int y2) {
  int64_t w, h;
  if (!ImageSides(x1, y1, x2, y2, w, h)) return 0;
  // The largest picture, 65535 x 65535, needs 4294836229 bytes, which still fits in 32 bits.
  return static_cast<unsigned>(4 + w * h);
}

void GetImage(int x1, int y1, int x2, int y2, void* bitmap) {
  int64_t w, h;
  if (!bitmap || !ImageSides(x1, y1, x2, y2, w, h)) return;
  int64_t left = std::min(x1, x2), top = std::min(y1, y2);
  auto* out = static_cast<uint8_t*>(bitmap);
  out[0] = uint8_t(w & 0xFF);
  out[1] = uint8_t(w >> 8);
  out[2] = uint8_t(h & 0xFF);
  out[3] = uint8_t(h >> 8);
  uint8_t* pixels = out + 4;
  std::memset(pixels, 0, size_t(w * h));
  if (!Graph.Open) return;
  const uint8_t* page = Graph.Page[Graph.ActivePage].data();
  int64_t xa = std::max<int64_t>(left, 0), xb = std::min<int64_t>(left + w - 1, Graph.Width - 1);
  int64_t ya = std::max<int64_t>(top, 0), yb = std::min<int64_t>(top + h - 1, Graph.Height - 1);
  if (xa > xb) return;
  for (int64_t y = ya; y <= yb; ++y)
    std::memcpy(pixels + (y - top) * w + (xa - left), page + y * Graph.Width + xa, size_t(xb - xa + 1));
  if (Recorder.On) [[unlikely]] RecordSavedArea(static_cast<int>(left), static_cast<int>(top), bitmap);
}

namespace {

// The buffer's pixels combined into the active page; false when none of
// them falls on it, else the rectangle they covered.
[[gnu::always_inline]] inline bool PutPixels(int x, int y, const uint8_t* in, int op, int64_t& xa, int64_t& ya, int64_t& xb,
                                             int64_t& yb) {
  int64_t w = in[0] | (in[1] << 8), h = in[2] | (in[3] << 8);
  const uint8_t* pixels = in + 4;
  NoteAreaCovered(x, y, int64_t(x) + w - 1, int64_t(y) + h - 1);
  uint8_t* page = ActivePixels();
  xa = std::max<int64_t>(x, 0), xb = std::min<int64_t>(int64_t(x) + w - 1, Graph.Width - 1);
  ya = std::max<int64_t>(y, 0), yb = std::min<int64_t>(int64_t(y) + h - 1, Graph.Height - 1);
  if (xa > xb) return false;
  for (int64_t row = ya; row <= yb; ++row) {
    const uint8_t* src = pixels + (row - y) * w + (xa - x);
    uint8_t* dst = page + row * Graph.Width + xa;
    for (int64_t i = 0; i <= xb - xa; ++i) {
      uint8_t p = src[i] & 15;
      switch (op) {
        case XORPut: dst[i] ^= p; break;
        case OrPut: dst[i] |= p; break;
        case AndPut: dst[i] &= p; break;
        case NotPut: dst[i] = p ^ 15; break;
        default: dst[i] = p; break;
      }
    }
  }
  return ya <= yb;
}

}  // namespace

void PutImage(int x, int y, const void* bitmap, int op) {
  if (!bitmap || !Graph.Open) return;
  NoteDrawing();
  const auto* in = static_cast<const uint8_t*>(bitmap);
  int64_t xa = 0, ya = 0, xb = 0, yb = 0;
  if (Recorder.On) [[unlikely]] {
    // A dialog's restored area takes the record back to where it was saved.
    const bool restored = op == NormalPut && RecordRestoredArea(x, y, bitmap);
    if (PutPixels(x, y, in, op, xa, ya, xb, yb) && !restored) RecordArea(xa, ya, xb, yb);
    return;
  }
  PutPixels(x, y, in, op, xa, ya, xb, yb);
}
