// Mouse-driver emulation: visibility counter, position, button state and
// per-button press counters with the place of the latest press.
#include <algorithm>
#include <climits>

#include "platform/core.h"
#include "platform/graph.h"
#include "platform/mousedrv.h"

namespace {

struct ButtonState {
  bool down = false;
  int presses = 0;
  int pressX = 0;
  int pressY = 0;
};

// The start values are those of a freshly loaded driver: cursor hidden at
// (0, 0), no button down, no presses counted.
struct MouseState {
  int showCounter = -1;
  int x = 0;
  int y = 0;
  ButtonState buttons[3];
};

MouseState Mouse;

}  // namespace

void ResetMouse() { Mouse = MouseState{}; }

void FeedMouseMove(int x, int y) {
  // On the screen of the mode in force, or of the last one (640 x 480
  // before any).
  Mouse.x = std::clamp(x, 0, GetMaxX());
  Mouse.y = std::clamp(y, 0, GetMaxY());
}

void FeedMouseButton(int button, bool down) {
  if (button < 0 || button > 2) return;
  ButtonState& b = Mouse.buttons[button];
  if (down && !b.down) {
    if (b.presses < INT_MAX) ++b.presses;
    b.pressX = Mouse.x;
    b.pressY = Mouse.y;
  }
  b.down = down;
}

int MouseCursorX() { return Mouse.x; }
int MouseCursorY() { return Mouse.y; }
bool CursorShown() { return Mouse.showCounter == 0; }
int MouseShowCounter() { return Mouse.showCounter; }

void MouseShowCursor() {
  if (Mouse.showCounter < 0) ++Mouse.showCounter;
  NoteDrawing();
}

void MouseHideCursor() {
  if (Mouse.showCounter > INT_MIN) --Mouse.showCounter;
  NoteDrawing();
}

void MouseGetState(int& buttons, int& x, int& y) {
  PollBackend(false);
  buttons = (Mouse.buttons[0].down ? 1 : 0) | (Mouse.buttons[1].down ? 2 : 0) | (Mouse.buttons[2].down ? 4 : 0);
  x = Mouse.x;
  y = Mouse.y;
}

void MouseGetPresses(int button, int& count, int& x, int& y) {
  PollBackend(false);
  if (button < 0 || button > 2) {
    count = 0;
    x = Mouse.x;
    y = Mouse.y;
    return;
  }
  ButtonState& b = Mouse.buttons[button];
  count = b.presses;
  x = count > 0 ? b.pressX : Mouse.x;
  y = count > 0 ? b.pressY : Mouse.y;
  b.presses = 0;
}

bool MouseCursorVisible() { return Mouse.showCounter == 0; }
