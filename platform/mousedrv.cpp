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

int ShowCounter = -1;
int PosX = 0, PosY = 0;
ButtonState Buttons[3];

}  // namespace

void ResetMouse() {
  ShowCounter = -1;
  PosX = PosY = 0;
  for (ButtonState& b : Buttons) b = ButtonState{};
}

void FeedMouseMove(int x, int y) {
  // On the screen of the mode in force, or of the last one (640 x 480
  // before any).
  PosX = std::clamp(x, 0, GetMaxX());
  PosY = std::clamp(y, 0, GetMaxY());
}

void FeedMouseButton(int button, bool down) {
  if (button < 0 || button > 2) return;
  ButtonState& b = Buttons[button];
  if (down && !b.down) {
    if (b.presses < INT_MAX) ++b.presses;
    b.pressX = PosX;
    b.pressY = PosY;
  }
  b.down = down;
}

int MouseCursorX() { return PosX; }
int MouseCursorY() { return PosY; }
bool CursorShown() { return ShowCounter == 0; }
int MouseShowCounter() { return ShowCounter; }

void MouseShowCursor() {
  if (ShowCounter < 0) ++ShowCounter;
  NoteDrawing();
}

void MouseHideCursor() {
  if (ShowCounter > INT_MIN) --ShowCounter;
  NoteDrawing();
}

void MouseGetState(int& buttons, int& x, int& y) {
  PollBackend(false);
  buttons = (Buttons[0].down ? 1 : 0) | (Buttons[1].down ? 2 : 0) | (Buttons[2].down ? 4 : 0);
  x = PosX;
  y = PosY;
}

void MouseGetPresses(int button, int& count, int& x, int& y) {
  PollBackend(false);
  if (button < 0 || button > 2) {
    count = 0;
    x = PosX;
    y = PosY;
    return;
  }
  ButtonState& b = Buttons[button];
  count = b.presses;
  x = count > 0 ? b.pressX : PosX;
  y = count > 0 ? b.pressY : PosY;
  b.presses = 0;
}

bool MouseCursorVisible() { return ShowCounter == 0; }
