// Graphics mode, pages and the drawing settings.
#include <algorithm>

#include "platform/core.h"
#include "platform/graph.h"

GraphState Graph;

namespace {

// Bit masks of the predefined line styles, first pixel in bit 15.
constexpr uint16_t kDottedMask = 0xCCCC;  // 2 on, 2 off
constexpr uint16_t kCenterMask = 0xFF18;  // long dash, dot
constexpr uint16_t kDashedMask = 0xF8F8;  // 5 on, 3 off

// Every field back to its start value (pages, settings); only the draw
// counter keeps counting.
void ClearGraph() {
  const uint64_t counter = Graph.DrawCounter;
  Graph = GraphState{};
  Graph.DrawCounter = counter;
}

}  // namespace

void ResetGraph() {
  ClearGraph();
  NoteDrawing();
}

uint8_t* ActivePixels() { return Graph.Open ? Graph.Page[Graph.ActivePage].data() : nullptr; }

void InitGraph(int& driver, int& mode, const std::string& /*path*/) {
  int width = 640, height = 480, pages = 1;
  if (driver == Detect) {
    driver = VGA;
    mode = VGAHi;
  } else if (driver != VGA) {
    Graph.Result = grNotDetected;
    return;
  }
  switch (mode) {
    case VGALo: height = 200; pages = 4; break;
    case VGAMed: height = 350; pages = 2; break;
    case VGAHi: height = 480; pages = 1; break;
    default: Graph.Result = grInvalidMode; return;
  }
  if (Backend.OpenScreen && !Backend.OpenScreen(width, height, pages)) {
    Graph.Open = false;
    Graph.Result = grNotDetected;
    return;
  }
  // The new mode starts with blank pages and the default settings.
  ClearGraph();
  Graph.Open = true;
  Graph.Result = grOk;
  Graph.Width = width;
  Graph.Height = height;
  Graph.Pages = pages;
  // A 640-pixel-wide picture fills a 4:3 screen: a pixel is
  // (4 / 640) / (3 / height) times as wide as it is tall.
  Graph.Aspect = (4.0 * height) / (3.0 * width);
  for (int p = 0; p < 4; ++p) Graph.Page[p].assign(p < pages ? size_t(width) * height : 0, 0);
  // The mouse stays on the screen of the new mode.
  FeedMouseMove(MouseCursorX(), MouseCursorY());
  NoteDrawing();
  RecordNewMode();
}

int GraphResult() {
  int r = Graph.Result;
  Graph.Result = grOk;
  return r;
}

void CloseGraph() {
  if (!Graph.Open) return;
  Graph.Open = false;
  NoteDrawing();
  if (Backend.CloseScreen) Backend.CloseScreen();
}

void ClearDevice() {
  if (!Graph.Open) return;
  std::fill(Graph.Page[Graph.ActivePage].begin(), Graph.Page[Graph.ActivePage].end(), 0);
  NoteDrawing();
  NotePageCleared();
  if (Recorder.On) [[unlikely]] RecordClearedPage();
}

int GetMaxX() { return (Graph.Width > 0 ? Graph.Width : 640) - 1; }
int GetMaxY() { return (Graph.Height > 0 ? Graph.Height : 480) - 1; }

void SetColor(int colour) { Graph.Colour = colour & 15; }
int GetColor() { return Graph.Colour; }

void SetFillStyle(int pattern, int colour) {
  Graph.FillPattern = pattern;
  Graph.FillColour = colour & 15;
}

void SetLineStyle(int style, unsigned pattern, int thickness) {
  Graph.LineStyle = style;
  switch (style) {
    case DottedLn: Graph.LineMask = kDottedMask; break;
    case CenterLn: Graph.LineMask = kCenterMask; break;
    case DashedLn: Graph.LineMask = kDashedMask; break;
    case UserBitLn: Graph.LineMask = static_cast<uint16_t>(pattern & 0xFFFF); break;
    default: Graph.LineStyle = SolidLn; Graph.LineMask = 0xFFFF; break;
  }
  Graph.Thickness = thickness == ThickWidth ? ThickWidth : NormWidth;
}

void SetTextStyle(int font, int /*direction*/, int size) {
  Graph.Font = (font == TriplexFont || font == GothicFont) ? font : DefaultFont;
  Graph.TextSize = std::clamp(size, 1, 10);
}

void SetActivePage(int page) {
  if (Graph.Open && page >= 0 && page < Graph.Pages) Graph.ActivePage = page;
}

void SetVisualPage(int page) {
  if (Graph.Open && page >= 0 && page < Graph.Pages && page != Graph.VisualPage) {
    Graph.VisualPage = page;
    NoteDrawing();
  }
}

int GetActivePage() { return Graph.ActivePage; }
int GetVisualPage() { return Graph.VisualPage; }
