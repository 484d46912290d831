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

// The nearest whole number, halves away from zero: std::round's value,
// from a truncation and an exact difference (v - trunc(v) is always
// representable). WebAssembly has truncation as an instruction but no
// rounding of halves away from zero, and its library round() is many
// times slower; the programs round once per pixel.
inline real RoundReal(real v) {
  const real t = std::trunc(v);
  return std::fabs(v - t) >= 0.5 ? t + std::copysign(real{1}, v) : t;
}

// Nearest integer, halves away from zero.
inline int32_t Round(real v) { return ClampToInt32(RoundReal(v)); }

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
