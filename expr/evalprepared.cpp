// Evaluation of a prepared expression: the steps at one point, after the
// check that no working text of the rewriting evaluator could outgrow 255
// characters there.
#include <bit>
#include <cmath>
#include <cstring>

#include "expr/expr.h"
#include "expr/numtext.h"
#include "expr/prepared.h"
#include "expr/roundtrip.h"
#include "expr/worktext.h"

namespace {

constexpr int StackRoom = PreparedMaxDepth + 2;  // the values below the current one from index 1 on

// A value as the rewriting evaluator writes it for a letter: a value that is
// not a number as 0, an infinite one as the limit.
real SlotValue(real v) {
  if (std::isnan(v)) return 0;
  if (std::isinf(v)) return v > 0 ? ValueLimit : -ValueLimit;
  return v;
}

// The characters a value's text has beyond the room of a short one.
int ExtraTextLength(real v) {
  const int n = NumberTextLength(v) - (v < 0 ? 1 : 0);
  return n > ShortTextRoom - 1 ? n - (ShortTextRoom - 1) : 0;
}

// The closer bound on the working texts at this point, node by node.
int NodeBound(const PreparedExpression& p, const int* lengths) {
  int stack[MaxTextLen + 2];
  int top = 0;
  const size_t last = p.Lengths.size() - 1;
  for (size_t k = 0; k <= last; ++k) {
    const PreparedLength& l = p.Lengths[k];
    int b = l.Base;
    for (unsigned used = p.Slots; used != 0; used &= used - 1) {
      const int s = std::countr_zero(used);
      b += l.Uses[s] * lengths[s];
    }
    for (int c = 0; c < l.Children; ++c) b += stack[--top];
    // A group or call becomes the text of its value, its sign split off.
    if (k != last && b < ShortTextRoom - 1) b = ShortTextRoom - 1;
    stack[top++] = b;
  }
  return stack[0];
}

// The parameter letters are still the start ones: two overlapping 8-byte
// words each (the WebAssembly build's memcmp is a byte loop in a library
// call, and this is asked at every evaluation).
bool StartLetters() {
  constexpr size_t n = sizeof ParamLetters;
  static_assert(n == sizeof StartParamLetters && n >= 8 && n <= 16);
  uint64_t now[2], start[2];
  std::memcpy(&now[0], ParamLetters, 8);
  std::memcpy(&now[1], ParamLetters + (n - 8), 8);
  std::memcpy(&start[0], StartParamLetters, 8);
  std::memcpy(&start[1], StartParamLetters + (n - 8), 8);
  return now[0] == start[0] && now[1] == start[1];
}

}  // namespace

bool TryEvalPrepared(const PreparedExpression& p, real x, real y, real& value, int& err) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    err = ExprNoValue;
    value = 0;
    return true;
  }
  if (!p.Fast || !StartLetters()) return false;

  // The slots' values as their texts give them back.
  real slot[SlotCount];
  real raw[SlotCount];
  bool shortTexts = std::fabs(x) < ShortTextLimit && std::fabs(y) < ShortTextLimit;
  raw[SlotX] = x;
  raw[SlotY] = y;
  slot[SlotX] = TextRoundTrip(x);
  slot[SlotY] = TextRoundTrip(y);
  for (unsigned used = p.Slots >> (SlotParam + 1); used != 0; used &= used - 1) {
    const int s = SlotParam + 1 + std::countr_zero(used);
    const real v = SlotValue(ParamValues[s - SlotParam]);
    raw[s] = v;
    shortTexts = shortTexts && std::fabs(v) < ShortTextLimit;
    slot[s] = TextRoundTrip(v);
  }
  // The room left for calls whose values have long texts.
  int room = MaxTextLen - p.ShortTextsBound;
  if (!(p.ShortTextsFit && shortTexts)) {
    int lengths[SlotCount];
    int bound = p.LengthBase;
    for (unsigned used = p.Slots; used != 0; used &= used - 1) {
      const int s = std::countr_zero(used);
      // A value's sign stands where its term's sign goes.
      lengths[s] = NumberTextLength(raw[s]) - (raw[s] < 0 ? 1 : 0);
      bound += p.SlotUses[s] * lengths[s];
    }
    if (bound > MaxTextLen) bound = NodeBound(p, lengths);
    if (bound > MaxTextLen) return false;
    room = MaxTextLen - bound;
  }

  real stack[StackRoom];
  real* below = stack;  // the top of the values below the current one
  real v = 0;           // the current value
  int e = ExprOk;
  for (const PreparedStep* step = p.Steps.data();; ++step) {
    switch (step->Op) {
      case PreparedOp::PushLiteral:
        *++below = v;
        v = step->Value;
        break;
      case PreparedOp::PushSlot:
        *++below = v;
        v = slot[step->Arg];
        break;
      case PreparedOp::MulLiteral: v = step->Value * v; break;
      case PreparedOp::MulSlot: v = slot[step->Arg] * v; break;
      case PreparedOp::DivLiteral:
        if (v == 0) goto failed;
        v = step->Value / v;
        break;
      case PreparedOp::DivSlot:
        if (v == 0) goto failed;
        v = slot[step->Arg] / v;
        break;
      case PreparedOp::Mul: v = v * *below--; break;
      case PreparedOp::Div: {
        const real right = *below--;
        if (right == 0) goto failed;
        v = v / right;
        break;
      }
      case PreparedOp::FirstPlus: v = v + 0.0; break;
      case PreparedOp::FirstMinus: v = 0.0 - v; break;
      case PreparedOp::AddTerm: v = v + *below--; break;
      case PreparedOp::SubTerm: v = *below-- - v; break;
      case PreparedOp::EndLevel:
        if (std::isnan(v)) goto failed;
        v = v > ValueLimit ? ValueLimit : (v < -ValueLimit ? -ValueLimit : v);
        break;
      case PreparedOp::RoundTrip: v = TextRoundTrip(v); break;
      case PreparedOp::Call1:
      case PreparedOp::Call2: {
        if (step->Op == PreparedOp::Call1)
          v = ApplyOneArg(step->Arg, v, e);
        else
          v = ApplyTwoArg(step->Arg, *below--, v, e);
        if (e != ExprOk) goto failed;
        if (std::fabs(v) >= ShortTextLimit) {
          room -= ExtraTextLength(v);
          if (room < 0) return false;
        }
        v = TextRoundTrip(v);
        break;
      }
      case PreparedOp::Done:
        err = ExprOk;
        value = v;
        return true;
    }
  }

failed:
  // Where a value may have a long text, the rewriting may have cut off the
  // part in which the steps found the error.
  if (p.LongValues) return false;
  err = ExprNoValue;
  value = 0;
  return true;
}

real EvalPrepared(const PreparedExpression& p, real x, real y, int& err) {
  real v;
  if (TryEvalPrepared(p, x, y, v, err)) return v;
  return EvalExpression(x, y, p.Text, err);
}
