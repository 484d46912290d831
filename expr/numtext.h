// Number text without heap allocation, for the evaluator's inner loop.
#pragma once

#include "platform/realmath.h"

// Enough room for the text of the largest real: 309 integer digits, a sign,
// the point and 15 decimals.
constexpr int NumberTextRoom = 352;

// Writes the text of v (the same text as RealToStr, not cut to 255
// characters) into buf, which holds NumberTextRoom characters; returns its
// length.
int RealToText(real v, char* buf);

// The value of the n characters at t, or 0 when they are not exactly one
// decimal number.
real TextToReal(const char* t, int n);

// The text of v through the general formatter alone; RealToText gives the
// same text faster for the usual magnitudes.
int RealToTextGeneral(real v, char* buf);
