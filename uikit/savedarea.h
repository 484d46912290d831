// A screen area kept aside while a dialog covers it.
#pragma once

#include <vector>

struct ScreenRect {
  int X1 = 0;
  int Y1 = 0;
  int X2 = 0;
  int Y2 = 0;
};

struct SavedArea {
  int Left = 0;
  int Top = 0;
  std::vector<unsigned char> Image;
};

// The rectangle with its corners ordered (X1 <= X2, Y1 <= Y2).
ScreenRect OrderedRect(int x1, int y1, int x2, int y2);
// Grows r to cover the rectangle (x1, y1)-(x2, y2) as well.
void IncludeRect(ScreenRect& r, int x1, int y1, int x2, int y2);

// Copies the pixels of r into a new buffer (std::bad_alloc when it cannot
// be had, which the runner turns into the failure exit).
void SaveArea(SavedArea& area, const ScreenRect& r);
// Puts the pixels back where they came from and releases the buffer.
void RestoreArea(SavedArea& area);
