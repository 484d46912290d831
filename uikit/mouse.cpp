// The mouse interface: each operation is one request to the mouse driver.
#include "uikit/mouse.h"

#include "platform/mousedrv.h"

int LastPressX = 0;
int LastPressY = 0;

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

void GetButtonPresses(int button, int& count, int& x, int& y) {
  if (button < 0 || button > 2) {
    // The driver knows three buttons; any other number has never been
    // pressed. Report the current position, as the driver does for a
    // button without presses.
    int buttons = 0;
    MouseGetState(buttons, x, y);
    count = 0;
    return;
  }
  MouseGetPresses(button, count, x, y);
}

bool MouseButtonPressed(int button) {
  int count = 0, x = 0, y = 0;
  GetButtonPresses(button, count, x, y);
  LastPressX = x;
  LastPressY = y;
  return count > 0;
}
