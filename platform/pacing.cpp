// Idle pacing: when a poll of a waiting program sleeps.
#include "platform/pacing.h"

void NoteBusy(IdlePacing& pacing, uint64_t nowUs) {
  pacing.lastBusyUs = nowUs;
  pacing.lastSleepUs = nowUs;
  pacing.pollsSinceSleep = 0;
}

bool IdleSleepDue(IdlePacing& pacing, bool idle, uint64_t nowUs) {
  if (!idle) {
    NoteBusy(pacing, nowUs);
    return false;
  }
  if (nowUs - pacing.lastBusyUs < kIdleAfterUs) {
    pacing.lastSleepUs = nowUs;
    pacing.pollsSinceSleep = 0;
    return false;
  }
  if (++pacing.pollsSinceSleep < kPollsPerSleep) return false;
  const uint64_t spent = nowUs - pacing.lastSleepUs;
  const bool quick = spent < static_cast<uint64_t>(pacing.pollsSinceSleep) * kIdleWorkUs;
  pacing.pollsSinceSleep = 0;
  pacing.lastSleepUs = nowUs;
  return quick;
}

void NoteSlept(IdlePacing& pacing, uint64_t nowUs) { pacing.lastSleepUs = nowUs; }
