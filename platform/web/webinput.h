// Translation of the browser's input into what the platform core is fed:
// key bytes, held-key codes, mouse positions and buttons.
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

// The DOM code names (KeyboardEvent.code) with a held-key code, and the
// DOM key names (KeyboardEvent.key) that add bytes to the stream, each
// list joined by line ends for the page.
const std::string& DomCodeNames();
const std::string& DomKeyNames();

// The index of a name in those lists, or -1.
int DomCodeIndex(const std::string& code);
int DomKeyIndex(const std::string& key);

// Modifier and state bits of a key event.
constexpr int kWebShift = 1;
constexpr int kWebCtrl = 2;
constexpr int kWebAlt = 4;
constexpr int kWebMeta = 8;
constexpr int kWebAltGraph = 16;
constexpr int kWebRepeat = 32;

// One event as the page queues it.
struct WebEvent {
  enum Kind { None, KeyDown, KeyUp, MouseMove, MouseButton, Repaint };
  Kind kind = None;
  // KeyDown/KeyUp: a = DomCodeIndex (-1 unknown); b = the key: a code
  // point (> 0) for a key that types a character, -1 - DomKeyIndex for a
  // named key, 0 for any other; c = the modifier bits.
  // MouseMove: a, b = position in canvas pixels (the shown picture's
  // pixels, 4:3). MouseButton: a = DOM button (0 left, 1 middle, 2 right),
  // b = 1 down / 0 up.
  int a = 0, b = 0, c = 0;
};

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
