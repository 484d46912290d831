// Translation of the browser's input into the core's input record
// (platform/input.h): key bytes, held-key codes, the mouse and its wheel,
// touches and gamepads.
//
// The page's JavaScript reduces each DOM event to a few numbers (WebEvent):
// a key's physical place (KeyboardEvent.code) and its meaning
// (KeyboardEvent.key) as indexes into the name lists below, or its
// character as a code point; a pointer position in canvas pixels. What
// they mean for the program is decided here, in plain C++, so that it can
// be tested without a browser.
#pragma once

#include <cstdint>
#include <string>

#include "platform/input.h"

// The DOM code names (KeyboardEvent.code) with a held-key code, and the
// DOM key names (KeyboardEvent.key) that add bytes to the stream, each
// list joined by line ends for the page.
const std::string& DomCodeNames();
const std::string& DomKeyNames();

// The index of a name in those lists, or -1.
int DomCodeIndex(const std::string& code);
int DomKeyIndex(const std::string& key);

// The page's event kinds and the bits of a key event's modifiers, each
// once: the page is handed them at start (WebConstants).
#define WEB_EVENT_KINDS(X)                                                                  \
  X(None, 0) X(KeyDown, 1) X(KeyUp, 2) X(MouseMove, 3) X(MouseButton, 4) X(Repaint, 5)       \
  X(SavePicture, 6) X(Wheel, 7) X(TouchDown, 8) X(TouchMove, 9) X(TouchUp, 10)               \
  X(TouchCancel, 11) X(PadAdded, 12) X(PadRemoved, 13) X(PadButton, 14) X(PadAxis, 15)
#define WEB_MODIFIER_BITS(X) \
  X(Shift, 1) X(Ctrl, 2) X(Alt, 4) X(Meta, 8) X(AltGraph, 16) X(Repeat, 32)

#define WEB_MODIFIER_CONSTANT(name, value) constexpr int kWeb##name = value;
WEB_MODIFIER_BITS(WEB_MODIFIER_CONSTANT)
#undef WEB_MODIFIER_CONSTANT

// One event as the page queues it.
struct WebEvent {
#define WEB_EVENT_ENUM(name, value) name = value,
  enum Kind { WEB_EVENT_KINDS(WEB_EVENT_ENUM) };
#undef WEB_EVENT_ENUM
  Kind kind = None;
  // KeyDown/KeyUp: a = DomCodeIndex (-1 unknown); b = the key: a code
  // point (> 0) for a key that types a character, -1 - DomKeyIndex for a
  // named key, 0 for any other; c = the modifier bits.
  // MouseMove: a, b = position in canvas pixels (the shown picture's
  // pixels, 4:3). MouseButton: a = DOM button (0 left, 1 middle, 2 right),
  // b = 1 down / 0 up.
  // Wheel: a = the DOM deltaMode (0 pixels, 1 lines, 2 pages), b = deltaY
  // in hundredths of that unit (> 0 towards the user).
  // Touch...: a = the pointer id, b, c = position in canvas pixels.
  // Pad...: a = the gamepad's index; PadButton: b = the button of the
  // standard mapping (0 south ... 16 home), c = 0 released, else its value
  // in thousandths (at least 1); PadAxis: b = the axis (0, 1 the left
  // stick, 2, 3 the right), c = its value times 32767.
  int a = 0, b = 0, c = 0;
};

// The kinds and the modifier bits as the page reads them: "Name=value"
// lines, kinds first ("KeyDown=1"), then the bits ("Shift=1").
const std::string& WebConstants();

// The held-key code (scan code set 1, plus 128 for the keys sent with the
// 0xE0 prefix) of a DOM code index; 0 for none.
int WebKeyCode(int codeIndex);

// The bytes a key-down adds to the byte stream (at most 2): Enter 13,
// Backspace 8, Tab 9 (Shift+Tab 0 and 0x0F), Esc 27, 0 + scan code for
// the arrows, Home, End, PgUp, PgDn, Ins, Del and F1..F12, and a typed
// character's code page 866 byte. A character typed with Ctrl or Meta
// held (a browser shortcut, or a control key) types nothing; AltGr types.
int WebKeyBytes(const WebEvent& e, unsigned char out[2]);

// The mouse driver's button (0 left, 1 right, 2 middle) of a DOM button;
// -1 for the others.
int WebDriverButton(int domButton);

// A canvas position (shown pixels, frameW x ShownHeight) to framebuffer
// pixels, clamped to the screen: rows through the same 4:3 mapping the
// picture is shown with.
void CanvasToFrame(int cx, int cy, int frameW, int frameH, int& fx, int& fy);

// At most this many core events come from one page event.
constexpr int kMaxInputsPerWebEvent = 2;

// Translates one page event into the core's input record
// (platform/input.h) for a screen of frameW x frameH; keyHandler tells
// whether held keys are wanted (then keys give KeyDown/KeyUp, else their
// bytes). Repaint and SavePicture are the page's own and give nothing.
// Returns the number written.
int TranslateWebEvent(const WebEvent& e, bool keyHandler, int frameW, int frameH, InputEvent* out);
