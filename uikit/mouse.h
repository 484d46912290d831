// The mouse interface: a thin layer over the mouse driver.
#pragma once

// Where the most recent press reported by MouseButtonPressed happened.
struct MousePressRecord {
  int LastPressX = 0;
  int LastPressY = 0;
};
extern MousePressRecord MousePresses;
inline int& LastPressX = MousePresses.LastPressX;
inline int& LastPressY = MousePresses.LastPressY;

void SetMouseVisible(bool visible);
void GetMouseState(int& buttons, int& x, int& y);
int MouseX();
int MouseY();
void GetButtonPresses(int button, int& count, int& x, int& y);
// True when the button (0 left, 1 right, 2 middle) was pressed since the
// previous query for it; stores the press position in LastPressX/Y.
bool MouseButtonPressed(int button);
// Notches the wheel turned since the previous query (> 0 up, away from
// the user); 0 without a wheel.
int MouseWheelTurned();
