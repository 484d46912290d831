#include "duel/keyboard.h"

#include <cstring>

uint8_t KeyState[256];
uint8_t ExtendedPrefix = 0;
KeyEventHandler SavedKeyboardVector = nullptr;
KeyboardMonitor Keyboard;

// True between Init and Done, so that a second Init cannot save our own
// handler as the one to restore.
static bool KeyboardInstalled = false;

void KeyboardByte(uint8_t b) {
  if (b == 0xE0) {
    ExtendedPrefix = 128;
    return;
  }
  const int index = ((b & 0x7F) + ExtendedPrefix) % 256;
  KeyState[index] = (b & 0x80) == 0 ? 1 : 0;
  ExtendedPrefix = 0;
}

void KeyboardHandler(int code, bool down) {
  if (code < 0 || code > 255) return;
  const uint8_t make = static_cast<uint8_t>(code & 0x7F);
  const uint8_t b = static_cast<uint8_t>(down ? make : (make | 0x80));
  if (b == 0xE0) {
    // The release of make code 0x60 would read as the prefix byte; no real
    // key sends it, but an event for it must not leave the key held.
    KeyState[code] = 0;
    ExtendedPrefix = 0;
    return;
  }
  if (code >= 128) KeyboardByte(0xE0);
  KeyboardByte(b);
}

void KeyboardMonitor::Init() {
  if (!KeyboardInstalled) {
    SavedKeyboardVector = SetKeyEventHandler(KeyboardHandler);
    KeyboardInstalled = true;
  }
  std::memset(KeyState, 0, sizeof KeyState);
  ExtendedPrefix = 0;
}

void KeyboardMonitor::Done() {
  if (!KeyboardInstalled) return;
  SetKeyEventHandler(SavedKeyboardVector);
  KeyboardInstalled = false;
}

bool KeyboardMonitor::IsDown(uint8_t code) const { return KeyState[code] != 0; }

// The platform's own reset removes any installed handler; this only forgets
// ours.
void ResetKeyboardMonitor() {
  KeyboardInstalled = false;
  SavedKeyboardVector = nullptr;
  std::memset(KeyState, 0, sizeof KeyState);
  ExtendedPrefix = 0;
}
