// Showing the framebuffer: picture shape, scaling, pointer mapping, frames.
#include "platform/view.h"

#include <algorithm>
#include <cstring>

#include "platform/graph.h"

// The shape is 4:3 whatever the row count: frameH is checked but does not enter the result. Frames
// of 640 x 200 and 640 x 350 both give 480 lines. The division rounds down, so a width of 1 gives
// 0 lines.
int ShownHeight(int frameW, int frameH) {
  if (frameW <= 0 || frameH <= 0) return 0;
  return frameW * 3 / 4;
}

int FrameRowOfShownLine(int line, int frameH, int shownH) {
  if (frameH <= 0 || shownH <= 0) return 0;
  const int64_t row = (2 * static_cast<int64_t>(line) + 1) * frameH / (2 * static_cast<int64_t>(shownH));
  return static_cast<int>(std::clamp<int64_t>(row, 0, frameH - 1));
}

// The largest centred rectangle of the shown shape that fits the output. For 640 x 480 in 1920 x
// 1080 the height is the limit: H = 1080, W = 1080 * 640 / 480 = 1440, which leaves X = 240 on
// each side.
PictureRect FitPicture(int outputW, int outputH, int shownW, int shownH) {
  PictureRect r;
  if (outputW <= 0 || outputH <= 0 || shownW <= 0 || shownH <= 0) return r;
  // Compares the two aspect ratios by cross-multiplying, in 64 bits, so neither rounding nor
  // overflow can choose the wrong limiting side.
  if (static_cast<int64_t>(outputW) * shownH <= static_cast<int64_t>(outputH) * shownW) {
    r.W = outputW;
    r.H = static_cast<int>(static_cast<int64_t>(outputW) * shownH / shownW);
  } else {
    r.H = outputH;
    r.W = static_cast<int>(static_cast<int64_t>(outputH) * shownW / shownH);
  }
  // In a tiny output the derived side can round down to 0 (640 x 480 in 1 x 1 gives H = 0). At
  // least one pixel is kept, because the mappings divide by the picture size.
  r.W = std::max(r.W, 1);
  r.H = std::max(r.H, 1);
  r.X = (outputW - r.W) / 2;
  r.Y = (outputH - r.H) / 2;
  return r;
}

// Window and output sizes are kept apart because pointer positions come in window units while the
// picture is placed in drawable pixels, and the two can differ in scale.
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
  // Still doubled, like outPos2, so the picture's start is doubled too before it is subtracted.
  int64_t rel2 = outPos2 - 2 * static_cast<int64_t>(pictureStart);
  // Example: window 960, output 1920, picture 1440 wide from 240, frame 640. Unit 480 gives
  // outPos2 = 1922, rel2 = 1442 and 1442 * 640 / 2880 = 320. A position before the picture becomes
  // -1, which the clamp turns into pixel 0; one beyond it ends at the last pixel.
  int64_t f = rel2 < 0 ? -1 : rel2 * frameSize / (2 * static_cast<int64_t>(pictureSize));
  return static_cast<int>(std::clamp<int64_t>(f, 0, frameSize - 1));
}

}  // namespace

// The axes are mapped independently, so a pointer in the border beside the picture sticks to the
// nearest edge there while still following the other axis.
void WindowToFrame(const ViewGeometry& view, int wx, int wy, int& fx, int& fy) {
  fx = MapAxis(wx, view.WindowW, view.OutputW, view.Picture.X, view.Picture.W, view.FrameW);
  fy = MapAxis(wy, view.WindowH, view.OutputH, view.Picture.Y, view.Picture.H, view.FrameH);
}

// Doubling needs room in both directions: a 640 x 480 picture needs at least 1280 x 960 usable.
// The answer is 1 even where the picture does not fit once.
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

// Returns 0 for transparent, 1 for outline and 2 for face. Cells outside the arrow count as
// transparent, which also keeps the index within kArrow; rows come first there.
int CursorCell(int x, int y) {
  if (x < 0 || y < 0 || x >= kCursorW || y >= kCursorH) return 0;
  char c = kArrow[y][x];
  return c == '#' ? 1 : c == '.' ? 2 : 0;
}

void ComposeFrame(const uint8_t* pixels, int w, int h, bool cursor, int cx, int cy,
                  uint32_t* out) {
  if (w <= 0 || h <= 0) return;
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  // The mask keeps the palette index within 0 to 15 whatever the upper bits of the pixel byte
  // hold, and the OR makes the top byte FF.
  for (size_t i = 0; i < count; ++i) out[i] = 0xFF000000u | kPalette[pixels[i] & 15];
  if (!cursor) return;
  for (int y = 0; y < kCursorH; ++y) {
    // Added in 64 bits so that a pointer position near the limits of int cannot overflow before it
    // is clipped.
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

// The smallest rectangle holding every pixel that differs. Differences at (10, 5) and (20, 8) give
// X 10, Y 5, W 11, H 4. Both buffers must hold w * h bytes.
PictureRect ChangedRect(const uint8_t* now, const uint8_t* before, int w, int h) {
  PictureRect r;
  if (now == nullptr || before == nullptr || w <= 0 || h <= 0) return r;
  const size_t rowBytes = static_cast<size_t>(w);
  int top = -1, bottom = -1, left = w, right = -1;
  for (int y = 0; y < h; ++y) {
    const uint8_t* a = now + static_cast<size_t>(y) * rowBytes;
    const uint8_t* b = before + static_cast<size_t>(y) * rowBytes;
    if (std::memcmp(a, b, rowBytes) == 0) continue;
    if (top < 0) top = y;
    bottom = y;
    // These scans need no bounds check: memcmp has just found a difference in this row, so both
    // stop at or before it.
    int x0 = 0;
    while (a[x0] == b[x0]) ++x0;
    int x1 = w - 1;
    while (a[x1] == b[x1]) --x1;
    left = std::min(left, x0);
    right = std::max(right, x1);
  }
  if (top < 0) return r;
  return PictureRect{left, top, right - left + 1, bottom - top + 1};
}

// An empty rectangle must be left out rather than merged, or its position would stretch the
// result. Otherwise this is the bounding box: {10, 10, 5, 5} and {20, 12, 10, 10} give {10, 10,
// 20, 12}, including area that neither covers.
PictureRect UniteRects(const PictureRect& a, const PictureRect& b) {
  if (a.W <= 0 || a.H <= 0) return b;
  if (b.W <= 0 || b.H <= 0) return a;
  const int x0 = std::min(a.X, b.X), y0 = std::min(a.Y, b.Y);
  const int x1 = std::max(a.X + a.W, b.X + b.W), y1 = std::max(a.Y + a.H, b.Y + b.H);
  return PictureRect{x0, y0, x1 - x0, y1 - y0};
}

// The arrow's box clipped to the frame: at cx = -3 it starts at 0 and is kCursorW - 3 wide, if the
// frame is wide enough.
PictureRect CursorRect(int cx, int cy, int w, int h) {
  const int64_t x0 = std::max<int64_t>(cx, 0), y0 = std::max<int64_t>(cy, 0);
  const int64_t x1 = std::min<int64_t>(static_cast<int64_t>(cx) + kCursorW, w);
  const int64_t y1 = std::min<int64_t>(static_cast<int64_t>(cy) + kCursorH, h);
  if (x1 <= x0 || y1 <= y0) return PictureRect{};
  return PictureRect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                     static_cast<int>(y1 - y0)};
}

// out has the layout of the whole frame, and pixels outside r are left as they were. To move the
// arrow, both its old and its new place have to be composed.
void ComposeRect(const uint8_t* pixels, int w, int h, const PictureRect& r, bool cursor, int cx,
                 int cy, uint32_t* out, const uint32_t* colours) {
  if (pixels == nullptr || w <= 0 || h <= 0) return;
  const int x0 = std::clamp(r.X, 0, w), y0 = std::clamp(r.Y, 0, h);
  // The lower bound is x0, so a negative width gives an empty range instead of a reversed one.
  const int x1 = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(r.X) + r.W, x0, w));
  const int y1 = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(r.Y) + r.H, y0, h));
  for (int y = y0; y < y1; ++y) {
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(w);
    // A given table needs 16 entries, and its values are stored as they are, without the forced
    // top byte. The arrow keeps its black and white either way.
    if (colours != nullptr) {
      for (int x = x0; x < x1; ++x)
        out[row + static_cast<size_t>(x)] = colours[pixels[row + static_cast<size_t>(x)] & 15];
      continue;
    }
    for (int x = x0; x < x1; ++x)
      out[row + static_cast<size_t>(x)] =
          0xFF000000u | kPalette[pixels[row + static_cast<size_t>(x)] & 15];
  }
  if (!cursor) return;
  // Only where the arrow lies: the loops start at the hot spot, so x - cx
  // and y - cy stay small.
  for (int y = std::max(y0, cy);
       y < y1 && static_cast<int64_t>(y) < static_cast<int64_t>(cy) + kCursorH; ++y) {
    for (int x = std::max(x0, cx);
         x < x1 && static_cast<int64_t>(x) < static_cast<int64_t>(cx) + kCursorW; ++x) {
      const int cell = CursorCell(x - cx, y - cy);
      if (cell != 0)
        out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
            cell == 1 ? 0xFF000000u : 0xFFFFFFFFu;
    }
  }
}

namespace {

// p and q mixed, each of the four bytes alone: q's share is wq / total.
uint32_t Mix(uint32_t p, uint32_t q, uint32_t wq, uint32_t total) {
  if (p == q || wq == 0) return p;
  const uint32_t wp = total - wq;
  uint32_t mixed = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // Adding total / 2 rounds to the nearest value: 0 and 255 with a share of 1 in 3 give (255 +
    // 1) / 3 = 85. wq must not exceed total, or wp would wrap around.
    const uint32_t c = (((p >> shift) & 0xFF) * wp + ((q >> shift) & 0xFF) * wq + total / 2) / total;
    mixed |= c << shift;
  }
  return mixed;
}

}  // namespace

void LinesShowingRows(int y, int count, int rows, int lines, int& first, int& lineCount) {
  first = lineCount = 0;
  if (rows <= 0 || lines <= 0 || count <= 0) return;
  const int64_t from = std::clamp<int64_t>(y, 0, rows);
  const int64_t to = std::clamp<int64_t>(static_cast<int64_t>(y) + count, from, rows);
  // Line L covers rows [L * rows / lines, (L + 1) * rows / lines).
  const int64_t a = from * lines / rows;
  const int64_t b = (to * lines + rows - 1) / rows;
  first = static_cast<int>(a);
  lineCount = static_cast<int>(b - a);
}

void SmoothRows(const uint32_t* src, int w, int rows, uint32_t* dst, int lines, int x, int width,
                int first, int lineCount) {
  // With at least as many lines as rows, a line is no taller than a row and touches two at most,
  // which is all that the mixing below handles.
  if (src == nullptr || dst == nullptr || w <= 0 || rows <= 0 || lines < rows) return;
  const int x0 = std::clamp(x, 0, w);
  const int x1 = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(x) + width, x0, w));
  const int l0 = std::clamp(first, 0, lines);
  const int l1 =
      static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(first) + lineCount, l0, lines));
  for (int line = l0; line < l1; ++line) {
    // In units of 1/lines of a row: the line spans [start, start + rows).
    const int64_t start = static_cast<int64_t>(line) * rows;
    const int64_t a = start / lines, b = (start + rows - 1) / lines;
    const uint32_t* upper = src + static_cast<size_t>(a) * static_cast<size_t>(w);
    const uint32_t* lower = src + static_cast<size_t>(b) * static_cast<size_t>(w);
    uint32_t* out = dst + static_cast<size_t>(line) * static_cast<size_t>(w);
    const uint32_t wb = static_cast<uint32_t>(a == b ? 0 : start + rows - b * lines);
    for (int i = x0; i < x1; ++i) {
      out[i] = Mix(upper[i], lower[i], wb, static_cast<uint32_t>(rows));
    }
  }
}

namespace {

// The source index at the middle of window pixel i of `size` showing `count` sources.
int SourceAt(int64_t i, int count, int size) {
  return static_cast<int>(
      std::min<int64_t>((2 * i + 1) * count / (2 * static_cast<int64_t>(size)), count - 1));
}

}  // namespace

namespace {

// What window column i of `size` columns shows of `count` source columns
// (size >= count): the source column First, mixed with the next one by
// Next / count (the share of the window column that lies in it).
struct ColumnMix {
  int First = 0;
  uint32_t Next = 0;
};

// With 640 source columns on 1440, column 2 starts at 1280 and reaches past 1440, so First = 0 and
// Next = 1280 + 640 - 1440 = 480, three quarters of column 1. Column 1 ends at 1280, within source
// column 0, so its Next is 0.
ColumnMix MixAt(int64_t i, int count, int size) {
  const int64_t start = i * count;  // in units of 1/size of a source column
  const int64_t a = start / size, b = (start + count - 1) / size;
  if (a == b) return ColumnMix{static_cast<int>(a), 0};
  return ColumnMix{static_cast<int>(a), static_cast<uint32_t>(start + count - b * size)};
}

}  // namespace

// picture and area are in the coordinates of out, and pitch counts pixels, not bytes. Clipping is
// against these two rectangles alone, so their overlap must lie inside out. Vertically a source
// line is picked, not mixed.
void ScaleArea(const uint32_t* src, int w, int n, const PictureRect& picture,
               const PictureRect& area, uint32_t* out, int pitch) {
  if (src == nullptr || out == nullptr || w <= 0 || n <= 0 || picture.W <= 0 || picture.H <= 0)
    return;
  const int64_t x0 = std::max<int64_t>(area.X, picture.X),
                y0 = std::max<int64_t>(area.Y, picture.Y);
  const int64_t x1 = std::min<int64_t>(static_cast<int64_t>(area.X) + area.W,
                                       static_cast<int64_t>(picture.X) + picture.W);
  const int64_t y1 = std::min<int64_t>(static_cast<int64_t>(area.Y) + area.H,
                                       static_cast<int64_t>(picture.Y) + picture.H);
  if (x1 <= x0 || y1 <= y0) return;
  // Wider than the source, each window column is the average of the
  // (one or two) columns it covers; narrower, the column at its middle.
  const bool mixed = picture.W > w;
  // The column mapping is the same for each row, so it is worked out once.
  std::vector<ColumnMix> column(static_cast<size_t>(x1 - x0));
  for (int64_t x = x0; x < x1; ++x)
    column[static_cast<size_t>(x - x0)] = mixed ? MixAt(x - picture.X, w, picture.W)
                                                : ColumnMix{SourceAt(x - picture.X, w, picture.W), 0};
  const uint32_t total = static_cast<uint32_t>(w);
  int lastLine = -1;
  const uint32_t* lastOut = nullptr;
  for (int64_t y = y0; y < y1; ++y) {
    const int line = SourceAt(y - picture.Y, n, picture.H);
    uint32_t* row =
        out + static_cast<size_t>(y) * static_cast<size_t>(pitch) + static_cast<size_t>(x0);
    // SourceAt never falls as y grows, so rows showing the same line are neighbours and
    // remembering one finished row is enough.
    if (line == lastLine) {  // a line repeated: copy the one above
      std::memcpy(row, lastOut, column.size() * sizeof(uint32_t));
      continue;
    }
    const uint32_t* in = src + static_cast<size_t>(line) * static_cast<size_t>(w);
    for (size_t i = 0; i < column.size(); ++i) {
      const ColumnMix c = column[i];
      // The next column is read only when Next is not 0, which MixAt gives only if the window
      // column reaches into it, so the read stays within the row.
      row[i] = c.Next == 0 ? in[c.First] : Mix(in[c.First], in[c.First + 1], c.Next, total);
    }
    lastLine = line;
    lastOut = row;
  }
}

// The window pixels that a change in the source can affect, rounded outwards so that mixed edge
// columns are redrawn too. With 640 columns on 1440 and picture.X = 240, source column 1 gives x0
// = 2 and x1 = 3519 / 640 = 5: three pixels from 242.
PictureRect ShownArea(const PictureRect& r, int w, int n, const PictureRect& picture) {
  if (w <= 0 || n <= 0 || r.W <= 0 || r.H <= 0 || picture.W <= 0 || picture.H <= 0)
    return PictureRect{};
  const auto from = [](int64_t s, int count, int size) { return s * size / count; };
  const auto to = [](int64_t s, int count, int size) { return (s * size + count - 1) / count; };
  const int64_t x0 = std::clamp<int64_t>(from(r.X, w, picture.W), 0, picture.W);
  const int64_t x1 =
      std::clamp<int64_t>(to(static_cast<int64_t>(r.X) + r.W, w, picture.W), x0, picture.W);
  const int64_t y0 = std::clamp<int64_t>(from(r.Y, n, picture.H), 0, picture.H);
  const int64_t y1 =
      std::clamp<int64_t>(to(static_cast<int64_t>(r.Y) + r.H, n, picture.H), y0, picture.H);
  return PictureRect{static_cast<int>(picture.X + x0), static_cast<int>(picture.Y + y0),
                     static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

// Rows are repeated or skipped to reach the 4:3 height, without mixing or pointer, and the palette
// values are stored without a forced top byte. Missing pixels or a shown height of 0 give an empty
// vector.
std::vector<uint32_t> ShownPicture(const uint8_t* pixels, int w, int h) {
  const int shownH = ShownHeight(w, h);
  if (pixels == nullptr || shownH <= 0) return {};
  std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(shownH));
  for (int y = 0; y < shownH; ++y) {
    const uint8_t* src = pixels + static_cast<size_t>(FrameRowOfShownLine(y, h, shownH)) * static_cast<size_t>(w);
    uint32_t* dst = out.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = 0; x < w; ++x) dst[x] = kPalette[src[x] & 15];
  }
  return out;
}
