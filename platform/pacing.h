// When an idle program's poll may sleep, for a backend that runs on a
// real clock.
//
// A program that waits for the user polls in a tight loop. Once it has
// polled for a quarter of a second without drawing anything or receiving
// input, and its polls come quickly (little work between them), it is
// idle: then every 16th poll sleeps a millisecond, so that it does not
// keep a core busy. A loop that draws, or that does real work between its
// polls, never sleeps.
#pragma once

#include <chrono>
#include <cstdint>

// A cheap monotonic clock in microseconds for a backend's own pacing.
inline uint64_t SteadyMicros() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

constexpr uint64_t kIdleAfterUs = 250000;  // polling without drawing this long may be idle
constexpr uint64_t kIdleWorkUs = 20;       // ... if polls come at most this far apart
constexpr int kPollsPerSleep = 16;
constexpr uint64_t kIdleSleepUs = 1000;

struct IdlePacing {
  uint64_t LastBusyUs = 0;   // the last drawing or input
  uint64_t LastSleepUs = 0;  // when the last sleep ended (or the count restarted)
  int PollsSinceSleep = 0;
};

// Drawing or input happened at nowUs.
void NoteBusy(IdlePacing& pacing, uint64_t nowUs);

// One poll at nowUs; idle tells that nothing was drawn since the previous
// one. True when the caller should sleep kIdleSleepUs now; it then
// reports the end of the sleep with NoteSlept.
bool IdleSleepDue(IdlePacing& pacing, bool idle, uint64_t nowUs);
void NoteSlept(IdlePacing& pacing, uint64_t nowUs);
