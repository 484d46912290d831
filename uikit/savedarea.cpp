// Saving and restoring the screen under a dialog.
#include "uikit/savedarea.h"

#include <algorithm>

#include "platform/crt.h"
#include "platform/graph.h"

ScreenRect OrderedRect(int x1, int y1, int x2, int y2) {
  return ScreenRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void IncludeRect(ScreenRect& r, int x1, int y1, int x2, int y2) {
  const ScreenRect o = OrderedRect(x1, y1, x2, y2);
  r.X1 = std::min(r.X1, o.X1);
  r.Y1 = std::min(r.Y1, o.Y1);
  r.X2 = std::max(r.X2, o.X2);
  r.Y2 = std::max(r.Y2, o.Y2);
}

void SaveArea(SavedArea& area, const ScreenRect& r) {
  area.Left = r.X1;
  area.Top = r.Y1;
  // A buffer that cannot be had ends the program in the runner.
  area.Image.assign(ImageSize(r.X1, r.Y1, r.X2, r.Y2), 0);
  if (!area.Image.empty()) GetImage(r.X1, r.Y1, r.X2, r.Y2, area.Image.data());
}

void RestoreArea(SavedArea& area) {
  if (!area.Image.empty()) PutImage(area.Left, area.Top, area.Image.data(), NormalPut);
  std::vector<unsigned char>().swap(area.Image);
}
