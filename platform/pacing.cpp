// Idle pacing: when a poll of a waiting program rests, and for how long.
#include "platform/pacing.h"

namespace {

void RestartCount(IdlePacing& pacing, uint64_t nowUs) {
  pacing.CountFromUs = nowUs;
  pacing.Polls = 0;
}

}  // namespace

unsigned LongerRest(unsigned ms) {
  if (ms < kFirstRestMs) return kFirstRestMs;
  return ms >= kLongestRestMs / 2 ? kLongestRestMs : 2 * ms;
}

void NoteDrawing(IdlePacing& pacing, uint64_t nowUs) {
  pacing.LastDrawUs = nowUs;
  pacing.RestMs = kFirstRestMs;
  RestartCount(pacing, nowUs);
}

void NoteInput(IdlePacing& pacing, uint64_t nowUs) {
  pacing.RestMs = kFirstRestMs;
  RestartCount(pacing, nowUs);
}

unsigned RestDue(IdlePacing& pacing, bool idle, uint64_t nowUs) {
  if (!idle) {
    NoteDrawing(pacing, nowUs);
    return 0;
  }
  // A program that has not drawn yet has nothing to finish: it may rest
  // at once.
  if (pacing.LastDrawUs != 0 && nowUs - pacing.LastDrawUs < kIdleAfterUs) {
    RestartCount(pacing, nowUs);
    return 0;
  }
  if (pacing.CountFromUs == 0) pacing.CountFromUs = nowUs;  // the run's first poll starts the count
  if (++pacing.Polls < kPollsPerRest) return 0;
  const uint64_t spent = nowUs - pacing.CountFromUs;
  const bool quick = spent < static_cast<uint64_t>(pacing.Polls) * kIdleWorkUs;
  RestartCount(pacing, nowUs);
  return quick ? pacing.RestMs : 0;
}

void NoteRested(IdlePacing& pacing, uint64_t nowUs, bool input) {
  pacing.RestMs = input ? kFirstRestMs : LongerRest(pacing.RestMs);
  RestartCount(pacing, nowUs);
}

void NoteBusy(IdlePacing& pacing, uint64_t nowUs) { NoteDrawing(pacing, nowUs); }

bool IdleSleepDue(IdlePacing& pacing, bool idle, uint64_t nowUs) {
  return RestDue(pacing, idle, nowUs) != 0;
}

// The rests stay at their shortest: every sleep is as long as the first.
void NoteSlept(IdlePacing& pacing, uint64_t nowUs) { NoteRested(pacing, nowUs, true); }
