// Number text: fixed-point with at most 15 decimals, and back.
#include "expr/numtext.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "expr/expr.h"
#include "expr/realchars.h"
#include "expr/worktext.h"

namespace {

// Writes the text of a value of magnitude below 2^64 exactly as the general
// formatter would. The integer part is exact in 64 bits and the fraction,
// taken off exactly, is scaled by 10^15 and rounded (halves to even) in
// 128-bit arithmetic; a fraction that rounds up to 1 carries.
constexpr real FastTextLimit = 18446744073709551616.0;  // 2^64
constexpr uint64_t Pow10_15 = 1000000000000000ull;
constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";


int FastRealToText(real v, char* buf) {
  const bool negative = std::signbit(v);
  const real a = std::fabs(v);
  uint64_t ip = static_cast<uint64_t>(a);
  uint64_t fp = ScaledFifteen(a - static_cast<real>(ip));
  if (fp == Pow10_15) {
    ++ip;
    fp = 0;
  }
  int n = 0;
  if (negative) buf[n++] = '-';
  char digits[20];
  int d = 0;
  do {
    digits[d++] = static_cast<char>('0' + ip % 10);
    ip /= 10;
  } while (ip != 0);
  while (d > 0) buf[n++] = digits[--d];
  if (fp != 0) {
    // All 15 decimals two at a time, then the trailing zeros go.
    // The first 7 and the last 8 decimals in 32-bit halves.
    char* out = buf + n + 1;
    auto high = static_cast<uint32_t>(fp / 100000000);
    auto low = static_cast<uint32_t>(fp % 100000000);
    for (int i = 13; i >= 7; i -= 2) {
      const uint32_t pair = low % 100;
      low /= 100;
      out[i] = DigitPairs[2 * pair];
      out[i + 1] = DigitPairs[2 * pair + 1];
    }
    for (int i = 5; i >= 1; i -= 2) {
      const uint32_t pair = high % 100;
      high /= 100;
      out[i] = DigitPairs[2 * pair];
      out[i + 1] = DigitPairs[2 * pair + 1];
    }
    out[0] = static_cast<char>('0' + high);
    int places = 15;
    while (out[places - 1] == '0') --places;
    buf[n] = '.';
    n += 1 + places;
  }
  return n;
}

}  // namespace

int RealToText(real v, char* buf) {
  // Values that are not numbers have no text; one is written as 0 and an
  // infinite one as the evaluator's limit with its sign.
  if (std::isnan(v)) v = 0;
  if (std::isinf(v)) v = v > 0 ? ValueLimit : -ValueLimit;
  if (v == 0) v = 0;  // a negative zero is written as 0
  if (std::fabs(v) < FastTextLimit) return FastRealToText(v, buf);
  return RealToTextGeneral(v, buf);
}

int RealToTextGeneral(real v, char* buf) {
  std::to_chars_result r = FixedToChars(buf, buf + NumberTextRoom, v, 15);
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

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// 10^d as an integer, for d up to 19.
constexpr uint64_t Pow10Int[20] = {1ull,
                                   10ull,
                                   100ull,
                                   1000ull,
                                   10000ull,
                                   100000ull,
                                   1000000ull,
                                   10000000ull,
                                   100000000ull,
                                   1000000000ull,
                                   10000000000ull,
                                   100000000000ull,
                                   1000000000000ull,
                                   10000000000000ull,
                                   100000000000000ull,
                                   1000000000000000ull,
                                   10000000000000000ull,
                                   100000000000000000ull,
                                   1000000000000000000ull,
                                   10000000000000000000ull};

int BitWidth(uint64_t v) { return static_cast<int>(std::bit_width(v)); }

}  // namespace

real PlainValue(uint64_t mantissa, int decimals) {
  if (mantissa < PlainMantissaLimit) return static_cast<real>(mantissa) / ExactPow10[decimals];
  if (decimals == 0) return static_cast<real>(mantissa);  // the conversion rounds to nearest, halves to even
  // The quotient mantissa * 2^t / 10^decimals, with t chosen so that it has
  // at least 56 bits (and below 2^120 before the division), is rounded to
  // 53 bits (halves to even) with the exact remainder deciding; the value is
  // of normal size, so scaling by a power of two is exact.
  const uint64_t d = Pow10Int[decimals];
  const int t = std::max(0, 56 + BitWidth(d) - BitWidth(mantissa));
  const unsigned __int128 n = static_cast<unsigned __int128>(mantissa) << t;
  const auto q = static_cast<uint64_t>(n / d);
  const auto r = static_cast<uint64_t>(n % d);
  const int s = BitWidth(q) - 53;  // the bits rounded off
  uint64_t kept = q >> s;
  const uint64_t low = q & ((uint64_t{1} << s) - 1);
  const unsigned __int128 rest = static_cast<unsigned __int128>(low) * d + r;
  const unsigned __int128 half = static_cast<unsigned __int128>(d) << (s - 1);
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  return std::ldexp(static_cast<real>(kept), s - t);
}

namespace {

// The plain numbers the engine writes itself: digits with at most one point,
// no more than 19 digits. Returns false for anything else.
bool PlainTextToReal(const char* t, int n, real& v) {
  if (n == 0 || n > PlainMaxChars) return false;
  uint64_t mantissa = 0;
  int digits = 0;
  int point = -1;
  for (int k = 0; k < n; ++k) {
    const unsigned d = static_cast<unsigned>(t[k] - '0');
    if (d < 10) {
      mantissa = mantissa * 10 + d;
      ++digits;
    } else if (t[k] == '.' && point < 0) {
      point = digits;
    } else {
      return false;
    }
  }
  if (digits == 0 || digits > PlainMaxDigits) return false;
  v = PlainValue(mantissa, point < 0 ? 0 : digits - point);
  return true;
}

}  // namespace

real TextToReal(const char* t, int n) {
  real plain;
  if (PlainTextToReal(t, n, plain)) return plain;
  int k = 0;
  while (k < n && t[k] == ' ') ++k;
  bool negative = false;
  if (k < n && (t[k] == '+' || t[k] == '-')) {
    negative = t[k] == '-';
    ++k;
  }
  const int start = k;  // the unsigned number begins here
  // The significant digits as an integer (while they fit), and the power of
  // ten that scales it.
  uint64_t mantissa = 0;
  int significant = 0;
  long scale = 0;
  // Decimal exponent of the leading non-zero digit, for values out of range.
  long lead = 0;
  int digits = 0;
  while (k < n && IsDigit(t[k])) {
    if (mantissa != 0 || t[k] != '0') {
      if (significant < 19)
        mantissa = mantissa * 10 + static_cast<uint64_t>(t[k] - '0');
      else
        ++scale;  // a digit beyond 19 only makes the number larger
      ++significant;
    }
    ++digits;
    ++k;
  }
  lead = significant - 1;
  if (k < n && t[k] == '.') {
    ++k;
    int place = 0;  // position after the point
    while (k < n && IsDigit(t[k])) {
      ++place;
      if (mantissa != 0 || t[k] != '0') {
        if (significant < 19) {
          mantissa = mantissa * 10 + static_cast<uint64_t>(t[k] - '0');
          --scale;
        }
        if (significant == 0) lead = -place;
        ++significant;
      } else {
        --scale;
      }
      ++digits;
      ++k;
    }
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
  if (mantissa == 0) return negative ? -0.0 : 0.0;
  real v;
  const long p = scale + exponent;
  if (significant <= 19 && mantissa < (1ull << 53) && p >= -22 && p <= 22) {
    // Both operands are exact, so one rounding gives the nearest real.
    v = static_cast<real>(mantissa);
    v = p < 0 ? v / ExactPow10[-p] : v * ExactPow10[p];
  } else {
    std::from_chars_result r = GeneralFromChars(t + start, t + n, v);
    if (r.ec == std::errc::result_out_of_range) {
      // Too large a number saturates at the largest real; too small a one is 0.
      v = (lead + exponent > 0) ? DBL_MAX : 0.0;
    } else if (r.ec != std::errc() || r.ptr != t + n) {
      return 0;
    }
  }
  return negative ? -v : v;
}

real StrToReal(const std::string& s) {
  int n = static_cast<int>(s.size() > MaxTextLen ? MaxTextLen : s.size());
  return TextToReal(s.data(), n);
}

// The mantissa times 10^15 in 128 bits, shifted by the exponent with the
// rest deciding.
uint64_t ScaledFifteen(real a) {
  uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  const int field = static_cast<int>((bits >> 52) & 0x7ff);
  uint64_t m = bits & ((uint64_t{1} << 52) - 1);
  int e = -1074;
  if (field != 0) {
    m |= uint64_t{1} << 52;
    e = field - 1075;
  }
  const int k = -e;  // at least 50, as a < 8
  if (k >= 128 || m == 0) return 0;  // m * 10^15 < 2^103, far below half of 2^k
  const unsigned __int128 n = static_cast<unsigned __int128>(m) * Pow10_15;
  const unsigned __int128 whole = n >> k;
  const unsigned __int128 rest = n - (whole << k);
  const unsigned __int128 half = static_cast<unsigned __int128>(1) << (k - 1);
  auto q = static_cast<uint64_t>(whole);
  if (rest > half || (rest == half && (q & 1) != 0)) ++q;
  return q;
}
