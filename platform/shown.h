// What a backend that presents last showed of the framebuffer, and the
// pixels it makes of what changed since: one tracker for the window and
// the page.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/view.h"

// The state a present shows: the visible page, its drawing count and the
// arrow. Equal states show the same picture.
struct ShownFrame {
  bool Valid = false;
  bool Screen = false;  // a screen of the tracker's size is open
  const uint8_t* Page = nullptr;
  uint64_t Draws = 0;
  bool Cursor = false;
  int CursorX = 0, CursorY = 0;
};

// The tracker: the screen's size, what the last present showed (the
// page's pixels as they were then) and the buffers the picture is made
// in. A picture that is a whole multiple of the framebuffer repeats each
// pixel alike; between multiples each picture pixel is the average of the
// framebuffer pixels it covers (the rows first, SmoothRows, then the
// columns, ScaleArea), so every pixel looks equally large and sharp.
struct ShownTracker {
  int FrameW = 0, FrameH = 0;         // the open screen's size; 0 when graphics mode is off
  ShownFrame Last;                    // what the last present showed
  std::vector<uint8_t> ShownPage;     // the page the picture was last made from
  std::vector<uint32_t> FrameBuffer;  // the composed framebuffer (colours and arrow)
  std::vector<uint32_t> LineBuffer;   // its lines, when they are not its rows
  int Lines = 0;                      // how many lines the picture is made of
  PictureRect LastPicture;            // where the picture lay at the last present
  bool Whole = true;                  // the next present makes the whole picture
  uint64_t ComposedPixels = 0;        // framebuffer pixels made into the picture so far
};

// The screen opened (w x h) or closed (0 x 0): the next present is whole.
void TrackScreen(ShownTracker& t, int w, int h);
// What would be shown now.
ShownFrame CurrentShown(const ShownTracker& t);
// Whether s differs from what the last present showed.
bool ShownChanged(const ShownTracker& t, const ShownFrame& s);
// Brings out (the output's pixels, pitch pixels a row) up to the frame s
// for a picture at `picture`, writing only the pixels that changed since
// the last call (all of them after TrackScreen, a moved picture, or when
// whole is asked), in the colours of `colours` (the 16 palette colours as
// the output's words; the arrow is 0xFF000000 and 0xFFFFFFFF). Records s as
// shown and returns the output area written (empty when nothing changed).
PictureRect PresentShown(ShownTracker& t, const ShownFrame& s, const PictureRect& picture,
                         bool whole, const uint32_t* colours, uint32_t* out, int pitch);
