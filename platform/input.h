// The one input record a backend delivers to the core, and the one
// function that applies it. Every backend only translates its own events
// (SDL's, the browser's, a script's steps) into InputEvents; what they do
// to the program (bytes, held keys, the mouse driver, gestures) is decided
// here, once.
#pragma once

// The kinds, numbered for the web page too (handed across once at start,
// platform/web/webinput.h), so the numbers are never written twice.
#define INPUT_KINDS(X) \
  X(None, 0)           \
  X(KeyByte, 1)        \
  X(KeyDown, 2)        \
  X(KeyUp, 3)          \
  X(MouseMove, 4)      \
  X(MouseButton, 5)    \
  X(Wheel, 6)          \
  X(TouchDown, 7)      \
  X(TouchMove, 8)      \
  X(TouchUp, 9)        \
  X(TouchCancel, 10)   \
  X(PadAdded, 11)      \
  X(PadRemoved, 12)    \
  X(PadButton, 13)     \
  X(PadAxis, 14)       \
  X(Close, 15)

struct InputEvent {
#define INPUT_KIND_ENUM(name, value) name = value,
  enum Kind { INPUT_KINDS(INPUT_KIND_ENUM) };
#undef INPUT_KIND_ENUM
  Kind What = None;
  // By kind:
  //   KeyByte      A = the byte, into the stream (dropped while a key handler is installed)
  //   KeyDown/Up   A = the held-key code (platform/keyevents.h); B = 1 for a typematic
  //                repeat (a handler sees changes only)
  //   MouseMove    A, B = framebuffer pixels (clamped to the screen)
  //   MouseButton  A = the driver's button (0 left, 1 right, 2 middle); B = 1 down, 0 up
  //   Wheel        A = hundredths of a notch, > 0 turned up (away from the user); a
  //                mouse notch is 100, smooth scrolling gives its pixels
  //   Touch...     A = the finger (any number that stays the same while it touches);
  //                B, C = framebuffer pixels
  //   PadAdded/Removed  A = the pad (any number that stays the same while it is plugged in)
  //   PadButton    A = the pad; B = a PadButtons value; C = 1 down, 0 up
  //   PadAxis      A = the pad; B = a PadAxes value; C = -32768 .. 32767 (the sticks: x
  //                right, y down) or 0 .. 32767 (the triggers)
  //   Close        the user closed the window (the program's quit handler runs)
  int A = 0;
  int B = 0;
  int C = 0;
};

// A gamepad's buttons and axes, in the common layout (south = A, the
// bottom face button).
enum PadButtons {
  PadSouth, PadEast, PadWest, PadNorth, PadBack, PadGuide, PadStart, PadLeftStick, PadRightStick,
  PadLeftShoulder, PadRightShoulder, PadUp, PadDown, PadLeft, PadRight, PadButtonCount
};
enum PadAxes { PadLeftX, PadLeftY, PadRightX, PadRightY, PadLeftTrigger, PadRightTrigger, PadAxisCount };

// Applies one event. May end the program (Close runs the quit handler),
// like every Feed function (platform/backend.h).
void ApplyInput(const InputEvent& e);

// A finger held this long without moving is a right click.
constexpr unsigned kTouchHoldMs = 500;
