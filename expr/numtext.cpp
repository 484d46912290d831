// Number text: fixed-point with at most 15 decimals, and back.
#include "expr/numtext.h"

#include <cfloat>
#include <charconv>
#include <cmath>

#include "expr/expr.h"
#include "expr/worktext.h"

int RealToText(real v, char* buf) {
  // Values that are not numbers have no text; one is written as 0 and an
  // infinite one as the evaluator's limit with its sign.
  if (std::isnan(v)) v = 0;
  if (std::isinf(v)) v = v > 0 ? ValueLimit : -ValueLimit;
  if (v == 0) v = 0;  // a negative zero is written as 0
  std::to_chars_result r = std::to_chars(buf, buf + NumberTextRoom, v, std::chars_format::fixed, 15);
  int n = static_cast<int>(r.ptr - buf);
  // The point always stands before the 15 decimals, so the integer digits
  // are never touched here.
  while (buf[n - 1] == '0') --n;
  if (buf[n - 1] == '.') --n;
  return n;
}

std::string RealToStr(real v) {
  char buf[NumberTextRoom];
  int n = RealToText(v, buf);
  if (n > MaxTextLen) n = MaxTextLen;
  return std::string(buf, static_cast<size_t>(n));
}

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

real TextToReal(const char* t, int n) {
  int k = 0;
  while (k < n && t[k] == ' ') ++k;
  bool negative = false;
  if (k < n && (t[k] == '+' || t[k] == '-')) {
    negative = t[k] == '-';
    ++k;
  }
  const int start = k;  // the unsigned number begins here
  int digits = 0;
  // Decimal exponent of the leading non-zero digit, for values out of range.
  int lead = 0;
  bool seenNonZero = false;
  int intDigits = 0;
  while (k < n && IsDigit(t[k])) {
    if (!seenNonZero && t[k] != '0') {
      seenNonZero = true;
      lead = intDigits;  // count of integer digits before it; fixed below
    }
    ++intDigits;
    ++k;
  }
  if (seenNonZero) lead = intDigits - 1 - lead;
  digits = intDigits;
  if (k < n && t[k] == '.') {
    ++k;
    int fracDigits = 0;
    while (k < n && IsDigit(t[k])) {
      ++fracDigits;
      if (!seenNonZero && t[k] != '0') {
        seenNonZero = true;
        lead = -fracDigits;
      }
      ++k;
    }
    digits += fracDigits;
  }
  if (digits == 0) return 0;
  long exponent = 0;
  if (k < n && (t[k] == 'E' || t[k] == 'e')) {
    ++k;
    bool expNegative = false;
    if (k < n && (t[k] == '+' || t[k] == '-')) {
      expNegative = t[k] == '-';
      ++k;
    }
    int expDigits = 0;
    while (k < n && IsDigit(t[k])) {
      if (exponent < 100000) exponent = exponent * 10 + (t[k] - '0');
      ++expDigits;
      ++k;
    }
    if (expDigits == 0) return 0;
    if (expNegative) exponent = -exponent;
  }
  if (k != n) return 0;
  real v = 0;
  std::from_chars_result r = std::from_chars(t + start, t + n, v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large a number saturates at the largest real; too small a one is 0.
    v = (lead + exponent > 0) ? DBL_MAX : 0.0;
  } else if (r.ec != std::errc() || r.ptr != t + n) {
    return 0;
  }
  return negative ? -v : v;
}

real StrToReal(const std::string& s) {
  int n = static_cast<int>(s.size() > MaxTextLen ? MaxTextLen : s.size());
  return TextToReal(s.data(), n);
}
