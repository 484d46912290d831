// The C library's conversions of reals against the standard library's, on
// the values and texts the number text meets and on the hard ones: they
// stand in for the standard library where it has none.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "expr/numtext.h"
#include "expr/realchars.h"

namespace {

#if defined(__cpp_lib_to_chars)

real FromBits(uint64_t bits) {
  real v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

std::string FixedC(real v, int precision) {
  char buf[NumberTextRoom];
  const std::to_chars_result r = FixedToCharsC(buf, buf + sizeof buf, v, precision);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : "too large";
}

std::string FixedStd(real v, int precision) {
  char buf[NumberTextRoom];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : "too large";
}

// What a parse gives: the value's bits (or "untouched"), the length read
// and the error.
std::string ReadC(const std::string& t) {
  real v = -7;
  const std::from_chars_result r = GeneralFromCharsC(t.data(), t.data() + t.size(), v);
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return std::to_string(bits) + " " + std::to_string(r.ptr - t.data()) + " " +
         std::to_string(static_cast<int>(r.ec));
}

std::string ReadStd(const std::string& t) {
  real v = -7;
  const std::from_chars_result r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return std::to_string(bits) + " " + std::to_string(r.ptr - t.data()) + " " +
         std::to_string(static_cast<int>(r.ec));
}

TEST(RealChars, FixedTextOfEveryKindOfReal) {
  std::mt19937_64 rng(20261225);
  // Random bit patterns: every exponent, subnormals, the largest reals.
  for (int i = 0; i < 1000000; ++i) {
    const real v = FromBits(rng());
    if (!std::isfinite(v)) continue;
    ASSERT_EQ(FixedC(v, 15), FixedStd(v, 15)) << v;
  }
  // Decimals that end in an exact half at the 16th place, and neighbours.
  for (int i = 0; i < 200000; ++i) {
    const real v = std::ldexp(static_cast<real>(rng() % (1ull << 53)), -static_cast<int>(rng() % 70));
    ASSERT_EQ(FixedC(v, 15), FixedStd(v, 15)) << v;
    ASSERT_EQ(FixedC(std::nextafter(v, 0.0), 15), FixedStd(std::nextafter(v, 0.0), 15)) << v;
  }
  const real cases[] = {0.0, -0.0, DBL_MAX, -DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 0.5, 1e22, 1e23, 18446744073709551616.0};
  for (real v : cases)
    for (int precision : {0, 1, 15, 20}) EXPECT_EQ(FixedC(v, precision), FixedStd(v, precision)) << v;
  // Too little room is reported, not overrun.
  char small[8];
  EXPECT_EQ(FixedToCharsC(small, small + sizeof small, 1e10, 15).ec, std::errc::value_too_large);
}

std::string ShortestC(real v) {
  char buf[NumberTextRoom];
  const std::to_chars_result r = ShortestToCharsC(buf, buf + sizeof buf, v);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : "too large";
}

std::string ShortestStd(real v) {
  char buf[NumberTextRoom];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : "too large";
}

TEST(RealChars, ShortestTextOfEveryKindOfReal) {
  std::mt19937_64 rng(1225);
  for (int i = 0; i < 300000; ++i) {
    const real v = (i % 2 == 0) ? FromBits(rng())
                                : std::ldexp(static_cast<real>(rng() >> 11), static_cast<int>(rng() % 120) - 60);
    ASSERT_EQ(ShortestC(v), ShortestStd(v)) << v;
  }
  const real cases[] = {0.0, -0.0, 1.0, 100.0, 1e22, 1e23, 123456789012345680000.0, DBL_TRUE_MIN, 0.1,
                        1e-7, -123.456, DBL_MAX, INFINITY, -INFINITY, NAN};
  for (real v : cases) EXPECT_EQ(ShortestC(v), ShortestStd(v)) << v;
}

TEST(RealChars, ParseOfEveryKindOfText) {
  std::mt19937_64 rng(25);
  // Long mantissas (beyond the plain reader's 19 digits), exponents far
  // into overflow and underflow, and the subnormal range.
  for (int i = 0; i < 1000000; ++i) {
    std::string t = (rng() & 1) ? "-" : "";
    const int digits = 1 + static_cast<int>(rng() % 40);
    for (int d = 0; d < digits; ++d) t += static_cast<char>('0' + rng() % 10);
    if (rng() % 3 != 0) t.insert(t.size() - static_cast<size_t>(rng() % static_cast<uint64_t>(digits + 1)), ".");
    if (rng() % 4 != 0) {
      t += (rng() & 1) ? "e" : "E";  // one draw after the other: the order is fixed
      t += std::to_string(static_cast<int>(rng() % 700) - 350);
    }
    ASSERT_EQ(ReadC(t), ReadStd(t)) << t;
  }
  // Exact halves between neighbouring reals, written out in full: the
  // parse must round them to even, and the digits just beside them away.
  for (int i = 0; i < 100000; ++i) {
    const real v = std::ldexp(static_cast<real>((rng() % (1ull << 52)) | (1ull << 52)), static_cast<int>(rng() % 200) - 100);
    const real next = std::nextafter(v, INFINITY);
    // The midpoint needs one bit more than a real: exact in x86's long
    // double, and written out exactly with every decimal place it has.
    const long double mid = (static_cast<long double>(v) + static_cast<long double>(next)) / 2;
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.110Lf", mid);
    ASSERT_EQ(ReadC(buf), ReadStd(buf)) << buf;
  }
  // Forms at the edges of the format.
  const char* const texts[] = {"", "-", ".", "-.", "1e", "1e+", "1e-5x", "+1", " 1", "1.5e+308", "2e308",
                               "4.9e-324", "2.4e-324", "2.5e-324", "1e-400", "0e999", "-0", "0.000",
                               "inf", "-Infinity", "nan", "infinit", "00012.50000", "1..2", "e5",
                               "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497791.9999999999999999999999999999999999999999999999999999999999999999999999"};
  for (const char* t : texts) EXPECT_EQ(ReadC(t), ReadStd(t)) << t;
}

#else

TEST(RealChars, FixedTextOfEveryKindOfReal) {
  GTEST_SKIP() << "no floating-point std::to_chars here; tests/web/numtext_digest compares with a native build";
}

#endif

}  // namespace
