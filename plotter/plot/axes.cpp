// Grid, labels and axes of the coordinate window.
#include "plotter/plot/axes.h"

#include <cmath>

#include "expr/expr.h"
#include "platform/graph.h"
#include "plotter/plot/colours.h"
#include "plotter/plot/view.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

// Turns the current view (its centre and ViewScale, world units per pixel) into lines and labels.
// DrawAxes picks one step from the screen width, stores it in PanStep, and passes it to both grid
// routines, so the cells are square. They draw in the current colour, which must be set before
// them; axes and centre marks follow and paint over the grid. DrawStraightLine stands apart and
// leaves line style and mouse to its caller.
real GridStep(real width) {
  if (!std::isfinite(width) || width <= 0) return 1;
  real step = 1;
  // Both searches end within a few hundred steps for any positive finite
  // width; the counters only guard against a step that under- or overflows.
  for (int guard = 0; width / step < 50 && guard < 400; guard++) step = step / 10;
  // The first search may go one power too far, and this one comes back: width 32 goes from step 1
  // to 0.1 (320 steps), then returns to 1 (32 steps).
  for (int guard = 0; width / step > 50 && guard < 400; guard++) step = step * 10;
  return step;
}

namespace {

// The grid is anchored at the view centre, not at world 0: with the centre at 0.3 and step 1 the
// labels read 0.3, 1.3, -0.7. The left side starts at i + 1 so that the centre line is drawn once.
void DrawVerticalGrid(real step) {
  int cx = GetMaxX() / 2;
  int cy = GetMaxY() / 2;
  real w = GetMaxX() * ViewScale;
  int n = Round(w / step);
  int labelY = OffsetPixel(cy + 2, ViewCentreY / ViewScale);
  for (int i = 0; i <= n; i++) {
    int xl = OffsetPixel(cx, -((i + 1) * step / ViewScale));
    Line(xl, 0, xl, GetMaxY());
    OutTextXY(xl + 2, labelY, RealToStr(-(i + 1) * step + ViewCentreX));
    int xr = OffsetPixel(cx, i * step / ViewScale);
    Line(xr, 0, xr, GetMaxY());
    OutTextXY(xr + 2, labelY, RealToStr(i * step + ViewCentreX));
  }
}

void DrawHorizontalGrid(real step) {
  int cx = GetMaxX() / 2;
  int cy = GetMaxY() / 2;
  int n = Round(GetMaxY() * ViewScale / step);
  int labelX = OffsetPixel(cx + 2, -(ViewCentreX / ViewScale));
  for (int i = 0; i <= n; i++) {
    int yu = OffsetPixel(cy, -((i + 1) * step / ViewScale));
    Line(0, yu, GetMaxX(), yu);
    // Kept: the upper label belongs to the line i steps up, not i + 1.
    OutTextXY(labelX, OffsetPixel(cy + 2, -(i * step / ViewScale)), RealToStr(i * step + ViewCentreY));
    int yd = OffsetPixel(cy, i * step / ViewScale);
    Line(0, yd, GetMaxX(), yd);
    OutTextXY(labelX, yd + 2, RealToStr(-i * step + ViewCentreY));
  }
}

void DrawAxisLines() {
  int maxX = GetMaxX();
  int maxY = GetMaxY();
  // Row and column of the axes, from the real (half-pixel) screen centre.
  int r = OffsetPixel(0, maxY / 2.0 + ViewCentreY / ViewScale);
  int c = OffsetPixel(0, maxX / 2.0 - ViewCentreX / ViewScale);
  SetColor(AxisColour);
  Line(0, r - 1, maxX, r - 1);
  Line(c, 0, c, maxY);
  Line(maxX - 11, r - 4, maxX - 1, r - 1);
  Line(maxX - 11, r + 2, maxX - 1, r - 1);
  Line(c, 21, c - 3, 31);
  Line(c, 21, c + 3, 31);
  OutTextXY(c + 4, 25, "Y");
  OutTextXY(maxX - 11, r - 13, "X");
}

void DrawCentreMarks() {
  int cx = GetMaxX() / 2;
  int cy = GetMaxY() / 2;
  SetLineStyle(DashedLn, 5000, NormWidth);
  SetColor(PanelInk);
  // A centre coordinate of 0 needs no mark, because the axis already runs there.
  if (ViewCentreX != 0) Line(cx + 1, 0, cx + 1, GetMaxY());
  if (ViewCentreY != 0) Line(0, cy, GetMaxX(), cy);
  SetLineStyle(SolidLn, 0, NormWidth);
}

}  // namespace

void DrawAxes() {
  SetMouseVisible(false);
  SetColor(GridColour);
  real step = GridStep(GetMaxX() * ViewScale);
  PanStep = step;
  DrawVerticalGrid(step);
  DrawHorizontalGrid(step);
  DrawAxisLines();
  DrawCentreMarks();
  SetMouseVisible(true);
}

void DrawStraightLine(real k, real b, int colour) {
  SetColor(colour);
  // Flat lines are solved for y at the side edges, steep ones for x at the top and bottom, so the
  // division is never by a k below 1 in size. For k = 4, b = 2 and a top edge at y = 10, x is 2.
  if (std::fabs(k) < 1) {
    real xl = ViewCentreX - GetMaxX() * ViewScale / 2;
    real xr = ViewCentreX + GetMaxX() * ViewScale / 2;
    Line(0, ScreenRow(k * xl + b), GetMaxX(), ScreenRow(k * xr + b));
  } else {
    real yb = ViewCentreY - GetMaxY() * ViewScale / 2;
    real yt = ViewCentreY + GetMaxY() * ViewScale / 2;
    Line(ScreenColumn((yb - b) / k), GetMaxY(), ScreenColumn((yt - b) / k), 0);
  }
}
