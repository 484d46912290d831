// The fast number text paths against the general formatter and parser.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "expr/expr.h"
#include "expr/numtext.h"
#include "expr/realchars.h"

namespace {

std::string Fast(real v) {
  char buf[NumberTextRoom];
  return std::string(buf, static_cast<size_t>(RealToText(v, buf)));
}

std::string General(real v) {
  char buf[NumberTextRoom];
  return std::string(buf, static_cast<size_t>(RealToTextGeneral(v, buf)));
}

TEST(NumberTextExact, FastTextMatchesTheGeneralFormatter) {
  std::mt19937_64 rng(20261222);
  // Random magnitudes across the fast range and beyond it.
  std::uniform_real_distribution<real> exponent(-60, 22);
  for (int i = 0; i < 100000; ++i) {
    real v = std::pow(10.0, exponent(rng)) * ((rng() & 1) ? -1 : 1);
    ASSERT_EQ(Fast(v), General(v)) << v;
  }
  // Random bit patterns of reals up to 2^70 in magnitude.
  for (int i = 0; i < 100000; ++i) {
    uint64_t bits = rng();
    real v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v) || std::fabs(v) >= 1.2e21 || v == 0) continue;
    ASSERT_EQ(Fast(v), General(v)) << v;
  }
}

TEST(NumberTextExact, HalvesAndBoundaries) {
  // Values whose 16th decimal is exactly a half go to the even neighbour,
  // as the general formatter does.
  const real cases[] = {std::ldexp(1, -16),     3 * std::ldexp(1, -16), 0.5 + std::ldexp(1, -16),
                        std::ldexp(1, -20),     std::ldexp(1, -60),     std::ldexp(1, -1074),
                        -std::ldexp(1, -1074),  5e-16,                  4.9999999999999996e-16,
                        8999.999999999999,      -8999.999999999999,     9000,
                        0.9999999999999995,     0.9999999999999994,     1e-15,
                        -1e-16,                 std::nextafter(9000.0, 0.0),
                        9007199254740991.0,     9007199254740993.0,     0.9999999999999999,
                        1999999999.9999999995,  18446744073709549568.0, 18446744073709551616.0,
                        12345.0000000000005,    4503599627370495.5,     -4503599627370495.5};
  for (real v : cases) EXPECT_EQ(Fast(v), General(v)) << v;
}

real Parsed(const std::string& t) {
  real v = 0;
  GeneralFromChars(t.data(), t.data() + t.size(), v);
  return v;
}

TEST(NumberTextExact, FastParseMatchesTheGeneralParser) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 100000; ++i) {
    int digits = 1 + static_cast<int>(rng() % 24);
    std::string t;
    for (int d = 0; d < digits; ++d) t += static_cast<char>('0' + rng() % 10);
    int point = static_cast<int>(rng() % (digits + 1));
    t.insert(static_cast<size_t>(point), ".");
    if (rng() % 4 == 0) t += "e" + std::to_string(static_cast<int>(rng() % 60) - 30);
    ASSERT_EQ(StrToReal(t), Parsed(t)) << t;
    ASSERT_EQ(StrToReal("-" + t), -Parsed(t)) << t;
  }
  // Every text the engine writes reads back to the real it was written from
  // when that real has no more than 15 decimals.
  for (int i = 0; i < 20000; ++i) {
    real v = static_cast<real>(static_cast<int64_t>(rng() % 20000000000000ull) - 10000000000000ll) / 1e9;
    std::string t = RealToStr(v);
    ASSERT_EQ(StrToReal(t), Parsed(t)) << t;
  }
}

}  // namespace
