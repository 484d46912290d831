// The drawing recorder: each drawing call kept as a shape of the page it drew on.
#include "platform/recorder.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core.h"
#include "platform/graph.h"
#include "platform/recording.h"

// Turns drawing calls into a list of shapes for each page, in the order they were drawn, held in
// Recording. A drawing call finds its page through ActivePage, builds a shape whose bounds are
// clipped to the page, and hands it to Add. Single pixels wait in a buffer of the page instead,
// and Add turns them into a shape before anything is laid on top. A shape that covers the page
// empties the list, while restoring a saved area can cut the list back to where it stood at the
// save. Pages take shapes only once StartRecording or RecordNewMode has set the record's size and
// marked them started.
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
  // Both hold indices into rects, not pointers, because rects moves its elements when it grows.
  std::vector<size_t> open, next;  // rectangles ending on the row before, by column
  int row = -1;
  size_t o = 0;
  for (const Run& r : runs) {
    if (r.Y != row) {
      // Only the very next row can lengthen a rectangle; a skipped row closes them all.
      if (r.Y == row + 1) open.swap(next); else open.clear();
      next.clear();
      row = r.Y;
      o = 0;
    }
    while (o < open.size() && rects[open[o]].X < r.X) ++o;
    // Both rows are sorted by column, so o only moves forward. A run of 3 pixels at column 2 below
    // an equal run of the same colour makes one rectangle of height 2; a run of 4 there starts a
    // new one.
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

// Clamps in 64 bits before narrowing, so far coordinates cannot overflow. The limits differ on
// purpose: on a page 640 wide, 700..710 becomes 640..639 and -10..-5 becomes 0..-1, both empty,
// which is how OnScreen knows a shape that misses the page.
void Bounds(RecordedShape& s, int64_t left, int64_t top, int64_t right, int64_t bottom) {
  s.Left = static_cast<int>(std::clamp<int64_t>(left, 0, Recording.Width));
  s.Top = static_cast<int>(std::clamp<int64_t>(top, 0, Recording.Height));
  s.Right = static_cast<int>(std::clamp<int64_t>(right, -1, Recording.Width - 1));
  s.Bottom = static_cast<int>(std::clamp<int64_t>(bottom, -1, Recording.Height - 1));
}

bool OnScreen(const RecordedShape& s) { return s.Left <= s.Right && s.Top <= s.Bottom; }

// Compares bounds only. A Band or Ring can have the page's bounds and still leave gaps, so Add
// also looks at the kind.
bool CoversPage(const RecordedShape& s) {
  return s.Left == 0 && s.Top == 0 && s.Right == Recording.Width - 1 && s.Bottom == Recording.Height - 1;
}

// Null means there is nothing to record on: recording off, no graphics mode, a page number outside
// the four kept, or a page not started.
RecordedPage* ActivePage() {
  if (!Recorder.On || !Graph.Open || Graph.ActivePage < 0 || Graph.ActivePage >= 4) return nullptr;
  RecordedPage& page = Recording.Pages[Graph.ActivePage];
  return page.Started ? &page : nullptr;
}

// Clears only the rectangle in use and keeps the buffer for the next pixels. The limits go back to
// values that the min and max in RecordPixel replace at once.
void ForgetPending(RecordedPage& page) {
  if (!page.HasPending()) return;
  const size_t w = size_t(Recording.Width);
  for (int y = page.PendingTop; y <= page.PendingBottom; ++y)
    std::fill_n(page.Pending.data() + size_t(y) * w + size_t(page.PendingLeft),
                size_t(page.PendingRight - page.PendingLeft + 1), uint8_t{0});
  page.PendingLeft = page.PendingTop = INT32_MAX;
  page.PendingRight = page.PendingBottom = -1;
}

// The page's pixels of a rectangle as one Runs shape.
RecordedShape AreaShape(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  // Reads the framebuffer of Graph.ActivePage as it is now, so the drawing to be kept must already
  // be there.
  RecordedShape s;
  s.What = RecordedShape::Runs;
  Bounds(s, left, top, right, bottom);
  if (OnScreen(s))
    s.Rects = PixelsToRects(Graph.Page[Graph.ActivePage].data(), Graph.Width, s.Left, s.Top, s.Right, s.Bottom);
  return s;
}

// Declared ahead because Compact and Add call each other.
void Add(RecordedPage& page, RecordedShape&& s);

// The page's shapes and pixels forgotten.
void Forget(RecordedPage& page) {
  page.Shapes.clear();
  ForgetPending(page);
  // The marks count shapes in the list just emptied, so they cannot be used again.
  page.Saved.clear();
  ++page.Era;
}

// A page grown too long becomes its pixels.
void Compact(RecordedPage& page) {
  // With the list empty, Add leaves a single shape in it and so does not come back here.
  Forget(page);
  Add(page, AreaShape(0, 0, Recording.Width - 1, Recording.Height - 1));
}

// Adds a shape above the page's others (and its pending pixels); one that
// covers the whole page with one colour, or with its pixels, hides
// everything before it.
void Add(RecordedPage& page, RecordedShape&& s) {
  // A shape off the page is dropped before the flush, so pending pixels go on gathering.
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
  // The buffer starts with width and height, two bytes each, low byte first (0x40, 0x01 is 320),
  // then one byte a pixel, of which the low four bits count.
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
      // The rectangle must already lie on the page, since nothing here checks it; left beyond
      // right gives no runs.
      int end = x + 1;
      while (end <= right && row[end] == row[x]) ++end;
      runs.push_back(Run{x, y, end - x, row[x]});
      x = end;
    }
  }
  return MergeRuns(runs);
}

RecordedShape PendingShape(const RecordedPage& page) {
  RecordedShape s;
  s.What = RecordedShape::Runs;
  if (!page.HasPending()) return s;
  std::vector<Run> runs;
  const size_t w = size_t(Recording.Width);
  for (int y = page.PendingTop; y <= page.PendingBottom; ++y) {
    const uint8_t* row = page.Pending.data() + size_t(y) * w;
    for (int x = page.PendingLeft; x <= page.PendingRight;) {
      if (row[x] == 0) {
        ++x;
        continue;
      }
      int end = x + 1;
      while (end <= page.PendingRight && row[end] == row[x]) ++end;
      // Undoes the + 1 of RecordPixel: a stored 1 is colour 0, and a stored 0 was skipped above as
      // a gap.
      runs.push_back(Run{x, y, end - x, static_cast<uint8_t>(row[x] - 1)});
      x = end;
    }
  }
  Bounds(s, page.PendingLeft, page.PendingTop, page.PendingRight, page.PendingBottom);
  s.Rects = MergeRuns(runs);
  return s;
}

void FlushPendingPixels(RecordedPage& page) {
  if (!page.HasPending()) return;
  // Pushed directly, not through Add: Add would call back here with the pixels still pending, and
  // would take scattered pixels reaching all four edges for a full cover.
  page.Shapes.push_back(PendingShape(page));
  ForgetPending(page);
}

void ResetRecorder() {
  Recorder = RecorderSwitch{};
  Recording = RecorderRecord{};
}

void StartRecording() {
  Recording = RecorderRecord{};
  // Set even when no mode is open, so that RecordNewMode starts the pages later.
  Recorder.On = true;
  if (!Graph.Open) return;
  // Pages drawn before the start are taken as they stand.
  Recording.Width = Graph.Width;
  // The size must be set before AreaShape, since Bounds clips to it and a size of 0 would make
  // each shape empty.
  Recording.Height = Graph.Height;
  const int active = Graph.ActivePage;
  for (int p = 0; p < Graph.Pages && p < 4; ++p) {
    // AreaShape reads the active page, so each page is made active in turn and the program's own
    // choice is put back after the loop.
    Graph.ActivePage = p;
    Recording.Pages[p].Started = true;
    Add(Recording.Pages[p], AreaShape(0, 0, Graph.Width - 1, Graph.Height - 1));
  }
  Graph.ActivePage = active;
}

// The shapes stay in Recording until the next start, mode or reset.
void StopRecording() { Recorder.On = false; }

bool RecordingDrawing() { return Recorder.On; }

void RecordNewMode() {
  if (!Recorder.On) return;
  // Shapes of the old mode go, as their coordinates belong to another page size. Each page then
  // begins as one fill of colour 0.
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
  // A mask of 0 has no bit set and so no pixel to show.
  if (page == nullptr || mask == 0) return;
  RecordedShape s;
  s.What = RecordedShape::Band;
  s.Colour = static_cast<uint8_t>(colour & 15);
  s.Mask = mask;
  s.Thickness = static_cast<uint8_t>(thickness == ThickWidth ? 3 : 1);
  // The end points stay unclipped, because moving them would shift the line style's pattern; only
  // the bounds are clipped.
  s.X1 = x1;
  s.Y1 = y1;
  s.X2 = x2;
  s.Y2 = y2;
  // 1 for a thick line, 0 for a thin one: a thick horizontal line at row 10 is bounded by rows 9
  // to 11.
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
  // The corners must come in order: a left of 50 with a right of 10 gives empty bounds, and Add
  // drops the bar.
  Bounds(s, left, top, right, bottom);
  Add(*page, std::move(s));
}

void RecordPixel(int x, int y, int colour) {
  RecordedPage* page = ActivePage();
  if (page == nullptr || x < 0 || y < 0 || x >= Recording.Width || y >= Recording.Height) return;
  if (page->Pending.empty()) page->Pending.assign(size_t(Recording.Width) * size_t(Recording.Height), 0);
  // A later pixel at the same place replaces the earlier one, so repeated plotting does not
  // lengthen the record.
  page->Pending[size_t(y) * size_t(Recording.Width) + size_t(x)] = static_cast<uint8_t>((colour & 15) + 1);
  page->PendingLeft = std::min(page->PendingLeft, x);
  page->PendingRight = std::max(page->PendingRight, x);
  page->PendingTop = std::min(page->PendingTop, y);
  page->PendingBottom = std::max(page->PendingBottom, y);
}

void RecordArc(int64_t x, int64_t y, int64_t rx, int64_t ry, const ArcRange& arc, int colour) {
  RecordedPage* page = ActivePage();
  if (page == nullptr || rx < 0 || ry < 0) return;
  // Beyond this reach a ring is kept as the pixels it drew on the page.
  constexpr int64_t kFar = 1 << 20;
  // A centre at x = 1000000 with radius 100000 reaches 1100000, past 1048576, and is kept as
  // pixels. These include whatever else lies in the box, which is right because they show the page
  // as it stands.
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
  // The size must be at least 1, as the cell width divides below.
  const int64_t cell = 8 * int64_t(size);
  // Only the bytes that may reach the screen are kept.
  const int64_t first = x >= 0 ? 0 : std::min<int64_t>(int64_t(text.size()), (-x) / cell);
  // Rounded up so that a glyph cut by the right edge stays: on a page 640 wide, x = 630 with cells
  // of 8 gives 17 / 8 = 2 glyphs. On the left, x = -20 skips 2 whole glyphs and the text then
  // starts at -4.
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
  // Pixels plotted before the save must count among the mark's shapes, or a later restore would
  // throw them away.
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

// Undoes drawing instead of adding to it: when the same pixels return to the same place and all
// drawing since the save lies within them, the shapes from before the save already show the
// result. False leaves the record unchanged.
bool RecordRestoredArea(int x, int y, const void* bitmap) {
  RecordedPage* page = ActivePage();
  if (page == nullptr) return false;
  int w = 0, h = 0;
  const uint64_t digest = ImageDigest(static_cast<const uint8_t*>(bitmap), w, h);
  const int64_t right = int64_t(x) + w - 1, bottom = int64_t(y) + h - 1;
  // Newest first, so that the fewest shapes are removed.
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
    if (page->HasPending())
      inside = inside && page->PendingLeft >= x && page->PendingTop >= y && page->PendingRight <= right &&
               page->PendingBottom <= bottom;
    if (!inside) continue;
    // With a mark at 12 shapes and 15 now, shapes 12 to 14 were checked above and are dropped
    // here.
    page->Shapes.resize(mark.Shapes);
    ForgetPending(*page);
    // The mark used goes too, along with the newer ones, whose counts may lie beyond the shortened
    // list.
    page->Saved.resize(k);
    return true;
  }
  return false;
}
