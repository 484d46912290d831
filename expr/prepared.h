// The prepared form of an expression text: the text read once into steps
// that compute, at every point, the very result EvalExpression gives (the
// same bits, the same error code), without rewriting any text. A text whose
// results the steps cannot be shown to reproduce, and every point where the
// working texts might outgrow 255 characters, go to the rewriting
// evaluator, which stays the definition.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "expr/expr.h"

enum class PreparedOp : uint8_t {
  Literal,    // push Value
  Slot,       // push the value of slot Arg as its text gives it back
  Mul,        // pop the factor, then the product to its right; push their product
  Div,        // the same for "/"; a right-hand product of 0 has no value
  Zero,       // push the empty sum of a level
  AddTerm,    // pop a term, then the sum to its right; push term + sum
  SubTerm,    // the same, pushing sum - term
  EndLevel,   // a sum that is not a number has no value; clamp to the limit
  RoundTrip,  // the value of a group, as its text gives it back
  Call1,      // one-argument function Arg of the popped argument
  Call2,      // two-argument function Arg of the popped arguments
};

struct PreparedStep {
  PreparedOp Op;
  uint8_t Arg = 0;
  real Value = 0;
};

// The values a text reads at every point: x, y and the ten parameters.
constexpr int SlotX = 0;
constexpr int SlotY = 1;
constexpr int SlotParam = 1;  // slot SlotParam + i holds ParamValues[i]
constexpr int SlotCount = 2 + ParamCount;

struct PreparedExpression {
  std::string Text;   // as given; the rewriting evaluator reads it
  bool Fast = false;  // the steps reproduce the rewriting evaluator
  std::vector<PreparedStep> Steps;
  int Depth = 0;       // the most values the steps hold at once
  unsigned Slots = 0;  // bit s: slot s occurs
  // The working texts never hold more than LengthBase characters plus, for
  // every slot, SlotUses[s] times the length of its value's text.
  int LengthBase = 0;
  int SlotUses[SlotCount] = {};
  // The bound stays within 255 characters whatever the slots' values, as
  // long as each text has at most ShortTextRoom characters.
  bool ShortTextsFit = false;
  int ShortTextsBound = 0;  // the bound then
  // A function whose value may be too large for ShortTextRoom occurs ("e",
  // "tg", "ctg", "log"): an error found by the steps may then stand where
  // the rewriting cut the text, so it is not trusted.
  bool LongValues = false;
};

// Reads the text once. The result holds the text, so it outlives it.
PreparedExpression PrepareExpression(const std::string& text);

// EvalExpression(x, y, prepared.Text, err), from the steps where they
// reproduce it.
real EvalPrepared(const PreparedExpression& prepared, real x, real y, int& err);

// The steps alone: false when the point needs the rewriting evaluator
// (nothing is set then).
bool TryEvalPrepared(const PreparedExpression& prepared, real x, real y, real& value, int& err);
