// A recorded page written as SVG: each shape as the vector element that
// covers exactly the pixels its call set, when drawn with crisp edges.
//
// A renderer without anti-aliasing paints the pixels whose centres a shape
// covers. A line of the framebuffer sets, on each step along its major
// axis, the pixel nearest to the true line (halves away from its start),
// so the band around the line through the pixel centres that is one pixel
// tall across the major axis covers those centres and no others: a stroke
// of width major / length, lengthened by half a step at both ends, shifted
// a hair towards the halves' side. Bars and runs of pixels are rectangles
// on pixel edges; a ring is the stroke one pixel wide around its radius.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "platform/backend.h"
#include "platform/core.h"
#include "platform/fontdata.h"
#include "platform/graph.h"
#include "platform/recorder.h"
#include "platform/recording.h"

namespace {

// Lines are written only as far as they reach beyond the page's edges.
constexpr double kMargin = 4;

const char* const kColourNames[16] = {
    "black",     "blue",       "green",      "cyan",      "red",          "magenta", "brown",  "light-gray",
    "dark-gray", "light-blue", "light-green", "light-cyan", "light-red", "light-magenta", "yellow", "white"};

// Texts are put together by appending: a literal put in front of a new
// string makes GCC 12 at -O3 warn falsely that the copy overlaps itself.
template <typename... Parts>
void Append(std::string& out, const Parts&... parts) {
  (out += ... += parts);
}

// A number as SVG takes it: at most four decimals, no trailing zeros.
std::string Num(double v) {
  char text[48];
  std::snprintf(text, sizeof text, "%.4f", v);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string Hex(int colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", unsigned(kPalette[colour & 15] & 0xFFFFFFu));
  return text;
}

// Text fit for an attribute value or an element's content.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        if (static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127) out += c;
        break;
    }
  }
  return out;
}

// Rectangles as one path's data.
void AddRects(std::string& d, const std::vector<PixelRect>& rects, int colour) {
  for (const PixelRect& r : rects) {
    if (r.Colour != colour) continue;
    Append(d, "M", Num(r.X), " ", Num(r.Y), "h", Num(r.W), "v", Num(r.H), "h", Num(-r.W), "z");
  }
}

class SvgWriter {
 public:
  SvgWriter(const SvgOptions& options, int left, int top, int right, int bottom)
      : Options(options), Left(left), Top(top), Right(right), Bottom(bottom) {}

  std::string Out;

  void Shape(const RecordedShape& s) {
    if (s.Right < Left || s.Left > Right || s.Bottom < Top || s.Top > Bottom) return;
    switch (s.What) {
      case RecordedShape::Band: Band(s); break;
      case RecordedShape::Fill:
        Paint(s.Colour, false);
        Append(Out, "<rect x=\"", Num(s.Left), "\" y=\"", Num(s.Top), "\" width=\"", Num(s.Right - s.Left + 1),
               "\" height=\"", Num(s.Bottom - s.Top + 1), "\"/>\n");
        break;
      case RecordedShape::Ring: Ring(s); break;
      case RecordedShape::Glyphs: Glyphs(s); break;
      case RecordedShape::Runs: Runs(s); break;
    }
  }

  void End() { CloseGroup(); }

 private:
  const SvgOptions& Options;
  int Left, Top, Right, Bottom;
  int GroupColour = -1;
  bool GroupStroke = false;

  void CloseGroup() {
    if (GroupColour >= 0) Out += "</g>\n";
    GroupColour = -1;
  }

  // The group the next element paints in: its colour, filled or stroked.
  void Paint(int colour, bool stroke) {
    if (colour == GroupColour && stroke == GroupStroke) return;
    CloseGroup();
    GroupColour = colour;
    GroupStroke = stroke;
    const std::string& named = Options.ColourNames[size_t(colour)];
    Append(Out, "<g class=\"", Escaped(named.empty() ? kColourNames[colour] : named), "\" ",
           stroke ? "fill=\"none\" stroke=\"" : "fill=\"", Hex(colour), "\">\n");
  }

  void Band(const RecordedShape& s) {
    int64_t x1 = s.X1, y1 = s.Y1, x2 = s.X2, y2 = s.Y2;
    // A solid line is drawn from its left (or upper) end.
    if (s.Mask == 0xFFFF && (x2 < x1 || (x2 == x1 && y2 < y1))) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const double dx = double(x2 - x1), dy = double(y2 - y1);
    const bool xMajor = std::fabs(dx) >= std::fabs(dy);
    const double major = std::max(std::fabs(dx), std::fabs(dy));
    const double minorDelta = xMajor ? dy : dx;
    const double minorDir = minorDelta > 0 ? 1.0 : minorDelta < 0 ? -1.0 : 0.0;
    const double ux = major > 0 ? dx / major : 1.0, uy = major > 0 ? dy / major : 0.0;
    double ax = double(x1) + 0.5 - 0.5 * ux, ay = double(y1) + 0.5 - 0.5 * uy;
    double bx = double(x2) + 0.5 + 0.5 * ux, by = double(y2) + 0.5 + 0.5 * uy;
    // Halfway pixels go to the far side: where a line has them, the band
    // leans that way by half as far as the nearest centre that is not
    // halfway lies from its edge.
    const int64_t g = std::gcd(int64_t(major), int64_t(std::fabs(minorDelta)));
    const bool halves = g > 0 && (int64_t(major) / g) % 2 == 0;
    const double lean = halves ? minorDir * double(g) / (2 * major) : 0.0;
    if (xMajor) {
      ay += lean;
      by += lean;
    } else {
      ax += lean;
      bx += lean;
    }
    const double width = s.Thickness * (major > 0 ? major / std::hypot(dx, dy) : 1.0);
    // Only the part near the page (Liang and Barsky's clipping).
    double t0 = 0, t1 = 1;
    const double ex = bx - ax, ey = by - ay;
    auto clip = [&](double p, double q) {
      if (p == 0) return q >= 0;
      const double t = q / p;
      if (p < 0) t0 = std::max(t0, t); else t1 = std::min(t1, t);
      return t0 <= t1;
    };
    const double w = Recording.Width, h = Recording.Height;
    if (!clip(-ex, ax + kMargin) || !clip(ex, w + kMargin - ax) || !clip(-ey, ay + kMargin) ||
        !clip(ey, h + kMargin - ay))
      return;
    const double length = std::hypot(ex, ey);
    Paint(s.Colour, true);
    auto line = [&](double from, double to) {
      Append(Out, "<line x1=\"", Num(ax + from * ex), "\" y1=\"", Num(ay + from * ey), "\" x2=\"",
             Num(ax + to * ex), "\" y2=\"", Num(ay + to * ey), "\" stroke-width=\"", Num(width), "\"");
    };
    auto on = [&](int64_t i) { return ((s.Mask >> (15 - (i & 15))) & 1) != 0; };
    if (s.Mask != 0xFFFF && dx != 0 && dy != 0) {
      // Renderers do not cut the dashes of a slanting line on pixel edges:
      // each dash is a line of its own.
      const double steps = major + 1;
      const auto firstStep = static_cast<int64_t>(std::floor(t0 * steps));
      const auto lastStep = static_cast<int64_t>(std::ceil(t1 * steps)) - 1;
      for (int64_t i = firstStep; i <= lastStep; ++i) {
        if (!on(i)) continue;
        int64_t end = i;
        while (end < lastStep && on(end + 1)) ++end;
        line(std::max(t0, double(i) / steps), std::min(t1, double(end + 1) / steps));
        Out += "/>\n";
        i = end;
      }
      return;
    }
    line(t0, t1);
    if (s.Mask != 0xFFFF) {
      // The style's bits as dashes and gaps, in steps along the major axis,
      // from the first pixel that follows a gap: every length is positive.
      const double step = length / (major + 1);
      int first = 0;
      while (!(on(first) && !on(first + 15))) ++first;
      std::string dashes;
      for (int i = 0; i < 16;) {
        int n = 0;
        for (const bool lit = on(first + i); i < 16 && on(first + i) == lit; ++i) ++n;
        Append(dashes, dashes.empty() ? "" : " ", Num(n * step));
      }
      Append(Out, " stroke-dasharray=\"", dashes, "\" stroke-dashoffset=\"",
             Num(std::fmod(t0 * length + (16 - first) * step, 16 * step)), "\"");
    }
    Out += "/>\n";
  }

  // The outline as bands around its true offsets, one pixel across the
  // axis it was sampled along: by columns above and below the centre, by
  // rows left and right of it. Each run of neighbouring samples on the arc
  // is one closed band, all of them clockwise, so that where they overlap
  // they still fill.
  void Ring(const RecordedShape& s) {
    const double cx = double(s.X1), cy = double(s.Y1);
    if (s.X2 == 0 && s.Y2 == 0) {
      Paint(s.Colour, false);
      Append(Out, "<rect x=\"", Num(cx), "\" y=\"", Num(cy), "\" width=\"1\" height=\"1\"/>\n");
      return;
    }
    struct Sample {
      int64_t At;
      double Exact;
      bool On;
    };
    std::vector<Sample> sides[4];  // above, below (by column); right, left (by row)
    ArcRange arc;
    arc.Full = s.Full;
    arc.Start = s.Start;
    arc.Span = s.Span;
    arc.Slack = s.Slack;
    const double rx = double(s.X2), ry = double(s.Y2);
    SampleEllipse(s.X2, s.Y2, -s.X1 - 1, Recording.Width - s.X1, -s.Y1 - 1, Recording.Height - s.Y1,
                  [&](int64_t dx, int64_t dy, double exact, bool byColumn) {
                    const int64_t at = byColumn ? dx : dy;
                    std::vector<Sample>& first = sides[byColumn ? 0 : 2];
                    std::vector<Sample>& side = !first.empty() && first.back().At == at ? sides[byColumn ? 1 : 3] : first;
                    const bool seen = s.X1 + dx >= -1 && s.X1 + dx <= Recording.Width && s.Y1 + dy >= -1 &&
                                      s.Y1 + dy <= Recording.Height;
                    side.push_back(Sample{at, exact, seen && OnArc(arc, double(dx), double(dy), rx, ry)});
                  });
    std::string d;
    auto point = [&](bool byColumn, double along, double across) {
      d += (d.empty() || d.back() == 'z' ? 'M' : 'L');
      if (byColumn) Append(d, Num(cx + along), " ", Num(cy + across));
      else Append(d, Num(cx + across), " ", Num(cy + along));
    };
    for (int k = 0; k < 4; ++k) {
      const bool byColumn = k < 2;
      const std::vector<Sample>& side = sides[k];
      for (size_t a = 0; a < side.size();) {
        if (!side[a].On) {
          ++a;
          continue;
        }
        size_t b = a;
        while (b + 1 < side.size() && side[b + 1].On && side[b + 1].At == side[b].At + 1) ++b;
        // Columns: the upper edge left to right, the lower one back; rows:
        // the right edge downwards, the left one back up.
        const double near = byColumn ? 0.0 : 1.0, far = 1.0 - near;
        point(byColumn, double(side[a].At), side[a].Exact + near);
        for (size_t i = a; i <= b; ++i) point(byColumn, double(side[i].At) + 0.5, side[i].Exact + near);
        point(byColumn, double(side[b].At) + 1, side[b].Exact + near);
        point(byColumn, double(side[b].At) + 1, side[b].Exact + far);
        for (size_t i = b + 1; i-- > a;) point(byColumn, double(side[i].At) + 0.5, side[i].Exact + far);
        point(byColumn, double(side[a].At), side[a].Exact + far);
        d += 'z';
        a = b + 1;
      }
    }
    if (d.empty()) return;
    Paint(s.Colour, false);
    Append(Out, "<path d=\"", d, "\"/>\n");
  }

  void Glyphs(const RecordedShape& s) {
    const int64_t size = s.Size, cell = 8 * size;
    std::string d;
    for (size_t i = 0; i < s.Text.size(); ++i) {
      const int64_t gx = s.X1 + int64_t(i) * cell;
      if (gx > Right || gx + cell <= Left) continue;
      uint8_t bits[64];
      const unsigned char* rows = kDefaultFont[static_cast<unsigned char>(s.Text[i])];
      for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) bits[r * 8 + c] = (rows[r] & (0x80 >> c)) != 0 ? 1 : 0;
      std::vector<PixelRect> rects = PixelsToRects(bits, 8, 0, 0, 7, 7);
      for (PixelRect& r : rects) {
        r.X = static_cast<int>(gx + r.X * size);
        r.Y = static_cast<int>(s.Y1 + r.Y * size);
        r.W = static_cast<int>(r.W * size);
        r.H = static_cast<int>(r.H * size);
      }
      AddRects(d, rects, 1);
    }
    if (d.empty()) return;
    Paint(s.Colour, false);
    Append(Out, "<path aria-label=\"", Escaped(s.Text), "\" d=\"", d, "\"/>\n");
  }

  void Runs(const RecordedShape& s) {
    bool used[16] = {};
    for (const PixelRect& r : s.Rects) used[r.Colour & 15] = true;
    for (int colour = 0; colour < 16; ++colour) {
      if (!used[colour]) continue;
      std::string d;
      AddRects(d, s.Rects, colour);
      Paint(colour, false);
      Append(Out, "<path d=\"", d, "\"/>\n");
    }
  }
};

}  // namespace

const char* PaletteColourName(int colour) { return kColourNames[colour & 15]; }

std::string RecordedSvg(const SvgOptions& options) {
  const int page = options.Page < 0 ? Graph.VisualPage : options.Page;
  if (page >= 4 || !Recording.Pages[page].Started) return {};
  const RecordedPage& recorded = Recording.Pages[page];
  const int w = Recording.Width, h = Recording.Height;
  const int left = std::clamp(options.CropX, 0, w - 1), top = std::clamp(options.CropY, 0, h - 1);
  const int right = options.CropWidth > 0 ? std::min(w - 1, left + options.CropWidth - 1) : w - 1;
  const int bottom = options.CropHeight > 0 ? std::min(h - 1, top + options.CropHeight - 1) : h - 1;
  const int shownW = right - left + 1, shownH = bottom - top + 1;
  const int scale = std::clamp(options.Scale, 1, 64);
  SvgWriter out(options, left, top, right, bottom);
  out.Out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  Append(out.Out, "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"", Num(shownW * scale),
         "\" height=\"", Num(shownH * scale), "\" viewBox=\"", Num(left), " ", Num(top), " ", Num(shownW), " ",
         Num(shownH), "\" shape-rendering=\"crispEdges\" stroke-linecap=\"butt\">\n");
  if (!options.Title.empty()) Append(out.Out, "<title>", Escaped(options.Title), "</title>\n");
  for (const RecordedShape& s : recorded.Shapes) out.Shape(s);
  // The pixels drawn last, without changing the record.
  if (recorded.HasPending()) out.Shape(PendingShape(recorded));
  out.End();
  out.Out += "</svg>\n";
  return out.Out;
}
