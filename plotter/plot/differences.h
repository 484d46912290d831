// Numeric derivatives of a function text y = f(x): the backward difference
// quotient and the n-th derivative built on it by central differences.
#pragma once

#include <string>

#include "expr/prepared.h"
#include "platform/realmath.h"

constexpr real DerivativeStep = 0.001;  // the step of the backward difference
constexpr real DerivativeClamp = 32000;

// (f(x) - f(x - 0.001)) / 0.001; err is not 0 when either value is missing.
real NumericDerivative(const std::string& text, real x, int& err);
real NumericDerivative(const PreparedExpression& f, real x, int& err);
// v, or +32000 for any |v| > 32000 (a negative v too).
real ClampMagnitude(real v);
// The n-th derivative at x: the clamped backward difference for n = 1,
// otherwise (D(x + h) - D(x - h)) / (2h) with D the (n - 1)-th derivative
// taken with step h / 1.2, the (x - h) branch first.
real NthDerivative(const std::string& text, real x, real h, int n, int& err);
real NthDerivative(const PreparedExpression& f, real x, real h, int n, int& err);

// The n-th derivative from values computed beforehand. The points come
// from DerivativePoints in NthDerivative's order of evaluation (2^n of
// them); NthDerivativeFrom combines their values and errors to the very
// result NthDerivative gives.
constexpr int MaxDerivativePoints = 128;  // 2^7
int DerivativePoints(real x, real h, int n, real* points);
real NthDerivativeFrom(const real* values, const int* errs, real h, int n, int& err);
