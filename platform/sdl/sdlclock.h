// A cheap monotonic clock for the backend's own pacing.
#pragma once

#include <chrono>
#include <cstdint>

inline uint64_t SteadyMicros() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}
