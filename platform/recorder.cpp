// The drawing recorder: each drawing call kept as a shape of the page it drew on.
#include "platform/recorder.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core.h"
#include "platform/graph.h"
#include "platform/recording.h"

RecorderSwitch Recorder;
RecorderRecord Recording;

namespace {

// A page with more shapes than this is taken as its pixels (one Runs
// shape) and goes on from there, so a long session keeps its record small.
constexpr size_t kMaxShapes = 100000;

struct Run {
  int X, Y, W;
  uint8_t Colour;
};

// Runs sorted by row, then column, none overlapping, into rectangles.
std::vector<PixelRect> MergeRuns(const std::vector<Run>& runs) {
  std::vector<PixelRect> rects;
  std::vector<size_t> open, next;  // rectangles ending on the row before, by column
  int row = -1;
  size_t o = 0;
  for (const Run& r : runs) {
    if (r.Y != row) {
      if (r.Y == row + 1) open.swap(next); else open.clear();
      next.clear();
      row = r.Y;
      o = 0;
    }
    while (o < open.size() && rects[open[o]].X < r.X) ++o;
    if (o < open.size()) {
      PixelRect& above = rects[open[o]];
      if (above.X == r.X && above.W == r.W && above.Colour == r.Colour) {
        ++above.H;
        next.push_back(open[o]);
        ++o;
        continue;
      }
    }
    next.push_back(rects.size());
    rects.push_back(PixelRect{r.X, r.Y, r.W, 1, r.Colour});
  }
  return rects;
}

void Bounds(RecordedShape& s, int64_t left, int64_t top, int64_t right, int64_t bottom) {
  s.Left = static_cast<int>(std::clamp<int64_t>(left, 0, Recording.Width));
  s.Top = static_cast<int>(std::clamp<int64_t>(top, 0, Recording.Height));
  s.Right = static_cast<int>(std::clamp<int64_t>(right, -1, Recording.Width - 1));
  s.Bottom = static_cast<int>(std::clamp<int64_t>(bottom, -1, Recording.Height - 1));
}

bool OnScreen(const RecordedShape& s) { return s.Left <= s.Right && s.Top <= s.Bottom; }

bool CoversPage(const RecordedShape& s) {
  return s.Left == 0 && s.Top == 0 && s.Right == Recording.Width - 1 && s.Bottom == Recording.Height - 1;
}

RecordedPage* ActivePage() {
  if (!Recorder.On || !Graph.Open || Graph.ActivePage < 0 || Graph.ActivePage >= 4) return nullptr;
  RecordedPage& page = Recording.Pages[Graph.ActivePage];
  return page.Started ? &page : nullptr;
}

// The page's pixels of a rectangle as one Runs shape.
RecordedShape AreaShape(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  RecordedShape s;
  s.What = RecordedShape::Runs;
  Bounds(s, left, top, right, bottom);
  if (OnScreen(s))
    s.Rects = PixelsToRects(Graph.Page[Graph.ActivePage].data(), Graph.Width, s.Left, s.Top, s.Right, s.Bottom);
  return s;
}

void Add(RecordedPage& page, RecordedShape&& s);

// The page's shapes and pixels forgotten.
void Forget(RecordedPage& page) {
  page.Shapes.clear();
  page.Pending.clear();
  page.Saved.clear();
  ++page.Era;
}

// A page grown too long becomes its pixels.
void Compact(RecordedPage& page) {
  Forget(page);
  Add(page, AreaShape(0, 0, Recording.Width - 1, Recording.Height - 1));
}

// Adds a shape above the page's others (and its pending pixels); one that
// covers the whole page with one colour, or with its pixels, hides
// everything before it.
void Add(RecordedPage& page, RecordedShape&& s) {
  if (!OnScreen(s)) return;
  if (CoversPage(s) && (s.What == RecordedShape::Fill || s.What == RecordedShape::Runs)) {
    Forget(page);
  } else {
    FlushPendingPixels(page);
  }
  page.Shapes.push_back(std::move(s));
  if (page.Shapes.size() > kMaxShapes) Compact(page);
}

// The saved pixels of an image buffer, digested.
uint64_t ImageDigest(const uint8_t* image, int& w, int& h) {
  w = image[0] | image[1] << 8;
  h = image[2] | image[3] << 8;
  uint64_t digest = 14695981039346656037ull;  // FNV-1a
  for (size_t i = 0; i < size_t(w) * size_t(h); ++i) digest = (digest ^ (image[4 + i] & 15)) * 1099511628211ull;
  return digest;
}

// Saved areas the record keeps at most; older ones are forgotten.
constexpr size_t kMaxSavedAreas = 32;

}  // namespace

std::vector<PixelRect> PixelsToRects(const uint8_t* page, int w, int left, int top, int right, int bottom) {
  std::vector<Run> runs;
  for (int y = top; y <= bottom; ++y) {
    const uint8_t* row = page + size_t(y) * size_t(w);
    for (int x = left; x <= right;) {
      int end = x + 1;
      while (end <= right && row[end] == row[x]) ++end;
      runs.push_back(Run{x, y, end - x, row[x]});
      x = end;
    }
  }
  return MergeRuns(runs);
}

void FlushPendingPixels(RecordedPage& page) {
  if (page.Pending.empty()) return;
  std::vector<uint32_t>& p = page.Pending;
  // The last colour drawn on each pixel counts.
  std::stable_sort(p.begin(), p.end(), [](uint32_t a, uint32_t b) { return (a >> 4) < (b >> 4); });
  std::vector<Run> runs;
  const uint32_t w = uint32_t(std::max(Recording.Width, 1));
  int64_t left = INT64_MAX, top = INT64_MAX, right = -1, bottom = -1;
  for (size_t i = 0; i < p.size(); ++i) {
    if (i + 1 < p.size() && (p[i + 1] >> 4) == (p[i] >> 4)) continue;
    const uint32_t at = p[i] >> 4;
    const int x = int(at % w), y = int(at / w);
    const auto colour = static_cast<uint8_t>(p[i] & 15);
    if (!runs.empty() && runs.back().Y == y && runs.back().X + runs.back().W == x && runs.back().Colour == colour)
      ++runs.back().W;
    else
      runs.push_back(Run{x, y, 1, colour});
    left = std::min<int64_t>(left, x);
    right = std::max<int64_t>(right, x);
    top = std::min<int64_t>(top, y);
    bottom = std::max<int64_t>(bottom, y);
  }
  p.clear();
  RecordedShape s;
  s.What = RecordedShape::Runs;
  Bounds(s, left, top, right, bottom);
  s.Rects = MergeRuns(runs);
  page.Shapes.push_back(std::move(s));
}

void ResetRecorder() {
  Recorder = RecorderSwitch{};
  Recording = RecorderRecord{};
}

void StartRecording() {
  Recording = RecorderRecord{};
  Recorder.On = true;
  if (!Graph.Open) return;
  // Pages drawn before the start are taken as they stand.
  Recording.Width = Graph.Width;
  Recording.Height = Graph.Height;
  const int active = Graph.ActivePage;
  for (int p = 0; p < Graph.Pages && p < 4; ++p) {
    Graph.ActivePage = p;
    Recording.Pages[p].Started = true;
    Add(Recording.Pages[p], AreaShape(0, 0, Graph.Width - 1, Graph.Height - 1));
  }
  Graph.ActivePage = active;
}

void StopRecording() { Recorder.On = false; }

bool RecordingDrawing() { return Recorder.On; }

void RecordNewMode() {
  if (!Recorder.On) return;
  Recording = RecorderRecord{};
  Recording.Width = Graph.Width;
  Recording.Height = Graph.Height;
  for (int p = 0; p < Graph.Pages && p < 4; ++p) {
    RecordedPage& page = Recording.Pages[p];
    page.Started = true;
    RecordedShape s;
    s.What = RecordedShape::Fill;
    s.Colour = 0;
    Bounds(s, 0, 0, Graph.Width - 1, Graph.Height - 1);
    Add(page, std::move(s));
  }
}

void RecordClearedPage() {
  if (RecordedPage* page = ActivePage()) {
    RecordedShape s;
    s.What = RecordedShape::Fill;
    s.Colour = 0;
    Bounds(s, 0, 0, Graph.Width - 1, Graph.Height - 1);
    Add(*page, std::move(s));
  }
}

void RecordLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour, uint16_t mask, int thickness) {
  RecordedPage* page = ActivePage();
  if (page == nullptr || mask == 0) return;
  RecordedShape s;
  s.What = RecordedShape::Band;
  s.Colour = static_cast<uint8_t>(colour & 15);
  s.Mask = mask;
  s.Thickness = static_cast<uint8_t>(thickness == ThickWidth ? 3 : 1);
  s.X1 = x1;
  s.Y1 = y1;
  s.X2 = x2;
  s.Y2 = y2;
  const int64_t reach = s.Thickness / 2;
  Bounds(s, std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2) + reach,
         std::max(y1, y2) + reach);
  Add(*page, std::move(s));
}

void RecordBar(int64_t left, int64_t top, int64_t right, int64_t bottom, int colour) {
  RecordedPage* page = ActivePage();
  if (page == nullptr) return;
  RecordedShape s;
  s.What = RecordedShape::Fill;
  s.Colour = static_cast<uint8_t>(colour & 15);
  Bounds(s, left, top, right, bottom);
  Add(*page, std::move(s));
}

void RecordPixel(int x, int y, int colour) {
  RecordedPage* page = ActivePage();
  if (page == nullptr || x < 0 || y < 0 || x >= Recording.Width || y >= Recording.Height) return;
  const uint32_t at = uint32_t(y) * uint32_t(Recording.Width) + uint32_t(x);
  page->Pending.push_back(at << 4 | uint32_t(colour & 15));
  // A picture that draws the same pixels again and again (a turning 3D
  // preview) keeps one entry a pixel.
  const size_t size = size_t(Recording.Width) * size_t(Recording.Height);
  if (page->Pending.size() > 2 * size + 1024) {
    std::vector<uint32_t>& p = page->Pending;
    std::stable_sort(p.begin(), p.end(), [](uint32_t a, uint32_t b) { return (a >> 4) < (b >> 4); });
    size_t kept = 0;
    for (size_t i = 0; i < p.size(); ++i)
      if (i + 1 == p.size() || (p[i + 1] >> 4) != (p[i] >> 4)) p[kept++] = p[i];
    p.resize(kept);
  }
}

void RecordArc(int64_t x, int64_t y, int64_t rx, int64_t ry, const ArcRange& arc, int colour) {
  RecordedPage* page = ActivePage();
  if (page == nullptr || rx < 0 || ry < 0) return;
  // Beyond this reach a ring is kept as the pixels it drew on the page.
  constexpr int64_t kFar = 1 << 20;
  if (std::max({std::llabs(x), std::llabs(y)}) + std::max(rx, ry) > kFar) {
    Add(*page, AreaShape(x - rx - 1, y - ry - 1, x + rx + 1, y + ry + 1));
    return;
  }
  RecordedShape s;
  s.What = RecordedShape::Ring;
  s.Colour = static_cast<uint8_t>(colour & 15);
  s.X1 = x;
  s.Y1 = y;
  s.X2 = rx;
  s.Y2 = ry;
  s.Full = arc.Full;
  s.Start = arc.Start;
  s.Span = arc.Span;
  s.Slack = arc.Slack;
  Bounds(s, x - rx - 1, y - ry - 1, x + rx + 1, y + ry + 1);
  Add(*page, std::move(s));
}

void RecordBitmapText(int64_t x, int64_t y, int size, int colour, const std::string& text) {
  RecordedPage* page = ActivePage();
  if (page == nullptr || text.empty()) return;
  RecordedShape s;
  s.What = RecordedShape::Glyphs;
  s.Colour = static_cast<uint8_t>(colour & 15);
  s.Size = static_cast<uint8_t>(size);
  s.X1 = x;
  s.Y1 = y;
  const int64_t cell = 8 * int64_t(size);
  // Only the bytes that may reach the screen are kept.
  const int64_t first = x >= 0 ? 0 : std::min<int64_t>(int64_t(text.size()), (-x) / cell);
  const int64_t fit = std::max<int64_t>(0, (Recording.Width - x + cell - 1) / cell);
  const int64_t last = std::min<int64_t>(int64_t(text.size()), fit);
  if (first >= last) return;
  s.X1 = x + first * cell;
  s.Text = text.substr(size_t(first), size_t(last - first));
  Bounds(s, s.X1, y, s.X1 + int64_t(s.Text.size()) * cell - 1, y + cell - 1);
  Add(*page, std::move(s));
}

void RecordArea(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  if (RecordedPage* page = ActivePage()) Add(*page, AreaShape(left, top, right, bottom));
}

void RecordSavedArea(int left, int top, const void* bitmap) {
  RecordedPage* page = ActivePage();
  if (page == nullptr) return;
  FlushPendingPixels(*page);
  SavedAreaMark mark;
  mark.Left = left;
  mark.Top = top;
  mark.Digest = ImageDigest(static_cast<const uint8_t*>(bitmap), mark.Width, mark.Height);
  mark.Shapes = page->Shapes.size();
  mark.Era = page->Era;
  if (page->Saved.size() == kMaxSavedAreas) page->Saved.erase(page->Saved.begin());
  page->Saved.push_back(mark);
}

bool RecordRestoredArea(int x, int y, const void* bitmap) {
  RecordedPage* page = ActivePage();
  if (page == nullptr) return false;
  int w = 0, h = 0;
  const uint64_t digest = ImageDigest(static_cast<const uint8_t*>(bitmap), w, h);
  const int64_t right = int64_t(x) + w - 1, bottom = int64_t(y) + h - 1;
  for (size_t k = page->Saved.size(); k-- > 0;) {
    const SavedAreaMark& mark = page->Saved[k];
    if (mark.Era != page->Era || mark.Shapes > page->Shapes.size()) continue;
    if (mark.Left != x || mark.Top != y || mark.Width != w || mark.Height != h || mark.Digest != digest) continue;
    // Everything drawn since lies inside the area the buffer covers again.
    bool inside = true;
    for (size_t i = mark.Shapes; i < page->Shapes.size() && inside; ++i) {
      const RecordedShape& s = page->Shapes[i];
      inside = s.Left >= x && s.Top >= y && s.Right <= right && s.Bottom <= bottom;
    }
    for (size_t i = 0; i < page->Pending.size() && inside; ++i) {
      const uint32_t at = page->Pending[i] >> 4;
      const int64_t px = at % uint32_t(Recording.Width), py = at / uint32_t(Recording.Width);
      inside = px >= x && py >= y && px <= right && py <= bottom;
    }
    if (!inside) continue;
    page->Shapes.resize(mark.Shapes);
    page->Pending.clear();
    page->Saved.resize(k);
    return true;
  }
  return false;
}
