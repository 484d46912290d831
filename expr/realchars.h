// Decimal text of reals by the exact conversions of the standard library
// (std::to_chars, std::from_chars), or by the C library's where the
// standard library has none for floating point (the WebAssembly build's).
#pragma once

#include <charconv>

#include "platform/realmath.h"

// As std::to_chars(first, last, v, std::chars_format::fixed, precision).
std::to_chars_result FixedToChars(char* first, char* last, real v, int precision);

// As std::to_chars(first, last, v): the shortest text that reads back as
// v, fixed or scientific, whichever is shorter (fixed on a tie).
std::to_chars_result ShortestToChars(char* first, char* last, real v);

// As std::from_chars(first, last, v, std::chars_format::general).
std::from_chars_result GeneralFromChars(const char* first, const char* last, real& v);

// The C library's forms, which the two above use when the standard library
// has no floating-point conversions; built everywhere, so that they can be
// checked against the standard library's.
std::to_chars_result FixedToCharsC(char* first, char* last, real v, int precision);
std::to_chars_result ShortestToCharsC(char* first, char* last, real v);
std::from_chars_result GeneralFromCharsC(const char* first, const char* last, real& v);
