// A value's trip through its number text, computed without the text: the
// value that reading RealToStr(v) back gives, and the length of that text.
#pragma once

#include "platform/realmath.h"

// StrToReal(RealToStr(v)) for a finite v. Below 8 in magnitude the text
// keeps 15 decimals, so the value becomes the nearest multiple of 10^-15
// (halves to even), read back by one exact division; from 8 on, half a unit
// in the last place exceeds 5 * 10^-16, so the value comes back unchanged.
real TextRoundTrip(real v);

// The length of the text RealToText writes for v (not cut to 255).
int NumberTextLength(real v);

// Below this magnitude a value's text has at most 10 integer digits: with
// its sign, point and 15 decimals at most 27 characters.
constexpr real ShortTextLimit = 1e10;
constexpr int ShortTextRoom = 27;
