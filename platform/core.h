// State shared by the platform core's modules. Not for programs or
// backends.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/graph.h"
#include "platform/realmath.h"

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

// The part of an outline that Circle and Arc draw.
struct ArcRange {
  bool Full = true;
  double Start = 0;  // degrees, 0 <= start < 360
  double Span = 0;   // degrees, 0 <= span < 360
  double Slack = 0;  // degrees of tolerance at both ends
};
constexpr double kArcPi = 3.14159265358979323846;
// True when the outline's pixel at (dx, dy) from the centre lies on the
// arc of the ellipse with radii rx, ry.
bool OnArc(const ArcRange& arc, double dx, double dy, double rx, double ry);

// The outline of the ellipse with radii rx, ry >= 0 (not both 0), sampled
// by columns where it is flatter than 45 degrees and by rows where it is
// steeper, so it stays connected: visit(dx, dy, exact, byColumn) for each
// pixel offset from the centre, exact being the true offset along the
// sampling axis that dy (by column) or dx (by row) rounds. Only columns
// dx in [dxLo, dxHi] and rows dy in [dyLo, dyHi] are visited.
template <typename Visit>
void SampleEllipse(int64_t rx, int64_t ry, int64_t dxLo, int64_t dxHi, int64_t dyLo, int64_t dyHi, Visit visit) {
  const double frx = double(rx), fry = double(ry);
  const double diag = std::sqrt(frx * frx + fry * fry);
  const int64_t colLimit = Trunc(std::floor(frx * frx / diag));
  const int64_t rowLimit = Trunc(std::floor(fry * fry / diag));
  for (int64_t dx = std::max(-colLimit, dxLo); dx <= std::min(colLimit, dxHi); ++dx) {
    const double t = double(dx) / frx;
    const double exact = fry * std::sqrt(std::max(0.0, 1.0 - t * t));
    const int64_t dy = Round(exact);
    visit(dx, -dy, -exact, true);
    if (dy != 0) visit(dx, dy, exact, true);
  }
  for (int64_t dy = std::max(-rowLimit, dyLo); dy <= std::min(rowLimit, dyHi); ++dy) {
    const double t = ry > 0 ? double(dy) / fry : 0.0;
    const double exact = frx * std::sqrt(std::max(0.0, 1.0 - t * t));
    const int64_t dx = Round(exact);
    visit(dx, dy, exact, false);
    if (dx != 0) visit(-dx, dy, -exact, false);
  }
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
// A read waited for input: the next idle poll looks at the clock for the
// rest task at once (in a wait the polls come seldom, not by thousands).
void NoteWaitedForInput();

// Tell the backend's Text hook what was drawn as text, or covered.
void NoteTextDrawn(int x, int y, const std::string& text);
void NoteAreaCovered(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
void NotePageCleared();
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
// An outline one pixel wide around the radii rx, ry.
void RecordArc(int64_t x, int64_t y, int64_t rx, int64_t ry, const ArcRange& arc, int colour);
void RecordBitmapText(int64_t x, int64_t y, int size, int colour, const std::string& text);
// The page's pixels of a rectangle as they stand after a call that has no
// shape of its own (a restored image buffer).
void RecordArea(int64_t left, int64_t top, int64_t right, int64_t bottom);
// An image buffer filled by GetImage, and one PutImage is about to put
// back at (x, y): true when the buffer holds what its area held when it
// was saved and nothing drawn since reached beyond it, so that the record
// goes back to that moment (the put then records nothing more).
void RecordSavedArea(int left, int top, const void* bitmap);
bool RecordRestoredArea(int x, int y, const void* bitmap);
void RecordClearedPage();  // the active page cleared to colour 0
void RecordNewMode();      // every page blank in a new mode

// Reset functions of the modules, called by ResetPlatform.
void ResetGraph();
void ResetKeyboard();
void ResetMouse();
void ResetCrt();
void ResetTextInput();
void ResetTouch();
void ResetPads();
void ResetRecorder();
