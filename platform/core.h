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

// What the core knows about its calls into the backend's poll hook.
struct CorePollState {
  bool InPoll = false;       // a poll is running (polls do not nest)
  bool AroundDelay = false;  // the running poll is one around a Delay
  uint64_t DrawCountAtLastPoll = 0;
  int BusyPollsToSkip = 0;   // SkipBusyPolls
  int BusyPollsSkipped = 0;  // since the backend last took the count (TakeSkippedPolls)
};
extern CorePollState Polling;

// Calls the backend's poll hook (not re-entrant).
void PollBackendHook(bool aroundDelay);

// A poll: a busy one that the backend lets pass (SkipBusyPolls) costs a
// counter here, the program polling for every pixel of a long picture;
// any other goes to the hook.
inline void PollBackend(bool aroundDelay) {
  if (Polling.BusyPollsToSkip > 0 && !aroundDelay && Graph.DrawCounter != Polling.DrawCountAtLastPoll &&
      !Polling.InPoll) {
    Polling.DrawCountAtLastPoll = Graph.DrawCounter;
    --Polling.BusyPollsToSkip;
    ++Polling.BusyPollsSkipped;
    return;
  }
  PollBackendHook(aroundDelay);
}

// Reset functions of the modules, called by ResetPlatform.
void ResetGraph();
void ResetKeyboard();
void ResetMouse();
void ResetCrt();
