// Circles and arcs. In modes whose pixels are not square the vertical
// radius is scaled by the pixel aspect so that circles look round.
//
// The outline is sampled in closed form: by columns where it is flatter
// than 45 degrees and by rows where it is steeper, so it stays connected
// and only screen columns and rows are visited, whatever the radius.
#include <algorithm>
#include <cmath>

#include "platform/core.h"
#include "platform/graph.h"
#include "platform/realmath.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct ArcRange {
  bool Full;
  double Start;  // degrees, 0 <= start < 360
  double Span;   // degrees, 0 <= span < 360
  double Slack;  // degrees of tolerance at both ends
};

bool OnArc(const ArcRange& arc, double dx, double dy, double rx, double ry) {
  if (arc.Full) return true;
  double ex = rx > 0 ? dx / rx : 0, ey = ry > 0 ? -dy / ry : 0;
  double angle = std::atan2(ey, ex) * 180.0 / kPi;
  double from = std::fmod(angle - arc.Start + 720.0, 360.0);
  if (from <= arc.Span + arc.Slack) return true;
  return from >= 360.0 - arc.Slack;  // just before the start
}

void Plot(int64_t cx, int64_t cy, int64_t dx, int64_t dy, const ArcRange& arc, double rx, double ry) {
  if (OnArc(arc, double(dx), double(dy), rx, ry)) PlotPixel(cx + dx, cy + dy, Graph.Colour);
}

void DrawEllipseArc(int64_t cx, int64_t cy, int64_t rx, int64_t ry, const ArcRange& arc) {
  if (rx < 0 || ry < 0) return;
  if (rx == 0 && ry == 0) {
    PlotPixel(cx, cy, Graph.Colour);
    return;
  }
  double frx = double(rx), fry = double(ry);
  double diag = std::sqrt(frx * frx + fry * fry);
  int64_t colLimit = Trunc(std::floor(frx * frx / diag));
  int64_t rowLimit = Trunc(std::floor(fry * fry / diag));
  // Columns: |dx| <= colLimit, on the screen.
  int64_t dxLo = std::max<int64_t>(-colLimit, -cx), dxHi = std::min<int64_t>(colLimit, Graph.Width - 1 - cx);
  for (int64_t dx = dxLo; dx <= dxHi; ++dx) {
    double t = double(dx) / frx;
    int64_t dy = Round(fry * std::sqrt(std::max(0.0, 1.0 - t * t)));
    Plot(cx, cy, dx, -dy, arc, frx, fry);
    if (dy != 0) Plot(cx, cy, dx, dy, arc, frx, fry);
  }
  // Rows: |dy| <= rowLimit, on the screen.
  int64_t dyLo = std::max<int64_t>(-rowLimit, -cy), dyHi = std::min<int64_t>(rowLimit, Graph.Height - 1 - cy);
  for (int64_t dy = dyLo; dy <= dyHi; ++dy) {
    double t = ry > 0 ? double(dy) / fry : 0.0;
    int64_t dx = Round(frx * std::sqrt(std::max(0.0, 1.0 - t * t)));
    Plot(cx, cy, dx, dy, arc, frx, fry);
    if (dx != 0) Plot(cx, cy, -dx, dy, arc, frx, fry);
  }
}

void DrawArc(int x, int y, int64_t startAngle, int64_t endAngle, int radius) {
  if (!Graph.Open || radius < 0) return;
  NoteDrawing();
  ArcRange arc;
  int64_t span = endAngle - startAngle;
  if (span < 0) span += 360 * ((-span + 359) / 360);
  arc.Full = span >= 360;
  arc.Start = double(((startAngle % 360) + 360) % 360);
  arc.Span = double(span);
  // Half a pixel of the outline, as an angle.
  arc.Slack = std::atan(0.5 / std::max(1.0, double(radius))) * 180.0 / kPi;
  int64_t rx = radius;
  int64_t ry = Round(double(radius) * Graph.Aspect);
  DrawEllipseArc(x, y, rx, ry, arc);
  if (Graph.Thickness == ThickWidth && radius > 0) {
    DrawEllipseArc(x, y, rx - 1, Round(double(radius - 1) * Graph.Aspect), arc);
    DrawEllipseArc(x, y, rx + 1, Round(double(int64_t(radius) + 1) * Graph.Aspect), arc);
  }
  if (Recorder.On) [[unlikely]]
    RecordArc(x, y, rx, ry, arc.Full, arc.Start, arc.Span, arc.Slack, Graph.Thickness, Graph.Colour);
}

}  // namespace

void Circle(int x, int y, int radius) { DrawArc(x, y, 0, 360, radius); }

void Arc(int x, int y, int startAngle, int endAngle, int radius) { DrawArc(x, y, startAngle, endAngle, radius); }
