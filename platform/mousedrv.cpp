// Mouse-driver emulation: visibility counter, position, button state and
// per-button press counters with the place of the latest press.
#include <algorithm>
#include <climits>

#include "platform/core.h"
#include "platform/graph.h"
#include "platform/mousedrv.h"

namespace {

struct ButtonState {
  bool Down = false;
  int Presses = 0;
  int PressX = 0;
  int PressY = 0;
};

// The start values are those of a freshly loaded driver: cursor hidden at
// (0, 0), no button down, no presses counted.
struct MouseState {
  int ShowCounter = -1;
  int X = 0;
  int Y = 0;
  ButtonState Buttons[3];
  int WheelNotches = 0;  // turned up (> 0) or down since the last wheel request
  int WheelPart = 0;     // hundredths of a notch of smooth scrolling not counted yet
};

MouseState Mouse;

}  // namespace

void ResetMouse() { Mouse = MouseState{}; }

void FeedMouseMove(int x, int y) {
  // On the screen of the mode in force, or of the last one (640 x 480
  // before any).
  Mouse.X = std::clamp(x, 0, GetMaxX());
  Mouse.Y = std::clamp(y, 0, GetMaxY());
}

void FeedMouseButton(int button, bool down) {
  if (button < 0 || button > 2) return;
  ButtonState& b = Mouse.Buttons[button];
  if (down && !b.Down) {
    if (b.Presses < INT_MAX) ++b.Presses;
    b.PressX = Mouse.X;
    b.PressY = Mouse.Y;
  }
  b.Down = down;
}

void FeedWheel(int hundredths) {
  // A mouse notch is 100; an event of half a notch or more counts as at
  // least one (browsers give 50 to 120 pixels a notch), smaller ones
  // (touchpads, smooth scrolling) add up to notches.
  constexpr int kNotch = 100;
  constexpr int kMost = 1 << 20;
  int notches = 0;
  if (hundredths >= kNotch / 2 || hundredths <= -kNotch / 2) {
    const int h = std::clamp(hundredths, -kMost * kNotch, kMost * kNotch);
    notches = (h + (h > 0 ? kNotch / 2 : -kNotch / 2)) / kNotch;
  } else {
    Mouse.WheelPart += hundredths;
    notches = Mouse.WheelPart / kNotch;
    Mouse.WheelPart -= notches * kNotch;
  }
  Mouse.WheelNotches = std::clamp(Mouse.WheelNotches + notches, -kMost, kMost);
}

int MouseGetWheel() {
  PollBackend(false);
  const int n = Mouse.WheelNotches;
  Mouse.WheelNotches = 0;
  return n;
}

int MouseCursorX() { return Mouse.X; }
int MouseCursorY() { return Mouse.Y; }
bool CursorShown() { return Mouse.ShowCounter == 0; }
int MouseShowCounter() { return Mouse.ShowCounter; }

void MouseShowCursor() {
  if (Mouse.ShowCounter < 0) ++Mouse.ShowCounter;
  NoteDrawing();
}

void MouseHideCursor() {
  if (Mouse.ShowCounter > INT_MIN) --Mouse.ShowCounter;
  NoteDrawing();
}

void MouseGetState(int& buttons, int& x, int& y) {
  PollBackend(false);
  buttons = (Mouse.Buttons[0].Down ? 1 : 0) | (Mouse.Buttons[1].Down ? 2 : 0) | (Mouse.Buttons[2].Down ? 4 : 0);
  x = Mouse.X;
  y = Mouse.Y;
}

void MouseGetPresses(int button, int& count, int& x, int& y) {
  PollBackend(false);
  if (button < 0 || button > 2) {
    count = 0;
    x = Mouse.X;
    y = Mouse.Y;
    return;
  }
  ButtonState& b = Mouse.Buttons[button];
  count = b.Presses;
  x = count > 0 ? b.PressX : Mouse.X;
  y = count > 0 ? b.PressY : Mouse.Y;
  b.Presses = 0;
}

bool MouseCursorVisible() { return Mouse.ShowCounter == 0; }
