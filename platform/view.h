// How a backend shows the framebuffer: the 4:3 picture shape, filling the
// screen with letterboxing, the mapping of pointer positions back to
// framebuffer pixels, and the composition of a presented frame (palette
// colours plus the mouse cursor). Pure arithmetic on sizes and pixels, for
// every backend that shows the picture on a screen of its own.
#pragma once

#include <cstdint>
#include <vector>

struct PictureRect {
  int X = 0, Y = 0, W = 0, H = 0;
};

struct ViewGeometry {
  int WindowW = 0, WindowH = 0;  // window size in mouse-event units
  int OutputW = 0, OutputH = 0;  // drawable size in pixels
  PictureRect Picture;           // where the picture lies, in drawable pixels
  int FrameW = 0, FrameH = 0;    // framebuffer size; 0 while no screen is open
};

// The monitors of these modes were 4:3: the picture is shown frameW wide
// and frameW * 3 / 4 high (640 x 350 pixels are taller than wide).
int ShownHeight(int frameW, int frameH);

// The framebuffer row a shown line (0 .. shownH - 1) shows: the row at
// the line's middle.
int FrameRowOfShownLine(int line, int frameH, int shownH);

// The largest picture of shownW x shownH's shape that fits the drawable,
// centred (letterboxed): the whole width or the whole height.
PictureRect FitPicture(int outputW, int outputH, int shownW, int shownH);

// The geometry for a window and a framebuffer.
ViewGeometry MakeGeometry(int windowW, int windowH, int outputW, int outputH, int frameW,
                          int frameH);

// A window position (mouse-event units) to framebuffer pixels, clamped
// to the screen. Positions in the letterbox bars go to the nearest edge.
void WindowToFrame(const ViewGeometry& view, int wx, int wy, int& fx, int& fy);

// The scale the window opens with: 2 when twice the shown size fits in
// the usable screen area, else 1.
int OpeningScale(int usableW, int usableH, int shownW, int shownH);

// The cursor arrow: kCursorW x kCursorH, hot spot at its top left corner.
constexpr int kCursorW = 11;
constexpr int kCursorH = 17;
// 0 transparent, 1 outline (black), 2 face (white).
int CursorCell(int x, int y);

// Fills out (w x h, 0xAARRGGBB) with the palette colours of pixels and,
// when cursor is true, the arrow with its hot spot at (cx, cy), clipped.
void ComposeFrame(const uint8_t* pixels, int w, int h, bool cursor, int cx, int cy,
                  uint32_t* out);

// The smallest rectangle of a w x h picture that holds every pixel where
// now and before differ; empty (w = 0) when they are the same.
PictureRect ChangedRect(const uint8_t* now, const uint8_t* before, int w, int h);
// The rectangle covering both a and b (an empty one adds nothing).
PictureRect UniteRects(const PictureRect& a, const PictureRect& b);
// Where the arrow with its hot spot at (cx, cy) lies on a w x h picture,
// clipped; empty when it lies outside.
PictureRect CursorRect(int cx, int cy, int w, int h);

// ComposeFrame for the rectangle r of the picture only: out (w x h) is
// written inside r and nowhere else. colours, when given, are the 16
// palette colours as out's words (for another byte order than 0xAARRGGBB).
void ComposeRect(const uint8_t* pixels, int w, int h, const PictureRect& r, bool cursor, int cx,
                 int cy, uint32_t* out, const uint32_t* colours = nullptr);

// A picture of `rows` rows shown on `lines` lines (lines >= rows), each
// line the average of the rows it covers, weighted by how much of the line
// each covers: so every row looks equally tall. The lines that show rows
// y .. y + count - 1 are first .. first + lineCount - 1.
void LinesShowingRows(int y, int count, int rows, int lines, int& first, int& lineCount);
// Lines first .. first + lineCount - 1 of that picture, made from src
// (w x rows, 0xAARRGGBB) into dst (w x lines), in the columns x .. x +
// width - 1 only.
void SmoothRows(const uint32_t* src, int w, int rows, uint32_t* dst, int lines, int x, int width,
                int first, int lineCount);

// A source picture of w x n pixels (four bytes each) shown at `picture` in
// the window: each window pixel takes the source line at its middle, and
// of that line, in a picture wider than w, the average of the (one or two)
// columns it covers, each byte alone; in a narrower one the column at its
// middle. A whole multiple repeats every pixel alike; between multiples
// every column looks equally wide, with at most one mixed column between
// two (n is the picture's height or a whole part of it: SmoothRows makes
// such lines). ScaleArea writes the window
// pixels of `area` (window coordinates, clipped to the picture) into out,
// the window's pixels, pitch pixels a row.
void ScaleArea(const uint32_t* src, int w, int n, const PictureRect& picture,
               const PictureRect& area, uint32_t* out, int pitch);
// The window pixels that show the source rectangle r (a superset: every
// window pixel whose source lies in r, clipped to the picture).
PictureRect ShownArea(const PictureRect& r, int w, int n, const PictureRect& picture);

// The picture as the window shows it, without the cursor: w wide and
// ShownHeight(w, h) high in palette colours (0xRRGGBB), each line taken
// from the framebuffer row at its middle. Empty without pixels.
std::vector<uint32_t> ShownPicture(const uint8_t* pixels, int w, int h);
