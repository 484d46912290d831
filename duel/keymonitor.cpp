// The keyboard monitor: the table of held keys, filled from the platform's held-key events.
#include "duel/keymonitor.h"

KeyboardMonitor Keyboard;

namespace {

// The byte that announces an extended key.
constexpr uint8_t ExtendedKeyByte = 0xE0;
// Set in a byte that reports a release; the other bits are the make code.
constexpr uint8_t ReleaseBit = 0x80;
constexpr uint8_t MakeCodeBits = 0x7F;
// Added to the codes of extended keys.
constexpr uint8_t ExtendedOffset = 128;

}  // namespace

void KeyboardByte(uint8_t b) {
  if (b == ExtendedKeyByte) {
    ExtendedPrefix = ExtendedOffset;
    return;
  }
  // Kept: other prefix bytes (0xE1 of Pause) count as plain key bytes.
  const int index = ((b & MakeCodeBits) + ExtendedPrefix) % 256;
  KeyState[index] = (b & ReleaseBit) == 0 ? 1 : 0;
  ExtendedPrefix = 0;
}

void KeyboardHandler(int code, bool down) {
  if (code < 0 || code > 255) return;
  const uint8_t make = static_cast<uint8_t>(code & MakeCodeBits);
  const uint8_t b = static_cast<uint8_t>(down ? make : (make | ReleaseBit));
  if (b == ExtendedKeyByte) {
    // The release of make code 0x60 would read as the prefix byte; no real
    // key sends it, but an event for it must not leave the key held.
    KeyState[code] = 0;
    ExtendedPrefix = 0;
    return;
  }
  if (code >= ExtendedOffset) KeyboardByte(ExtendedKeyByte);
  KeyboardByte(b);
}

void KeyboardMonitor::Init() {
  if (!Installed) {
    SavedKeyboardVector = SetKeyEventHandler(KeyboardHandler);
    Installed = true;
  }
  KeyState = {};
  ExtendedPrefix = {};
}

void KeyboardMonitor::Done() {
  if (!Installed) return;
  SetKeyEventHandler(SavedKeyboardVector);
  Installed = false;
}

bool KeyboardMonitor::IsDown(uint8_t code) const { return KeyState[code] != 0; }

// The platform's own reset removes any installed handler; this only forgets
// ours.
void ResetKeyboardMonitor() { Keyboard = KeyboardMonitor{}; }
