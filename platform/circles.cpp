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

bool OnArc(const ArcRange& arc, double dx, double dy, double rx, double ry) {
  if (arc.Full) return true;
  double ex = rx > 0 ? dx / rx : 0, ey = ry > 0 ? -dy / ry : 0;
  double angle = std::atan2(ey, ex) * 180.0 / kArcPi;
  double from = std::fmod(angle - arc.Start + 720.0, 360.0);
  if (from <= arc.Span + arc.Slack) return true;
  return from >= 360.0 - arc.Slack;  // just before the start
}

namespace {

void DrawEllipseArc(int64_t cx, int64_t cy, int64_t rx, int64_t ry, const ArcRange& arc) {
  if (rx < 0 || ry < 0) return;
  if (rx == 0 && ry == 0) {
    PlotPixel(cx, cy, Graph.Colour);
    return;
  }
  // Only the columns and rows on the screen.
  SampleEllipse(rx, ry, -cx, Graph.Width - 1 - cx, -cy, Graph.Height - 1 - cy,
                [&](int64_t dx, int64_t dy, double, bool) {
                  if (OnArc(arc, double(dx), double(dy), double(rx), double(ry)))
                    PlotPixel(cx + dx, cy + dy, Graph.Colour);
                });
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
  arc.Slack = std::atan(0.5 / std::max(1.0, double(radius))) * 180.0 / kArcPi;
  int64_t rx = radius;
  int64_t ry = Round(double(radius) * Graph.Aspect);
  DrawEllipseArc(x, y, rx, ry, arc);
  const bool thick = Graph.Thickness == ThickWidth && radius > 0;
  const int64_t innerY = Round(double(radius - 1) * Graph.Aspect);
  const int64_t outerY = Round(double(int64_t(radius) + 1) * Graph.Aspect);
  if (thick) {
    DrawEllipseArc(x, y, rx - 1, innerY, arc);
    DrawEllipseArc(x, y, rx + 1, outerY, arc);
  }
  if (Recorder.On) [[unlikely]] {
    RecordArc(x, y, rx, ry, arc, Graph.Colour);
    if (thick) {
      RecordArc(x, y, rx - 1, innerY, arc, Graph.Colour);
      RecordArc(x, y, rx + 1, outerY, arc, Graph.Colour);
    }
  }
}

}  // namespace

void Circle(int x, int y, int radius) { DrawArc(x, y, 0, 360, radius); }

void Arc(int x, int y, int startAngle, int endAngle, int radius) { DrawArc(x, y, startAngle, endAngle, radius); }
