// Idle pacing: when a poll of a waiting program sleeps.
#include "platform/pacing.h"

void NoteBusy(IdlePacing& pacing, uint64_t nowUs) {
  pacing.LastBusyUs = nowUs;
  pacing.LastSleepUs = nowUs;
  pacing.PollsSinceSleep = 0;
}

bool IdleSleepDue(IdlePacing& pacing, bool idle, uint64_t nowUs) {
  if (!idle) {
    NoteBusy(pacing, nowUs);
    return false;
  }
  if (nowUs - pacing.LastBusyUs < kIdleAfterUs) {
    pacing.LastSleepUs = nowUs;
    pacing.PollsSinceSleep = 0;
    return false;
  }
  if (++pacing.PollsSinceSleep < kPollsPerSleep) return false;
  const uint64_t spent = nowUs - pacing.LastSleepUs;
  const bool quick = spent < static_cast<uint64_t>(pacing.PollsSinceSleep) * kIdleWorkUs;
  pacing.PollsSinceSleep = 0;
  pacing.LastSleepUs = nowUs;
  return quick;
}

void NoteSlept(IdlePacing& pacing, uint64_t nowUs) { pacing.LastSleepUs = nowUs; }
