// Mouse-driver emulation: the services a DOS mouse driver offers.
//
// The cursor (an arrow) is drawn by the layer over the presented picture,
// never into the program's pages. Visibility is a nesting counter that
// starts at -1 (hidden); the cursor shows while it is 0. Show never raises
// it above 0.
#pragma once

// Service 1: show the cursor (counter + 1, at most 0).
void MouseShowCursor();
// Service 2: hide the cursor (counter - 1).
void MouseHideCursor();
// Service 3: button status bits (bit 0 left, bit 1 right, bit 2 middle)
// and the current position in framebuffer pixels.
void MouseGetState(int& buttons, int& x, int& y);
// Service 5: presses of a button (0 left, 1 right, 2 middle) since the
// previous service-5 request for it, with the position of the latest
// press; the count is reset by the request. With no press since, x and y
// are the current position.
void MouseGetPresses(int button, int& count, int& x, int& y);
// The wheel (the wheel mice's driver extension): notches turned since the
// previous request, > 0 up (away from the user); the count is reset by
// the request.
int MouseGetWheel();
// True while the cursor is visible (counter at 0).
bool MouseCursorVisible();
