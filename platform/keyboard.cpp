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
struct TypeaheadState {
  std::deque<unsigned char> Queue;  // the typeahead bytes
  KeyEventHandler Handler = nullptr;
};

TypeaheadState Typeahead;

}  // namespace

void ResetKeyboard() { Typeahead = TypeaheadState{}; }

void FeedKeyByte(unsigned char b) {
  if (Typeahead.Handler || Typeahead.Queue.size() >= kQueueLimit) return;
  Typeahead.Queue.push_back(b);
}

void FeedKeyEvent(int code, bool down) {
  if (Typeahead.Handler) Typeahead.Handler(code & 0xFF, down);
}

bool KeyHandlerInstalled() { return Typeahead.Handler != nullptr; }

KeyEventHandler SetKeyEventHandler(KeyEventHandler handler) {
  KeyEventHandler before = Typeahead.Handler;
  Typeahead.Handler = handler;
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
