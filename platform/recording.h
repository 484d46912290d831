// The recorder's shapes and pages, shared by the recording (recorder.cpp)
// and the SVG writer (svgpicture.cpp). Not for programs or backends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A rectangle of page pixels of one colour, from a run of pixels.
struct PixelRect {
  int X = 0, Y = 0, W = 0, H = 0;
  uint8_t Colour = 0;
};

struct RecordedShape {
  enum Kind : uint8_t { Band, Fill, Ring, Glyphs, Runs };
  Kind What = Fill;
  uint8_t Colour = 0;
  uint8_t Thickness = 1;  // Band, Ring: 1 or 3 pixels
  uint8_t Size = 1;       // Glyphs: the magnification
  uint16_t Mask = 0xFFFF;  // Band: the line style's bits, first pixel in bit 15
  bool Full = true;        // Ring: the whole ring rather than an arc
  // Band: the end points; Fill: the corners (inclusive, on the screen);
  // Ring: the centre (X1, Y1) and the radii (X2, Y2); Glyphs: the top left.
  int64_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  double Start = 0, Span = 0, Slack = 0;  // Ring: the arc, in degrees
  std::string Text;                       // Glyphs: the bytes
  std::vector<PixelRect> Rects;           // Runs
  // What the shape may touch of the page, clipped to it (inclusive).
  int Left = 0, Top = 0, Right = -1, Bottom = -1;
};

// An area saved by GetImage: where the record stood then.
struct SavedAreaMark {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  uint64_t Digest = 0;  // of the saved pixels
  size_t Shapes = 0;    // the page's shapes then (its pixels all made shapes)
  uint64_t Era = 0;     // the page's era then
};

struct RecordedPage {
  std::vector<RecordedShape> Shapes;
  // Counts the times the shapes were forgotten (a page covered whole), so
  // that a saved area's mark from before then no longer counts.
  uint64_t Era = 0;
  std::vector<SavedAreaMark> Saved;
  // Single pixels not yet made into a Runs shape: colour + 1 for each
  // pixel of the page (0 where none is pending; kept once a page has had
  // any), within the rectangle PendingLeft..PendingRight (empty when
  // PendingLeft > PendingRight).
  std::vector<uint8_t> Pending;
  int PendingLeft = INT32_MAX, PendingTop = INT32_MAX, PendingRight = -1, PendingBottom = -1;
  bool HasPending() const { return PendingLeft <= PendingRight; }
  bool Started = false;  // a mode was entered (or the page was taken as it stood)
};

struct RecorderRecord {
  RecordedPage Pages[4];
  int Width = 0, Height = 0;
};

extern RecorderRecord Recording;

// Runs of pixels of a w x h page (palette numbers) within a rectangle,
// merged into rectangles: horizontal runs of one colour, then equal runs
// of neighbouring rows.
std::vector<PixelRect> PixelsToRects(const uint8_t* page, int w, int left, int top, int right, int bottom);
// The pending pixels of a page as one Runs shape at the end of its shapes.
void FlushPendingPixels(RecordedPage& page);
// The same shape without taking the pixels from the page.
RecordedShape PendingShape(const RecordedPage& page);
