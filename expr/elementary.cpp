// The elementary functions of the expression language, with their domain
// checks. Several are built from ArcTan, Ln and Exp, and their domains follow
// from those formulas.
#include <cmath>

#include "expr/expr.h"

static constexpr real HalfPi = 1.57079632679489661923;

// A result that is not a number is no value; one beyond the range of real
// saturates at the evaluator's limit with its sign.
static real SoundResult(real v, int& err) {
  if (std::isnan(v)) {
    err = ExprNoValue;
    return 0;
  }
  if (std::isinf(v)) return v > 0 ? ValueLimit : -ValueLimit;
  return v;
}

real LogBase(real a, real b, int& err) {
  if (a > 0 && b > 0 && b != 1) return SoundResult(std::log(a) / std::log(b), err);
  err = ExprNoValue;
  return 0;
}

real PowerOf(real a, real b, int& err) {
  if (std::isnan(a) || std::isnan(b)) {
    err = ExprNoValue;
    return 0;
  }
  if (a == 0 && b == 0) {
    err = ExprNoValue;
    return 0;
  }
  if (a == 0) return 0;
  real s = 1;
  if (std::trunc(b) == b) {
    s = a < 0 ? -1 : 1;
    a = std::fabs(a);
  } else if (a < 0) {
    err = ExprNoValue;
    return 0;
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

real ApplyOneArg(int kind, real v, int& err) {
  real r = 0;
  bool domainError = std::isnan(v);
  if (!domainError) {
    switch (kind) {
      case 1:  // arcsin
        if (std::fabs(v) < 1)
          r = std::atan(v / std::sqrt(1 - v * v));
        else
          domainError = true;
        break;
      case 2:  // arccos
        if (std::fabs(v) < 1)
          r = HalfPi - std::atan(v / std::sqrt(1 - v * v));
        else
          domainError = true;
        break;
      case 3: r = std::atan(v); break;
      case 4: r = HalfPi - std::atan(v); break;
      case 5: r = std::sin(v); break;
      case 6: r = std::cos(v); break;
      case 7: {  // ctg: only an exact zero of the sine is an error
        real sv = std::sin(v);
        if (sv == 0)
          domainError = true;
        else
          r = std::cos(v) / sv;
        break;
      }
      case 8: {  // tg
        real cv = std::cos(v);
        if (cv == 0)
          domainError = true;
        else
          r = std::sin(v) / cv;
        break;
      }
      case 9:
        if (v > 0)
          r = std::log(v);
        else
          domainError = true;
        break;
      case 10: r = std::exp(v); break;
      case 11: r = LogBase(v, 10, err); break;
      case 12: r = std::fabs(v); break;
      case 13: r = v < 0 ? -1 : (v > 0 ? 1 : 0); break;
      case 14: r = std::trunc(v); break;
      case 15: r = v - std::trunc(v); break;
      default: domainError = true; break;
    }
  }
  if (domainError) err = ExprNoValue;
  if (err != ExprOk) return 0;
  r = SoundResult(r, err);
  return err != ExprOk ? 0 : r;
}

real ApplyTwoArg(int kind, real a, real b, int& err) {
  real r = 0;
  if (kind == 1)
    r = LogBase(a, b, err);
  else if (kind == 2)
    r = PowerOf(a, b, err);
  else
    err = ExprNoValue;
  return err != ExprOk ? 0 : r;
}
