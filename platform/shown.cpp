// The changed-since-shown tracker of the backends that present.
#include "platform/shown.h"

#include <cstring>

#include "platform/backend.h"

namespace {

// Makes the buffers for a picture of h output lines.
void PrepareBuffers(ShownTracker& t, int h) {
  // A picture no taller than the framebuffer, or a whole multiple of it, keeps one line per row;
  // any other height gets a line per output line. With 480 rows, a height of 960 gives 480 lines
  // and a height of 720 gives 720. FrameH is not 0 here, because PresentShown returns earlier
  // without a screen.
  const int lines = h > t.FrameH && h % t.FrameH != 0 ? h : t.FrameH;
  const size_t width = static_cast<size_t>(t.FrameW);
  if (t.FrameBuffer.size() != width * static_cast<size_t>(t.FrameH)) {
    t.FrameBuffer.assign(width * static_cast<size_t>(t.FrameH), 0);
    t.Whole = true;
  }
  if (lines != t.Lines) {
    t.Lines = lines;
    // Left empty when lines and rows are the same, since PresentShown then scales straight from
    // FrameBuffer.
    t.LineBuffer.assign(lines != t.FrameH ? width * static_cast<size_t>(lines) : 0, 0);
    t.Whole = true;
  }
}

// The part of the framebuffer that differs from what was shown.
PictureRect DirtyRect(const ShownTracker& t, const ShownFrame& s) {
  const size_t size = static_cast<size_t>(t.FrameW) * static_cast<size_t>(t.FrameH);
  // Without a page copy of this size, or after a present without a screen, there is nothing to
  // compare with.
  if (t.Whole || t.ShownPage.size() != size || !t.Last.Screen)
    return PictureRect{0, 0, t.FrameW, t.FrameH};
  PictureRect r;
  // The pages are compared pixel by pixel only when the page pointer or the drawing count differs.
  if (s.Page != t.Last.Page || s.Draws != t.Last.Draws)
    r = ChangedRect(s.Page, t.ShownPage.data(), t.FrameW, t.FrameH);
  const bool cursorMoved =
      s.Cursor != t.Last.Cursor || s.CursorX != t.Last.CursorX || s.CursorY != t.Last.CursorY;
  if (cursorMoved) {
    // ShownPage holds the page without the arrow, so the comparison cannot see it move: the old
    // place is composed again to erase it, the new one to draw it.
    if (t.Last.Cursor)
      r = UniteRects(r, CursorRect(t.Last.CursorX, t.Last.CursorY, t.FrameW, t.FrameH));
    if (s.Cursor) r = UniteRects(r, CursorRect(s.CursorX, s.CursorY, t.FrameW, t.FrameH));
  }
  return r;
}

bool SameRect(const PictureRect& a, const PictureRect& b) {
  return a.X == b.X && a.Y == b.Y && a.W == b.W && a.H == b.H;
}

}  // namespace

void TrackScreen(ShownTracker& t, int w, int h) {
  // Both become 0 if either is not positive, so testing FrameW alone tells whether a screen is
  // open.
  t.FrameW = w > 0 && h > 0 ? w : 0;
  t.FrameH = w > 0 && h > 0 ? h : 0;
  t.Whole = true;
}

ShownFrame CurrentShown(const ShownTracker& t) {
  ShownFrame s;
  s.Valid = true;
  s.Screen = t.FrameW > 0 && ScreenWidth() == t.FrameW && ScreenHeight() == t.FrameH &&
             VisiblePagePixels() != nullptr;
  if (!s.Screen) return s;
  s.Page = VisiblePagePixels();
  s.Draws = DrawCounter();
  s.Cursor = CursorShown();
  if (s.Cursor) {
    s.CursorX = MouseCursorX();
    s.CursorY = MouseCursorY();
  }
  return s;
}

bool ShownChanged(const ShownTracker& t, const ShownFrame& s) {
  const ShownFrame& l = t.Last;
  // Last is not Valid before the first present, so that one counts as changed.
  return !(l.Valid && s.Screen == l.Screen && s.Page == l.Page && s.Draws == l.Draws &&
           s.Cursor == l.Cursor && s.CursorX == l.CursorX && s.CursorY == l.CursorY);
}

PictureRect PresentShown(ShownTracker& t, const ShownFrame& s, const PictureRect& picture,
                         bool whole, const uint32_t* colours, uint32_t* out, int pitch) {
  // Must come before Last and LastPicture are overwritten below.
  if (whole || !SameRect(picture, t.LastPicture) || !t.Last.Screen) t.Whole = true;
  t.LastPicture = picture;
  if (!s.Screen || picture.W <= 0 || picture.H <= 0 || out == nullptr) {
    t.Last = s;
    // Recording s stops it from counting as changed, while Whole makes the next visible picture
    // complete.
    t.Whole = true;
    return PictureRect{};
  }
  // Runs before DirtyRect because new buffers set Whole.
  PrepareBuffers(t, picture.H);
  const PictureRect r = DirtyRect(t, s);
  t.Last = s;
  t.Whole = false;
  if (r.W <= 0 || r.H <= 0) return PictureRect{};
  const size_t width = static_cast<size_t>(t.FrameW);
  ComposeRect(s.Page, t.FrameW, t.FrameH, r, s.Cursor, s.CursorX, s.CursorY, t.FrameBuffer.data(),
              colours);
  t.ShownPage.resize(width * static_cast<size_t>(t.FrameH));
  // Only these rows' changed spans are copied; outside r the copy already matches the page.
  for (int y = r.Y; y < r.Y + r.H; ++y) {
    const size_t at = static_cast<size_t>(y) * width + static_cast<size_t>(r.X);
    std::memcpy(t.ShownPage.data() + at, s.Page + at, static_cast<size_t>(r.W));
  }
  t.ComposedPixels += static_cast<uint64_t>(r.W) * static_cast<uint64_t>(r.H);
  const uint32_t* source = t.FrameBuffer.data();
  PictureRect sourceRect = r;
  if (t.Lines != t.FrameH) {
    int first = 0, count = 0;
    // Turns the changed rows into the range of lines they touch; columns stay in framebuffer units
    // until ScaleArea.
    LinesShowingRows(r.Y, r.H, t.FrameH, t.Lines, first, count);
    SmoothRows(t.FrameBuffer.data(), t.FrameW, t.FrameH, t.LineBuffer.data(), t.Lines, r.X, r.W,
               first, count);
    source = t.LineBuffer.data();
    sourceRect = PictureRect{r.X, first, r.W, count};
  }
  const PictureRect area = ShownArea(sourceRect, t.FrameW, t.Lines, picture);
  if (area.W <= 0 || area.H <= 0) return PictureRect{};
  ScaleArea(source, t.FrameW, t.Lines, picture, area, out, pitch);
  return area;
}
