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
  const uint64_t counter = Graph.drawCounter;
  Graph = GraphState{};
  Graph.drawCounter = counter;
}

}  // namespace

void ResetGraph() {
  ClearGraph();
  NoteDrawing();
}

uint8_t* ActivePixels() { return Graph.open ? Graph.page[Graph.activePage].data() : nullptr; }

void InitGraph(int& driver, int& mode, const std::string& /*path*/) {
  int width = 640, height = 480, pages = 1;
  if (driver == Detect) {
    driver = VGA;
    mode = VGAHi;
  } else if (driver != VGA) {
    Graph.result = grNotDetected;
    return;
  }
  switch (mode) {
    case VGALo: height = 200; pages = 4; break;
    case VGAMed: height = 350; pages = 2; break;
    case VGAHi: height = 480; pages = 1; break;
    default: Graph.result = grInvalidMode; return;
  }
  if (Backend.OpenScreen && !Backend.OpenScreen(width, height, pages)) {
    Graph.open = false;
    Graph.result = grNotDetected;
    return;
  }
  // The new mode starts with blank pages and the default settings.
  ClearGraph();
  Graph.open = true;
  Graph.result = grOk;
  Graph.width = width;
  Graph.height = height;
  Graph.pages = pages;
  // A 640-pixel-wide picture fills a 4:3 screen: a pixel is
  // (4 / 640) / (3 / height) times as wide as it is tall.
  Graph.aspect = (4.0 * height) / (3.0 * width);
  for (int p = 0; p < 4; ++p) Graph.page[p].assign(p < pages ? size_t(width) * height : 0, 0);
  // The mouse stays on the screen of the new mode.
  FeedMouseMove(MouseCursorX(), MouseCursorY());
  NoteDrawing();
}

int GraphResult() {
  int r = Graph.result;
  Graph.result = grOk;
  return r;
}

void CloseGraph() {
  if (!Graph.open) return;
  Graph.open = false;
  NoteDrawing();
  if (Backend.CloseScreen) Backend.CloseScreen();
}

void ClearDevice() {
  if (!Graph.open) return;
  std::fill(Graph.page[Graph.activePage].begin(), Graph.page[Graph.activePage].end(), 0);
  NoteDrawing();
}

int GetMaxX() { return (Graph.width > 0 ? Graph.width : 640) - 1; }
int GetMaxY() { return (Graph.height > 0 ? Graph.height : 480) - 1; }

void SetColor(int colour) { Graph.colour = colour & 15; }
int GetColor() { return Graph.colour; }

void SetFillStyle(int pattern, int colour) {
  Graph.fillPattern = pattern;
  Graph.fillColour = colour & 15;
}

void SetLineStyle(int style, unsigned pattern, int thickness) {
  Graph.lineStyle = style;
  switch (style) {
    case DottedLn: Graph.lineMask = kDottedMask; break;
    case CenterLn: Graph.lineMask = kCenterMask; break;
    case DashedLn: Graph.lineMask = kDashedMask; break;
    case UserBitLn: Graph.lineMask = static_cast<uint16_t>(pattern & 0xFFFF); break;
    default: Graph.lineStyle = SolidLn; Graph.lineMask = 0xFFFF; break;
  }
  Graph.thickness = thickness == ThickWidth ? ThickWidth : NormWidth;
}

void SetTextStyle(int font, int /*direction*/, int size) {
  Graph.font = (font == TriplexFont || font == GothicFont) ? font : DefaultFont;
  Graph.textSize = std::clamp(size, 1, 10);
}

void SetActivePage(int page) {
  if (Graph.open && page >= 0 && page < Graph.pages) Graph.activePage = page;
}

void SetVisualPage(int page) {
  if (Graph.open && page >= 0 && page < Graph.pages && page != Graph.visualPage) {
    Graph.visualPage = page;
    NoteDrawing();
  }
}

int GetActivePage() { return Graph.activePage; }
int GetVisualPage() { return Graph.visualPage; }
