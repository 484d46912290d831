// The elementary functions of the expression language, with their domain
// checks. Several are built from ArcTan, Ln and Exp, and their domains follow
// from those formulas.
#include <cmath>

#include "expr/expr.h"
#include "expr/vocabulary.h"

namespace {

constexpr real HalfPi = 1.57079632679489661923;

// A value outside the domain: err := 1, the result 0.
real NoValue(int& err) {
  err = ExprNoValue;
  return 0;
}

// A result that is not a number is no value; one beyond the range of real
// saturates at the evaluator's limit with its sign.
real SoundResult(real v, int& err) {
  if (std::isnan(v)) return NoValue(err);
  if (std::isinf(v)) return v > 0 ? ValueLimit : -ValueLimit;
  return v;
}

}  // namespace

real LogBase(real a, real b, int& err) {
  if (a > 0 && b > 0 && b != 1) return SoundResult(std::log(a) / std::log(b), err);
  return NoValue(err);
}

real PowerOf(real a, real b, int& err) {
  if (std::isnan(a) || std::isnan(b)) return NoValue(err);
  if (a == 0 && b == 0) return NoValue(err);
  if (a == 0) return 0;
  real s = 1;
  if (std::trunc(b) == b) {
    s = a < 0 ? -1 : 1;
    a = std::fabs(a);
  } else if (a < 0) {
    return NoValue(err);
  }
  if (std::trunc(b / 2) == b / 2) {  // an even exponent
    s = 1;
    a = std::fabs(a);
  }
  // The magnitude saturates between e^-10 and e^10.
  real t = std::log(a) * b;
  if (std::fabs(t) > 10) return t > 0 ? s * std::exp(10.0) : s * std::exp(-10.0);
  return SoundResult(s * std::exp(t), err);
}

real ArcsinOf(real v, int& err) {
  if (std::fabs(v) < 1) return std::atan(v / std::sqrt(1 - v * v));
  return NoValue(err);
}

real ArccosOf(real v, int& err) {
  if (std::fabs(v) < 1) return HalfPi - std::atan(v / std::sqrt(1 - v * v));
  return NoValue(err);
}

real ArctgOf(real v, int& /*err*/) { return std::atan(v); }
real ArcctgOf(real v, int& /*err*/) { return HalfPi - std::atan(v); }
real SinOf(real v, int& /*err*/) { return std::sin(v); }
real CosOf(real v, int& /*err*/) { return std::cos(v); }

// Only an exact zero of the sine is an error.
real CtgOf(real v, int& err) {
  real sv = std::sin(v);
  if (sv == 0) return NoValue(err);
  return std::cos(v) / sv;
}

real TgOf(real v, int& err) {
  real cv = std::cos(v);
  if (cv == 0) return NoValue(err);
  return std::sin(v) / cv;
}

real LnOf(real v, int& err) {
  if (v > 0) return std::log(v);
  return NoValue(err);
}

real ExpOf(real v, int& /*err*/) { return std::exp(v); }
real LgOf(real v, int& err) { return LogBase(v, 10, err); }
real AbsOf(real v, int& /*err*/) { return std::fabs(v); }
real SngOf(real v, int& /*err*/) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }
real TruncOf(real v, int& /*err*/) { return std::trunc(v); }
real FracOf(real v, int& /*err*/) { return v - std::trunc(v); }

real ApplyOneArg(int kind, real v, int& err) {
  if (kind < 1 || kind > OneArgCount || std::isnan(v)) return NoValue(err);
  real r = OneArgFunction(kind).One(v, err);
  if (err != ExprOk) return 0;
  r = SoundResult(r, err);
  return err != ExprOk ? 0 : r;
}

real ApplyTwoArg(int kind, real a, real b, int& err) {
  if (kind < 1 || kind > TwoArgCount) return NoValue(err);
  real r = TwoArgFunction(kind).Two(a, b, err);
  return err != ExprOk ? 0 : r;
}
