// State shared by the platform core's modules. Not for programs or
// backends.
#pragma once

#include <cstdint>
#include <string>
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

// The drawing recorder's switch (platform/recorder.h): each drawing call
// tests it once and hands its shape to the Record function when it is on.
struct RecorderSwitch {
  bool On = false;
};
extern RecorderSwitch Recorder;
// Shapes in page pixels, on the active page, as the calls were given;
// clipping is the recorder's.
void RecordLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour, uint16_t mask, int thickness);
void RecordBar(int64_t left, int64_t top, int64_t right, int64_t bottom, int colour);  // on the screen
void RecordPixel(int x, int y, int colour);                                           // on the screen
// rx, ry: the radii; an arc from start through span degrees, slack at both
// ends, or the full ring.
void RecordArc(int64_t x, int64_t y, int64_t rx, int64_t ry, bool full, double start, double span,
               double slack, int thickness, int colour);
void RecordBitmapText(int64_t x, int64_t y, int size, int colour, const std::string& text);
// The page's pixels of a rectangle as they stand after a call that has no
// shape of its own (a restored image buffer).
void RecordArea(int64_t left, int64_t top, int64_t right, int64_t bottom);
void RecordClearedPage();  // the active page cleared to colour 0
void RecordNewMode();      // every page blank in a new mode

// Reset functions of the modules, called by ResetPlatform.
void ResetGraph();
void ResetKeyboard();
void ResetMouse();
void ResetCrt();
void ResetRecorder();
