// The keyboard byte stream with typeahead, and the held-key handler.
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
struct KeyboardState {
  std::deque<unsigned char> queue;  // the typeahead bytes
  KeyEventHandler handler = nullptr;
};

KeyboardState Keyboard;

}  // namespace

void ResetKeyboard() { Keyboard = KeyboardState{}; }

void FeedKeyByte(unsigned char b) {
  if (Keyboard.handler || Keyboard.queue.size() >= kQueueLimit) return;
  Keyboard.queue.push_back(b);
}

void FeedKeyEvent(int code, bool down) {
  if (Keyboard.handler) Keyboard.handler(code & 0xFF, down);
}

bool KeyHandlerInstalled() { return Keyboard.handler != nullptr; }

KeyEventHandler SetKeyEventHandler(KeyEventHandler handler) {
  KeyEventHandler before = Keyboard.handler;
  Keyboard.handler = handler;
  return before;
}

KeyEventHandler GetKeyEventHandler() { return Keyboard.handler; }

bool KeyPressed() {
  PollBackend(false);
  return !Keyboard.queue.empty();
}

unsigned char ReadKey() {
  for (;;) {
    PollBackend(false);
    if (!Keyboard.queue.empty()) {
      unsigned char b = Keyboard.queue.front();
      Keyboard.queue.pop_front();
      return b;
    }
    // Without a backend that can wait, no key can ever arrive.
    if (!Backend.WaitForInput) Halt(1);
    Backend.WaitForInput();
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
