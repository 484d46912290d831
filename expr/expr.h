// The expression engine: syntax check, elementary functions, the
// text-rewriting evaluator, number text and numeric integration.
#pragma once

#include <array>
#include <string>

#include "platform/realmath.h"

// Vocabulary tables, indexed from 1 (index 0 unused), taken from the one
// table of functions (expr/vocabulary.h). The index is the function's kind
// number.
constexpr int OneArgCount = 15;
constexpr int TwoArgCount = 2;
extern const std::array<std::string, OneArgCount + 1> OneArgNames;
extern const std::array<std::string, TwoArgCount + 1> TwoArgNames;
extern const std::string AllowedChars;

// The parameters: ten letters and one value per letter, read by every
// evaluation. The type holds the start values, so a reset is one
// assignment.
constexpr int ParamCount = 10;
struct ParamState {
  char Letters[ParamCount + 1] = {'\0', 'a', 'b', 'c', 'd', 'p', 'l', 'k', 'h', 'i', 't'};  // 1..10
  real Values[ParamCount + 1] = {};                                                        // 1..10
};
extern ParamState Params;
inline constexpr auto& ParamLetters = Params.Letters;
inline constexpr auto& ParamValues = Params.Values;
// The start letters, for a start-up that sets the letters but keeps the
// values.
inline constexpr ParamState StartParams{};
inline constexpr auto& StartParamLetters = StartParams.Letters;

// Error codes shared by the whole engine.
constexpr int ExprOk = 0;
constexpr int ExprNoValue = 1;       // a value outside a domain, or division by zero
constexpr int ExprMissingOpen = 2;   // more ")" than "("
constexpr int ExprMissingClose = 3;  // more "(" than ")"
constexpr int ExprWrongChar = 4;     // a character outside the language

// Every value the evaluator computes is clamped to plus or minus this limit,
// which stays below 2^31.
constexpr real ValueLimit = 1999999999.0;

// Number text, the one way numbers become text and back.
std::string RealToStr(real v);
real StrToReal(const std::string& s);

// Entry check and normalisation.
std::string StripBlanks(const std::string& text, int& code);
int CheckExpression(const std::string& text);
// Sets ParamLetters to their start letters and ParamValues to 0.
void ResetExpressionEngine();

// Elementary functions with domain checks (err := 1 outside the domain,
// the result is then 0).
real ApplyOneArg(int kind, real v, int& err);
real ApplyTwoArg(int kind, real a, real b, int& err);
real LogBase(real a, real b, int& err);
real PowerOf(real a, real b, int& err);

// Evaluates an expression text at (x, y) with the current parameters.
// err = 1 means no value there; the result is then 0.
real EvalExpression(real x, real y, const std::string& text, int& err);

// Numeric integration: rule 1 rectangles (midpoint), 2 trapezoids, 3 Simpson.
real SumSamples(const std::string& text, real x0, real h, int count);
real Integrate(const std::string& text, real a, real b, int n, int rule);
