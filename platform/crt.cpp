// Time, tones, random numbers, process exit, text output and the quit
// handler.
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/core.h"
#include "platform/crt.h"

namespace {

constexpr uint32_t kFixedSeed = 0x1F2E3D4Cu;

uint32_t RandomState = kFixedSeed;
unsigned CurrentTone = 0;
QuitHandler OnQuit = nullptr;
bool Quitting = false;

const auto StartTime = std::chrono::steady_clock::now();

}  // namespace

void ResetCrt() {
  RandomState = kFixedSeed;
  CurrentTone = 0;
  OnQuit = nullptr;
  Quitting = false;
}

void Delay(unsigned ms) {
  PollBackend(true);
  if (Backend.Delay) Backend.Delay(ms);
  else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  PollBackend(true);
}

void Sound(unsigned hz) {
  if (hz == CurrentTone) return;
  CurrentTone = hz;
  if (Backend.Tone) Backend.Tone(hz);
}

void NoSound() { Sound(0); }

// A 32-bit linear congruential generator; the high bits of the state pick
// the number, as they are the most random ones.
int Random(int n) {
  if (n <= 0) return 0;
  RandomState = RandomState * 1664525u + 1013904223u;
  return static_cast<int>((uint64_t(RandomState) * uint64_t(n)) >> 32);
}

void Randomize() {
  if (Backend.ClockSeed) {
    RandomState = Backend.ClockSeed();
  } else {
    RandomState = static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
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

void SetQuitHandler(QuitHandler handler) { OnQuit = handler; }

void FeedQuit() {
  if (Quitting) return;
  Quitting = true;
  if (OnQuit) {
    try {
      OnQuit();
    } catch (...) {
      Quitting = false;
      throw;
    }
  }
  // Closing the window always ends the program.
  Quitting = false;
  Halt(1);
}

uint64_t ClockMs() {
  if (Backend.NowMs) return Backend.NowMs();
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - StartTime).count());
}
