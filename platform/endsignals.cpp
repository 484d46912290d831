// SIGTERM, SIGHUP and SIGINT noted by a handler and handed to the backend as a quit.
#include "platform/endsignals.h"

#include <signal.h>

#include <csignal>

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int kCount = static_cast<int>(sizeof kEndSignals / sizeof kEndSignals[0]);

// Written by the handler, read by the backend: nothing else is safe in a handler.
volatile std::sig_atomic_t EndSignalled = 0;

struct CaughtState {
  bool Installed = false;
  struct sigaction Before[kCount] = {};
};

CaughtState Caught;

extern "C" void NoteEndSignal(int) { EndSignalled = 1; }

}  // namespace

void CatchEndSignals() {
  RestoreEndSignals();
  EndSignalled = 0;
  struct sigaction action {};
  action.sa_handler = NoteEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking read of the terminal returns, and the wait ends
  for (int i = 0; i < kCount; ++i) {
    sigaction(kEndSignals[i], nullptr, &Caught.Before[i]);
    // A hangup that nohup ignores stays ignored. (A shell script's
    // background job has SIGINT ignored from its shell, not from its user:
    // a kill -INT sent to it still ends the session.)
    if (kEndSignals[i] == SIGHUP && Caught.Before[i].sa_handler == SIG_IGN) continue;
    sigaction(kEndSignals[i], &action, nullptr);
  }
  Caught.Installed = true;
}

void RestoreEndSignals() {
  if (!Caught.Installed) return;
  for (int i = 0; i < kCount; ++i) sigaction(kEndSignals[i], &Caught.Before[i], nullptr);
  Caught.Installed = false;
}

bool TakeEndSignal() {
  if (EndSignalled == 0) return false;
  EndSignalled = 0;
  return true;
}
