// Translation of SDL input events into the core's input record
// (platform/input.h): key bytes, held-key codes, the mouse and its wheel,
// fingers and game controllers.
//
// Everything here is a pure function of the event (and of the window's
// picture geometry), so it can be tested with synthetic events.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/cp866.h"
#include "platform/input.h"
#include "platform/view.h"

// One thing an event asks for: input for the core, or the window's own.
struct InputAction {
  // FullScreen and Screenshot are the window's own keys (F11, Print
  // Screen, Shift+F12), which never reach the program.
  enum Type { Feed, Repaint, FullScreen, Screenshot };
  Type Kind = Feed;
  InputEvent Event;  // Feed: what ApplyInput takes
};

// At most this many actions come from one event.
constexpr int kMaxActionsPerEvent = 32;

// The bytes a key-down event adds to the stream besides its typed text:
// Enter 13, Backspace 8, Tab 9, Esc 27, and 0 + scan code for the
// extended keys (arrows, Home, End, PgUp, PgDn, Ins, Del, F1..F12, and the
// keypad's navigation keys while Num Lock is off). Returns the count (0..2).
int KeyDownBytes(const SDL_Keysym& key, unsigned char out[2]);

// The held-key code of a physical key: its scan code set 1 make code,
// plus 128 for the keys that send the 0xE0 prefix. 0 for keys without one.
int KeyCodeOf(SDL_Scancode scancode);

// SDL mouse button to the driver's numbering (0 left, 1 right,
// 2 middle); -1 for the others.
int DriverButton(uint8_t sdlButton);

// The window's own action for a key with the modifiers mod: FullScreen
// for F11, Screenshot for Print Screen and for Shift+F12 (which desktops
// that keep Print Screen for themselves leave to the window); -1 for the
// keys that belong to the program.
int WindowKeyAction(SDL_Scancode scancode, uint16_t mod = KMOD_NONE);

// Translates one event. keyHandler tells whether held-key events are
// wanted (then keys give KeyDown/KeyUp and no bytes). Mouse events that
// SDL makes from touches are left out: the fingers' own events count.
// A controller's arrival is the caller's (it opens the controller). The window's
// own keys act when they go down (not on repeats) and give the program
// nothing, whether it reads bytes or held keys. Returns the
// number of actions written (at most kMaxActionsPerEvent).
int TranslateEvent(const SDL_Event& event, bool keyHandler, const ViewGeometry& view,
                   InputAction* out);
