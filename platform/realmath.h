// Real-number helpers of the runtime: the real type and guarded
// conversions to 32-bit integers.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

using real = double;

// Clamps a real into the 32-bit range; a value that is not a number gives 0.
// Every real-to-integer conversion goes through here, so no value can be
// undefined behaviour.
inline int32_t ClampToInt32(real v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// Towards zero.
inline int32_t Trunc(real v) { return ClampToInt32(std::trunc(v)); }

// Nearest integer, halves away from zero.
inline int32_t Round(real v) { return ClampToInt32(std::round(v)); }

// The bits of a real and back (the WebAssembly build's standard library
// has no std::bit_cast).
inline uint64_t RealBits(real v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}
inline real RealFromBits(uint64_t bits) {
  real v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
