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

#include "expr/cutshape.h"
#include "expr/expr.h"

// The steps work on a stack of values whose top is the current value. A
// "push" puts the current value on the stack and makes a new one current.
enum class PreparedOp : uint8_t {
  PushLiteral,  // push Value
  PushSlot,     // push the value of slot Arg as its text gives it back
  MulLiteral,   // current := Value * current (a factor before the product on its right)
  MulSlot,      // current := slot Arg * current
  DivLiteral,   // current := Value / current; a right-hand product of 0 has no value
  DivSlot,      // current := slot Arg / current, the same
  Mul,          // current := current * popped (the factor was computed on top of its right side)
  Div,          // current := current / popped, the same
  FirstPlus,    // the last term of a level begins its sum: current := current + 0
  FirstMinus,   // current := 0 - current
  AddTerm,      // current := current + popped (a term before the sum on its right)
  SubTerm,      // current := popped - current
  EndLevel,     // a sum that is not a number has no value; clamp to the limit
  RoundTrip,    // the value of a group, as its text gives it back
  Call1,        // current := one-argument function Arg of current
  Call2,        // current := two-argument function Arg of (popped, current)
  Done,
  // Steps that stand for two or three of the above in a row, so that a
  // group or a call's argument costs one step at its end.
  PlusEndLevel,   // FirstPlus, EndLevel
  EndGroup,       // EndLevel, RoundTrip
  PlusEndGroup,   // FirstPlus, EndLevel, RoundTrip
  EndCall1,       // EndLevel, Call1
  PlusEndCall1,   // FirstPlus, EndLevel, Call1
  EndCall2,       // EndLevel, Call2
  PlusEndCall2,   // FirstPlus, EndLevel, Call2
  // A group around a single value that has been through its text already
  // (a group, a call, a letter): its own trip through the text gives the
  // value back unchanged (TextRoundTrip is idempotent), so only the sum's
  // + 0 (which turns -0 into 0) and, for a call or a letter, the clamp
  // remain; a group around such a group needs no step at all.
  PlusZero,       // current := current + 0
  ClampPlusZero,  // current := current + 0, clamped to the limit
  // A push and the step after it in one (the same operations in the same
  // order): a product of two letters, and a term of one number, letter or
  // such product joined to the sum on its right.
  PushProduct,  // push slot Arg2 * slot Arg
  AddLiteral,   // current := Value + current
  SubLiteral,   // current := current - Value
  AddSlot,      // current := slot Arg + current
  SubSlot,      // current := current - slot Arg
  AddProduct,   // current := slot Arg2 * slot Arg + current
  SubProduct,   // current := current - slot Arg2 * slot Arg
};

struct PreparedStep {
  PreparedOp Op;
  uint8_t Arg = 0;
  uint8_t Arg2 = 0;  // the second slot of a product
  uint16_t Top = 0;  // the stack index of the current value before the step (the row form's row)
  uint16_t Node = 0;  // 1 + the index in Lengths of the group or call whose value the step gives, or 0
  real Value = 0;
};

// The closer bound, node by node: one group's or call's text (or the whole
// text's, last) at a point is Base plus, for every slot, Uses[s] times the
// length of its value's text without the sign, plus what the Children
// groups and calls directly inside it (which come before it in the list)
// add. The rewriting replaces the calls of a working text in the order of
// the function table, then its groups, so a child whose Order comes before
// its parent's is replaced in the text that holds the parent and adds the
// larger of its text and its value's text (at most Room characters without
// the sign); any other child is evaluated in the copy of the parent's
// argument and adds its text. That copy holds every child at the larger
// of the two, and no working text is longer than the largest copy.
struct PreparedLength {
  int Base = 0;
  int Uses[2 + ParamCount] = {};
  int Children = 0;
  int Room = 0;   // the most characters of the value's text without its sign (short values)
  int Order = 0;  // when the rewriting replaces it: the function's place in the table, after them groups
  int Same = 0;   // 1 + the index of the group whose value it has (a group around it, no step), or 0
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
  int Depth = 0;       // the most values the steps hold below the current one
  unsigned Slots = 0;  // bit s: slot s occurs
  // The working texts never hold more than LengthBase characters plus, for
  // every slot, SlotUses[s] times the length of its value's text without
  // the sign (every term has room for one sign character; a bound
  // linear in the lengths, which gives every group and call a little more
  // room than it may need).
  int LengthBase = 0;
  int SlotUses[SlotCount] = {};
  // The closer bound stays within 255 characters whatever the slots'
  // values, as long as each text has at most ShortTextRoom characters with
  // its sign.
  bool ShortTextsFit = false;
  int ShortTextsBound = 0;  // the bound then
  // The closer bound, node by node, for the points where the one above
  // does not fit.
  std::vector<PreparedLength> Lengths;
  // A function whose value may be too large for ShortTextRoom occurs ("e",
  // "tg", "ctg", "log"): an error found by the steps may then stand where
  // the rewriting cut the text, so it is not trusted.
  bool LongValues = false;
  // The rows of values the row form works in: (Depth + 1) rows of
  // PreparedRowSize, made with the steps; and, for points where the bound
  // needs the values of the groups and calls, a row for each of them (made
  // when first needed).
  mutable std::vector<real> RowScratch;
  mutable std::vector<real> NodeScratch;
  // Where the rewriting cuts the whole text: the model that computes such
  // points from the steps' values, and the lengths of the values' texts it
  // reads (a row for each node, made when first needed).
  CutModel Cut;
  mutable std::vector<int> LengthScratch;
};

// The most values the steps of a text may hold below the current one.
constexpr int PreparedMaxDepth = 300;

// Reads the text once. The result holds the text, so it outlives it.
PreparedExpression PrepareExpression(const std::string& text);

// EvalExpression(x, y, prepared.Text, err), from the steps where they
// reproduce it (through the row form where the whole text may be cut).
real EvalPrepared(const PreparedExpression& prepared, real x, real y, int& err);

// For each group and call of the steps (Lengths' order), whether its value
// could not be found at the point whose slots' values, through their
// texts, are slot: a step in it found no value.
void PreparedNodeFailures(const PreparedExpression& prepared, const real* slot, uint8_t* nodeFailed);

// The steps alone: false when the point needs the rewriting evaluator
// (nothing is set then).
bool TryEvalPrepared(const PreparedExpression& prepared, real x, real y, real& value, int& err);

// Row evaluation: the steps taken one after the other for a whole row of
// points at a time (at most PreparedRowSize), the set-up (the parameter
// letters, the parameters' trips through their texts, the length bound)
// once per row. Each point's value and error are EvalPrepared's; a point
// the steps cannot vouch for goes to the rewriting evaluator on its own.
constexpr int PreparedRowSize = 64;

// EvalPrepared(prepared, x[k], y[k], errs[k]) into values[k] for k < n, in
// rows of PreparedRowSize. Returns how many points went to the rewriting
// evaluator.
int EvalPreparedPoints(const PreparedExpression& prepared, const real* x, const real* y, int n, real* values,
                       int* errs);
// The same with parameter param (1..ParamCount) taking paramValues[k] at
// point k, as if ParamValues[param] held it for that point (the parameter
// keeps its value); param 0 for none.
int EvalPreparedPointsAt(const PreparedExpression& prepared, const real* x, const real* y, int n, int param,
                         const real* paramValues, real* values, int* errs);
