// The keyboard monitor: a table of the keys held down right now, filled
// from the platform's held-key events while a game runs, so that both
// players can hold several keys at once.
//
// Key codes are scan-code-set-1 make codes (bit 7 clear), plus 128 for
// the keys that come with the 0xE0 prefix; the platform's held-key header
// names the ones the game uses (kKeyEsc, kKeyW, kKeyUp, ...). An entry
// tells whether the key is held at this moment; keys are independent of
// each other.
#pragma once

#include <array>
#include <cstdint>

#include "platform/keyevents.h"

// The monitor object. It owns its key table and the handler it replaced;
// the type holds the start values (not installed, table clear).
struct KeyboardMonitor {
  std::array<uint8_t, 256> KeyState{};  // 1 = held down, 0 = released
  uint8_t ExtendedPrefix = 0;  // 128 after a 0xE0 byte until the next byte, else 0
  // The key-event handler in force before Init (nullptr = the byte stream).
  KeyEventHandler SavedKeyboardVector = nullptr;
  // True between Init and Done, so that a second Init cannot save our own
  // handler as the one to restore.
  bool Installed = false;

  // Saves the key-event handler in force, installs KeyboardHandler, then
  // clears the table. While installed, keys do not reach the byte stream.
  void Init();
  // Puts the saved handler back; the byte stream works again. Does
  // nothing when the monitor is not installed.
  void Done();
  // True when the key with this code is held down.
  bool IsDown(uint8_t code) const;
};

// The game's one monitor; the handler fills its table.
extern KeyboardMonitor Keyboard;
// Its table by the names the handler and the tests read.
inline std::array<uint8_t, 256>& KeyState = Keyboard.KeyState;
inline uint8_t& ExtendedPrefix = Keyboard.ExtendedPrefix;

// The installed handler: one key event from the platform (code 0..255 as
// above; other codes are ignored). It feeds the bytes the keyboard
// controller would send for the event to KeyboardByte.
void KeyboardHandler(int code, bool down);
// One byte from the keyboard controller: 0xE0 marks the next code as an
// extended key; otherwise bit 7 set = release, clear = press.
void KeyboardByte(uint8_t b);

// Keyboard = KeyboardMonitor{}: back to the start state (not installed,
// table clear) for a fresh run.
void ResetKeyboardMonitor();
