// State shared by the platform core's modules. Not for programs or
// backends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/graph.h"

struct InputEvent;  // platform/input.h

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

// What ApplyInput (platform/input.cpp) feeds the modules.
void FeedKeyByte(unsigned char b);            // into the byte stream
void FeedKeyEvent(int code, bool down);       // the keyboard's held keys
// A held key from another source (bit 1..7: the gamepads); the handler
// sees a key down while any source holds it.
void FeedHeldKey(int code, int sourceBit, bool down);
void FeedMouseMove(int x, int y);             // framebuffer pixels, clamped to the screen
void FeedMouseButton(int button, bool down);  // a press counts at the current position
void FeedWheel(int hundredths);               // > 0 up; 100 is one notch
void FeedQuit();                              // the user closed the window: runs the quit handler
void FeedTouch(const InputEvent& e);          // the touch gestures (platform/touch.cpp)
void FeedPad(const InputEvent& e);            // the gamepads' held keys (platform/gamepads.cpp)
// A finger waits to become a right click (held still long enough); the
// polls look at the clock for it only then.
extern bool TouchHoldPending;
void CheckTouchHold();

// Calls the backend's poll hook (not re-entrant).
void PollBackend(bool aroundDelay);
// A read waited for input: the next idle poll looks at the clock for the
// rest task at once (in a wait the polls come seldom, not by thousands).
void NoteWaitedForInput();

// Tell the backend's Text hook what was drawn as text, or covered.
void NoteTextDrawn(int x, int y, const std::string& text);
void NoteAreaCovered(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
void NotePageCleared();

// Reset functions of the modules, called by ResetPlatform.
void ResetGraph();
void ResetKeyboard();
void ResetMouse();
void ResetCrt();
void ResetTextInput();
void ResetTouch();
void ResetPads();
