// State shared by the platform core's modules. Not for programs or
// backends.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/graph.h"

// The start values are those of a freshly entered mode.
struct GraphState {
  bool Open = false;
  int Result = grOk;
  int Width = 0;   // of the mode in force, or the last one after CloseGraph
  int Height = 0;
  int Pages = 0;
  std::vector<uint8_t> Page[4];
  int ActivePage = 0;
  int VisualPage = 0;
  int Colour = 15;
  int FillPattern = SolidFill;
  int FillColour = 15;
  int LineStyle = SolidLn;
  uint16_t LineMask = 0xFFFF;
  int Thickness = NormWidth;
  int Font = DefaultFont;
  int TextSize = 1;
  // Vertical radius of a circle per horizontal radius unit: circles look
  // round on a 4:3 screen.
  double Aspect = 1.0;
  uint64_t DrawCounter = 0;
};

extern GraphState Graph;
extern BackendHooks Backend;

// Active page pixels, or nullptr while graphics mode is off.
uint8_t* ActivePixels();
inline void NoteDrawing() { ++Graph.DrawCounter; }

// Sets a pixel of the active page when it lies on the screen.
inline void PlotPixel(int64_t x, int64_t y, int colour) {
  if (x < 0 || y < 0 || x >= Graph.Width || y >= Graph.Height || !Graph.Open) return;
  Graph.Page[Graph.ActivePage][static_cast<size_t>(y) * Graph.Width + static_cast<size_t>(x)] =
      static_cast<uint8_t>(colour & 15);
}

// A line in the given colour, 1 pixel wide; the mask bit (15 - i % 16) of
// the i-th pixel from the start decides whether it is drawn.
void DrawLineMasked(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour, uint16_t mask);

// Calls the backend's poll hook (not re-entrant).
void PollBackend(bool aroundDelay);
// A read waited for input: the next idle poll looks at the clock for the
// rest task at once (in a wait the polls come seldom, not by thousands).
void NoteWaitedForInput();

// Reset functions of the modules, called by ResetPlatform.
void ResetGraph();
void ResetKeyboard();
void ResetMouse();
void ResetCrt();
