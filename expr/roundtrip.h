// A value's trip through its number text, computed without the text: the
// value that reading RealToStr(v) back gives, and the length of that text.
#pragma once

#include <cmath>
#include <cstdint>

#include "expr/numtext.h"
#include "platform/realmath.h"

// StrToReal(RealToStr(v)) for a finite v. Below 8 in magnitude the text
// keeps 15 decimals, so the value becomes the nearest multiple of 10^-15
// (halves to even), read back by one exact division; from 8 on, half a unit
// in the last place exceeds 5 * 10^-16, so the value comes back unchanged.
inline real TextRoundTrip(real v) {
  const real a = std::fabs(v);
  if (a >= 8) return v;
  // a * 10^15 lies below 2^53. Adding 2^52 rounds a product below 2^52 to
  // an integer, halves to even; from 2^52 on the product is one already,
  // rounded as the integer would be. Only a product that is exactly half an
  // integer may round the other way than the exact one, so it is done in
  // integers.
  constexpr real TwoTo52 = 4503599627370496.0;
  const real p = a * 1e15;
  real n = p;
  if (p < TwoTo52) {
    n = (p + TwoTo52) - TwoTo52;
    const real d = p - n;
    if (d == 0.5 || d == -0.5) n = static_cast<real>(ScaledFifteen(a));
  }
  const real m = n / 1e15;
  return v < 0 ? -m : m;
}

// The length of the text RealToText writes for v (not cut to 255).
int NumberTextLength(real v);

// The length without its sign of the text of a value that has been
// through its text already (TextRoundTrip(v) == v), found faster.
int TrippedTextLength(real v);

// Below this magnitude a value's text has at most 10 integer digits: with
// its sign, point and 15 decimals at most 27 characters.
constexpr real ShortTextLimit = 1e10;
constexpr int ShortTextRoom = 27;
