// The mouse interface: each operation is one request to the mouse driver.
#include "uikit/mouse.h"

#include "platform/mousedrv.h"

MousePressRecord MousePresses;

void SetMouseVisible(bool visible) {
  if (visible) {
    MouseShowCursor();
  } else {
    MouseHideCursor();
  }
}

void GetMouseState(int& buttons, int& x, int& y) { MouseGetState(buttons, x, y); }

int MouseX() {
  int buttons = 0, x = 0, y = 0;
  MouseGetState(buttons, x, y);
  return x;
}

int MouseY() {
  int buttons = 0, x = 0, y = 0;
  MouseGetState(buttons, x, y);
  return y;
}

// A button number the driver does not know has never been pressed; the
// driver then reports the current position.
void GetButtonPresses(int button, int& count, int& x, int& y) {
  MouseGetPresses(button, count, x, y);
}

bool MouseButtonPressed(int button) {
  int count = 0, x = 0, y = 0;
  GetButtonPresses(button, count, x, y);
  LastPressX = x;
  LastPressY = y;
  return count > 0;
}

int MouseWheelTurned() { return MouseGetWheel(); }
