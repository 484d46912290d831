// The mouse interface: a thin layer over the mouse driver.
#pragma once

extern int LastPressX;  // x of the most recent press reported by MouseButtonPressed
extern int LastPressY;

void SetMouseVisible(bool visible);
void GetMouseState(int& buttons, int& x, int& y);
int MouseX();
int MouseY();
void GetButtonPresses(int button, int& count, int& x, int& y);
// True when the button (0 left, 1 right, 2 middle) was pressed since the
// previous query for it; stores the press position in LastPressX/Y.
bool MouseButtonPressed(int button);
