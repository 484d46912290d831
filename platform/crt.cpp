// Time, tones, random numbers, process exit, text output and the quit
// handler.
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/core.h"
#include "platform/crt.h"

namespace {

constexpr uint32_t kFixedSeed = 0x1F2E3D4Cu;

// The start values are those of a program that has just started: the
// generator at its fixed seed, the speaker silent, no quit handler.
struct CrtState {
  uint32_t RandomState = kFixedSeed;
  unsigned Tone = 0;  // the tone sounding, 0 when silent
  QuitHandler OnQuit = nullptr;
  bool Quitting = false;  // the quit handler is running
};

CrtState Crt;

// The clock counts from the start of the process; no reset moves it.
const auto StartTime = std::chrono::steady_clock::now();

}  // namespace

void ResetCrt() { Crt = CrtState{}; }

void Delay(unsigned ms) {
  PollBackend(true);
  if (Backend.Delay) Backend.Delay(ms);
  else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  PollBackend(true);
}

void Sound(unsigned hz) {
  if (hz == Crt.Tone) return;
  Crt.Tone = hz;
  if (Backend.Tone) Backend.Tone(hz);
}

void NoSound() { Sound(0); }

// A 32-bit linear congruential generator; the high bits of the state pick
// the number, as they are the most random ones.
int Random(int n) {
  if (n <= 0) return 0;
  Crt.RandomState = Crt.RandomState * 1664525u + 1013904223u;
  return static_cast<int>((uint64_t(Crt.RandomState) * uint64_t(n)) >> 32);
}

void Randomize() {
  if (Backend.ClockSeed) {
    Crt.RandomState = Backend.ClockSeed();
  } else {
    Crt.RandomState = static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
  }
}

void Halt(int code) {
  // A tone left on would keep sounding after the program has ended.
  NoSound();
  throw ProgramExit{code};
}

void WriteOutput(const std::string& text) {
  if (Backend.Output) {
    Backend.Output(text);
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
}

void SetQuitHandler(QuitHandler handler) { Crt.OnQuit = handler; }

void FeedQuit() {
  if (Crt.Quitting) return;
  Crt.Quitting = true;
  if (Crt.OnQuit) {
    try {
      Crt.OnQuit();
    } catch (...) {
      Crt.Quitting = false;
      throw;
    }
  }
  // Closing the window always ends the program.
  Crt.Quitting = false;
  Halt(1);
}

uint64_t ClockMs() {
  if (Backend.NowMs) return Backend.NowMs();
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - StartTime).count());
}
