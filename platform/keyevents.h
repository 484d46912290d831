// Held-key events for programs that need several keys at once.
//
// Codes are make codes of scan code set 1 (bit 7 clear), plus 128 for the
// keys announced by the 0xE0 prefix: Esc 1, W 17, left Ctrl 29, A 30,
// S 31, D 32, right Ctrl 157, Up 200, Left 203, Right 205, Down 208, ...
// While a handler is installed, keys do not reach the byte stream.
#pragma once

using KeyEventHandler = void (*)(int code, bool down);

// Installs a handler (nullptr restores the byte stream) and returns the
// one in force before.
KeyEventHandler SetKeyEventHandler(KeyEventHandler handler);
KeyEventHandler GetKeyEventHandler();

constexpr int kKeyEsc = 1;
constexpr int kKeyW = 17;
constexpr int kKeyLeftCtrl = 29;
constexpr int kKeyA = 30;
constexpr int kKeyS = 31;
constexpr int kKeyD = 32;
constexpr int kKeyRightCtrl = 157;
constexpr int kKeyUp = 200;
constexpr int kKeyLeft = 203;
constexpr int kKeyRight = 205;
constexpr int kKeyDown = 208;
