// The keyboard byte stream with typeahead, and the held-key handler.
#include <array>
#include <cstdint>
#include <deque>

#include "platform/core.h"
#include "platform/crt.h"
#include "platform/keyevents.h"

namespace {

// Typeahead beyond this is dropped, as a full keyboard buffer drops keys.
constexpr size_t kQueueLimit = 4096;
// A line read from the stream keeps its first 255 bytes.
constexpr size_t kLineLimit = 255;

// The start values are those of a keyboard with nothing typed.
struct TypeaheadState {
  std::deque<unsigned char> Queue;  // the typeahead bytes
  KeyEventHandler Handler = nullptr;
  // Who holds each key: bit 0 the keyboard, the others the gamepads. The
  // handler sees a key go down when the first source holds it and up when
  // the last lets go, so a pad and the keyboard can hold one key together.
  std::array<uint8_t, 256> HeldBy{};
};

TypeaheadState Typeahead;

}  // namespace

void ResetKeyboard() { Typeahead = TypeaheadState{}; }

void FeedKeyByte(unsigned char b) {
  if (Typeahead.Handler || Typeahead.Queue.size() >= kQueueLimit) return;
  Typeahead.Queue.push_back(b);
}

void FeedHeldKey(int code, int sourceBit, bool down) {
  if (!Typeahead.Handler || sourceBit < 0 || sourceBit > 7) return;
  uint8_t& held = Typeahead.HeldBy[static_cast<size_t>(code & 0xFF)];
  const bool before = held != 0;
  const uint8_t bit = static_cast<uint8_t>(1u << sourceBit);
  held = static_cast<uint8_t>(down ? held | bit : held & ~bit);
  const bool now = held != 0;
  // The keyboard's own events always reach the handler, as the keyboard
  // sends them; another source's only when they change the key's state.
  if (now != before || sourceBit == 0) Typeahead.Handler(code & 0xFF, now);
}

void FeedKeyEvent(int code, bool down) { FeedHeldKey(code, 0, down); }

bool KeyHandlerInstalled() { return Typeahead.Handler != nullptr; }

KeyEventHandler SetKeyEventHandler(KeyEventHandler handler) {
  KeyEventHandler before = Typeahead.Handler;
  Typeahead.Handler = handler;
  // Keys held before read as released until they are pressed again.
  Typeahead.HeldBy = {};
  return before;
}

KeyEventHandler GetKeyEventHandler() { return Typeahead.Handler; }

bool KeyPressed() {
  PollBackend(false);
  return !Typeahead.Queue.empty();
}

unsigned char ReadKey() {
  for (;;) {
    PollBackend(false);
    if (!Typeahead.Queue.empty()) {
      unsigned char b = Typeahead.Queue.front();
      Typeahead.Queue.pop_front();
      return b;
    }
    // Without a backend that can wait, no key can ever arrive.
    if (!Backend.WaitForInput) Halt(1);
    Backend.WaitForInput();
    NoteWaitedForInput();
  }
}

std::string ReadLine() {
  std::string line;
  for (;;) {
    unsigned char b = ReadKey();
    if (b == 13) return line;
    if (b == 0) {
      ReadKey();  // an extended key is no part of a line
    } else if (b == 8) {
      if (!line.empty()) line.pop_back();
    } else if (line.size() < kLineLimit) {
      line.push_back(static_cast<char>(b));
    }
  }
}
