// Number text without heap allocation, for the evaluator's inner loop.
#pragma once

#include <cstdint>

#include "platform/realmath.h"

// Enough room for the text of the largest real: 309 integer digits, a sign,
// the point and 15 decimals.
constexpr int NumberTextRoom = 352;

// Writes the text of v (the same text as RealToStr, not cut to 255
// characters) into buf, which holds NumberTextRoom characters; returns its
// length.
int RealToText(real v, char* buf);

// round(a * 10^15) for 0 <= a < 8, halves to even, exactly (in integers).
uint64_t ScaledFifteen(real a);

// The value of the n characters at t, or 0 when they are not exactly one
// decimal number.
real TextToReal(const char* t, int n);

// The text of v through the general formatter alone; RealToText gives the
// same text faster for the usual magnitudes.
int RealToTextGeneral(real v, char* buf);

// The powers of ten that are exact reals.
inline constexpr real ExactPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A plain number (digits with at most one point) of at most 20 characters
// and 19 digits, which TextToReal reads without the general parser.
constexpr int PlainMaxChars = 20;
constexpr int PlainMaxDigits = 19;
constexpr uint64_t PlainMantissaLimit = uint64_t{1} << 53;

// The real nearest to mantissa / 10^decimals (halves to even), for a
// mantissa of at most 19 digits and at most 19 decimals: the value of a plain
// number whose digits, read as an integer, are mantissa. Below 2^53 both
// operands of the division are exact, so its one rounding gives it;
// otherwise an exact integer division does.
real PlainValue(uint64_t mantissa, int decimals);
