// Text: the 8 x 8 bitmap font (code page 866) and the stroked Gothic and
// Triplex fonts, drawn left/top justified, byte for byte.
//
// Sizes: the bitmap font is magnified by the size (8 * size pixels per
// byte). A stroked font's cap height grows geometrically with the size,
// from 11 pixels at size 1 to 44 at size 6 and 133 at size 10; TextHeight
// reports that cap height, so descenders reach below it.
#include <cmath>

#include "platform/core.h"
#include "platform/fontdata.h"
#include "platform/graph.h"
#include "platform/realmath.h"

namespace {

constexpr int kCapHeight[11] = {11, 11, 14, 19, 25, 33, 44, 58, 77, 101, 133};

const StrokeFont* CurrentStrokeFont() {
  if (Graph.Font == TriplexFont) return &kTriplexFont;
  if (Graph.Font == GothicFont) return &kGothicFont;
  return nullptr;
}

double StrokeScale(const StrokeFont& font) { return double(kCapHeight[Graph.TextSize]) / double(font.Base - font.Top); }

// The Hershey Gothic face is wide; set at 85 % of its width, an
// eight-letter title of size 6 fills the middle of a 640-pixel screen.
double WidthFactor(const StrokeFont& font) { return &font == &kGothicFont ? 0.85 : 1.0; }

// Each glyph advances by a whole number of pixels, so the width of a text
// is the sum of the widths of its parts.
int64_t Advance(const StrokeGlyph& g, double scale) { return Round((g.Right - g.Left) * scale); }

// Bytes without a stroked glyph are spaced like a blank.
const StrokeGlyph& GlyphOf(const StrokeFont& font, unsigned char b) {
  return font.Glyphs[(b >= 32 && b < 128) ? b - 32 : 0];
}

void DrawBitmapText(int64_t x, int64_t y, const std::string& text) {
  int64_t s = Graph.TextSize;
  int64_t cell = 8 * s;
  for (size_t i = 0; i < text.size(); ++i) {
    int64_t gx = x + int64_t(i) * cell;
    if (gx >= Graph.Width) break;
    if (gx + cell <= 0 || y + cell <= 0 || y >= Graph.Height) continue;
    const unsigned char* rows = kDefaultFont[static_cast<unsigned char>(text[i])];
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        if (!(rows[r] & (0x80 >> c))) continue;
        for (int64_t sy = 0; sy < s; ++sy)
          for (int64_t sx = 0; sx < s; ++sx) PlotPixel(gx + c * s + sx, y + r * s + sy, Graph.Colour);
      }
  }
}

// Recorded: each stroke is also kept by the drawing recorder.
template <bool Recorded>
void DrawStrokeText(const StrokeFont& font, int64_t x, int64_t y, const std::string& text) {
  double scale = StrokeScale(font);
  double xScale = scale * WidthFactor(font);
  int64_t pen = x;
  for (unsigned char b : text) {
    const StrokeGlyph& g = GlyphOf(font, b);
    int64_t advance = Advance(g, xScale);
    // Strokes may reach a little beyond the glyph's own box.
    int64_t reach = Round(scale * 32);
    if (pen >= Graph.Width + reach) break;
    if (pen + advance + reach >= 0) {
      bool down = false;
      int64_t px = 0, py = 0;
      for (unsigned v = 0; v < g.Count; ++v) {
        int vx = font.Coords[2 * (g.Offset + v)], vy = font.Coords[2 * (g.Offset + v) + 1];
        if (vx == -128) {
          down = false;
          continue;
        }
        int64_t qx = pen + Round((vx - g.Left) * xScale);
        int64_t qy = y + Round((vy - font.Top) * scale);
        if (down) {
          DrawLineMasked(px, py, qx, qy, Graph.Colour, 0xFFFF);
          if constexpr (Recorded) RecordLine(px, py, qx, qy, Graph.Colour, 0xFFFF, NormWidth);
        }
        px = qx;
        py = qy;
        down = true;
      }
    }
    pen += advance;
  }
}

}  // namespace

void OutTextXY(int x, int y, const std::string& text) {
  if (!Graph.Open) return;
  NoteDrawing();
  if (const StrokeFont* font = CurrentStrokeFont()) {
    if (Recorder.On) [[unlikely]] DrawStrokeText<true>(*font, x, y, text);
    else DrawStrokeText<false>(*font, x, y, text);
  } else {
    DrawBitmapText(x, y, text);
    if (Recorder.On) [[unlikely]] RecordBitmapText(x, y, Graph.TextSize, Graph.Colour, text);
  }
  NoteTextDrawn(x, y, text);
}

int TextWidth(const std::string& text) {
  if (const StrokeFont* font = CurrentStrokeFont()) {
    double xScale = StrokeScale(*font) * WidthFactor(*font);
    int64_t w = 0;
    for (unsigned char b : text) w += Advance(GlyphOf(*font, b), xScale);
    return static_cast<int>(std::min<int64_t>(w, INT32_MAX));
  }
  int64_t w = int64_t(text.size()) * 8 * Graph.TextSize;
  return static_cast<int>(std::min<int64_t>(w, INT32_MAX));
}

int TextHeight(const std::string& /*text*/) {
  if (CurrentStrokeFont()) return kCapHeight[Graph.TextSize];
  return 8 * Graph.TextSize;
}
