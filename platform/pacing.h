// When a waiting program rests, for a backend that runs on a real clock.
//
// A program that waits for the user polls in a tight loop: its main loop,
// a pull-down menu, a dialog, the 3D view's keys. Once it has drawn
// nothing for a while and its polls come quickly (little work between
// them), it is idle: then every 16th poll rests, that is, the backend
// waits for input, at most for the rest's length. Rests start at 1 ms
// and double while nothing happens, up to 50 ms; any input or drawing
// brings them back to 1 ms. So an idle program wakes some twenty times a
// second and still answers input at once, since a rest ends when input
// arrives. A loop that draws, or that does real work between its polls,
// never rests.
#pragma once

#include <chrono>
#include <cstdint>

// A cheap monotonic clock in microseconds for a backend's own pacing.
inline uint64_t SteadyMicros() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

constexpr uint64_t kIdleAfterUs = 50000;  // drawing nothing this long may be idle
constexpr uint64_t kIdleWorkUs = 20;      // ... if polls come at most this far apart
constexpr int kPollsPerRest = 16;
constexpr unsigned kFirstRestMs = 1;
constexpr unsigned kLongestRestMs = 50;

struct IdlePacing {
  uint64_t LastDrawUs = 0;         // the last drawing (0: the program has drawn nothing yet)
  uint64_t CountFromUs = 0;        // when the current count of polls began
  int Polls = 0;                   // polls counted since then
  unsigned RestMs = kFirstRestMs;  // the length of the next rest
};

// The rest that follows one of ms milliseconds that no input cut short:
// twice as long, at most kLongestRestMs.
unsigned LongerRest(unsigned ms);

// The program drew at nowUs: it is busy; rests start short again.
void NoteDrawing(IdlePacing& pacing, uint64_t nowUs);
// Input arrived at nowUs: the program gets its polls to take it before
// the next rest, and rests start short again.
void NoteInput(IdlePacing& pacing, uint64_t nowUs);

// One poll at nowUs; idle tells that nothing was drawn since the previous
// one. The length in ms of the rest the caller takes now, or 0 for none.
// After a rest the caller reports its end with NoteRested, and whether
// input ended it.
unsigned RestDue(IdlePacing& pacing, bool idle, uint64_t nowUs);
void NoteRested(IdlePacing& pacing, uint64_t nowUs, bool input);

// For a backend whose waits cannot end early when input comes (a
// browser's sleep): the same idle polls sleep a fixed millisecond each,
// and any input or drawing restarts the grace time.
constexpr uint64_t kIdleSleepUs = 1000;
// Drawing or input happened at nowUs.
void NoteBusy(IdlePacing& pacing, uint64_t nowUs);
// One poll at nowUs, as RestDue; true when the caller should sleep
// kIdleSleepUs now, and then report the end of the sleep with NoteSlept.
bool IdleSleepDue(IdlePacing& pacing, bool idle, uint64_t nowUs);
void NoteSlept(IdlePacing& pacing, uint64_t nowUs);
