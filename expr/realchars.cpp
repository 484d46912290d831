// Decimal text of reals and back by the exact conversions (the standard library's or the C library's).
#include "expr/realchars.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

std::to_chars_result FixedToCharsC(char* first, char* last, real v, int precision) {
  // The C library's %f is exact (the decimal expansion of the binary value,
  // rounded once, halves to even) as the standard's fixed format is.
  if (precision < 0) precision = 6;
  const std::ptrdiff_t room = last - first;
  char small[512];
  const int n = std::snprintf(small, sizeof small, "%.*f", precision, v);
  if (n < 0) return {last, std::errc::value_too_large};
  std::string large;
  const char* text = small;
  if (static_cast<size_t>(n) >= sizeof small) {
    large.resize(static_cast<size_t>(n) + 1);
    std::snprintf(large.data(), large.size(), "%.*f", precision, v);
    text = large.data();
  }
  if (n > room) return {last, std::errc::value_too_large};
  for (int i = 0; i < n; ++i) first[i] = text[i];
  return {first + n, std::errc()};
}

namespace {

std::to_chars_result CopyOut(char* first, char* last, const std::string& text) {
  if (static_cast<std::ptrdiff_t>(text.size()) > last - first) return {last, std::errc::value_too_large};
  for (size_t i = 0; i < text.size(); ++i) first[i] = text[i];
  return {first + text.size(), std::errc()};
}

}  // namespace

std::to_chars_result ShortestToCharsC(char* first, char* last, real v) {
  if (std::isnan(v)) return CopyOut(first, last, std::signbit(v) ? "-nan" : "nan");
  if (std::isinf(v)) return CopyOut(first, last, v < 0 ? "-inf" : "inf");
  // The fewest significant digits that read back as v (the C library
  // rounds both ways correctly), in scientific form.
  char scientific[40];
  for (int p = 0; p < 17; ++p) {
    std::snprintf(scientific, sizeof scientific, "%.*e", p, v);
    if (std::strtod(scientific, nullptr) == v) break;
  }
  const std::string sci = scientific;
  const size_t e = sci.find('e');
  const int exponent = std::atoi(sci.c_str() + e + 1);
  const bool negative = sci[0] == '-';
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (sci[i] != '.') digits += sci[i];
  // The same digits in fixed form; a whole number too long for them is
  // written out exactly, as the standard library writes it.
  std::string fixed;
  if (exponent < 0) {
    fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  } else if (static_cast<int>(digits.size()) <= exponent + 1) {
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(v));
    fixed = whole;
  } else {
    fixed = digits.substr(0, static_cast<size_t>(exponent) + 1) + "." + digits.substr(static_cast<size_t>(exponent) + 1);
  }
  if (negative) fixed = "-" + fixed;
  return CopyOut(first, last, fixed.size() <= sci.size() ? fixed : sci);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the longest prefix of the general format: an optional '-',
// digits with at most one point (at least one digit), then an exponent
// when it is complete. first when there is none. nonzero tells whether a
// digit of the mantissa other than 0 was seen.
// Whether the text at p starts with word, in either case.
bool StartsWithWord(const char* p, const char* last, const char* word) {
  for (; *word != 0; ++p, ++word)
    if (p == last || (*p | 0x20) != *word) return false;
  return true;
}

const char* GeneralPrefixEnd(const char* first, const char* last, bool& nonzero) {
  const char* p = first;
  nonzero = false;
  if (p != last && *p == '-') ++p;
  // The names of the values that are not numbers.
  if (StartsWithWord(p, last, "infinity")) return p + 8;
  if (StartsWithWord(p, last, "inf") || StartsWithWord(p, last, "nan")) return p + 3;
  int digits = 0;
  while (p != last && IsDigit(*p)) {
    nonzero = nonzero || *p != '0';
    ++digits;
    ++p;
  }
  if (p != last && *p == '.') {
    ++p;
    while (p != last && IsDigit(*p)) {
      nonzero = nonzero || *p != '0';
      ++digits;
      ++p;
    }
  }
  if (digits == 0) return first;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  return p;
}

}  // namespace

std::from_chars_result GeneralFromCharsC(const char* first, const char* last, real& v) {
  bool nonzero = false;
  const char* end = GeneralPrefixEnd(first, last, nonzero);
  if (end == first) return {first, std::errc::invalid_argument};
  // strtod reads exactly the same text (it is a valid prefix) and rounds
  // correctly; it needs the text to end in a zero.
  const std::string text(first, end);
  const real r = std::strtod(text.c_str(), nullptr);
  const char lead = text[text[0] == '-' ? 1 : 0];
  if ((lead | 0x20) == 'i' || (lead | 0x20) == 'n') {  // "inf", "infinity", "nan"
    v = r;
    return {end, std::errc()};
  }
  // Too large a number reads as infinite, too small a one as 0: out of
  // range, as the standard library reports it, with v untouched.
  if (std::isinf(r) || (r == 0 && nonzero)) return {end, std::errc::result_out_of_range};
  v = r;
  return {end, std::errc()};
}

#if defined(__cpp_lib_to_chars)

std::to_chars_result FixedToChars(char* first, char* last, real v, int precision) {
  return std::to_chars(first, last, v, std::chars_format::fixed, precision);
}

std::from_chars_result GeneralFromChars(const char* first, const char* last, real& v) {
  return std::from_chars(first, last, v, std::chars_format::general);
}

std::to_chars_result ShortestToChars(char* first, char* last, real v) { return std::to_chars(first, last, v); }

#else

std::to_chars_result ShortestToChars(char* first, char* last, real v) { return ShortestToCharsC(first, last, v); }

std::to_chars_result FixedToChars(char* first, char* last, real v, int precision) {
  return FixedToCharsC(first, last, v, precision);
}

std::from_chars_result GeneralFromChars(const char* first, const char* last, real& v) {
  return GeneralFromCharsC(first, last, v);
}

#endif
