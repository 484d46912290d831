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

constexpr int StackRoom = 304;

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

}  // namespace

bool TryEvalPrepared(const PreparedExpression& p, real x, real y, real& value, int& err) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    err = ExprNoValue;
    value = 0;
    return true;
  }
  if (!p.Fast || std::memcmp(ParamLetters, StartParamLetters, sizeof ParamLetters) != 0) return false;

  // The slots' values as their texts give them back, and the bound on the
  // working texts at this point.
  real slot[SlotCount];
  real raw[SlotCount];
  bool shortTexts = true;
  for (unsigned used = p.Slots; used != 0; used &= used - 1) {
    const int s = std::countr_zero(used);
    const real v = s == SlotX ? x : (s == SlotY ? y : SlotValue(ParamValues[s - SlotParam]));
    raw[s] = v;
    shortTexts = shortTexts && std::fabs(v) < ShortTextLimit;
    slot[s] = TextRoundTrip(v);
  }
  int room = MaxTextLen;  // characters left for calls whose values have long texts
  if (!(p.ShortTextsFit && shortTexts)) {
    int bound = p.LengthBase;
    for (unsigned used = p.Slots; used != 0; used &= used - 1) {
      const int s = std::countr_zero(used);
      bound += p.SlotUses[s] * NumberTextLength(raw[s]);
    }
    if (bound > MaxTextLen) return false;
    room -= bound;
  } else {
    room -= p.ShortTextsBound;
  }

  real stack[StackRoom];
  real* top = stack - 1;
  int e = ExprOk;
  for (const PreparedStep& step : p.Steps) {
    switch (step.Op) {
      case PreparedOp::Literal: *++top = step.Value; break;
      case PreparedOp::Slot: *++top = slot[step.Arg]; break;
      case PreparedOp::Mul: {
        const real f = *top--;
        *top = f * *top;
        break;
      }
      case PreparedOp::Div: {
        const real f = *top--;
        if (*top == 0) {
          e = ExprNoValue;
          goto failed;
        }
        *top = f / *top;
        break;
      }
      case PreparedOp::Zero: *++top = 0; break;
      case PreparedOp::AddTerm: {
        const real t = *top--;
        *top = t + *top;
        break;
      }
      case PreparedOp::SubTerm: {
        const real t = *top--;
        *top = *top - t;
        break;
      }
      case PreparedOp::EndLevel: {
        const real v = *top;
        if (std::isnan(v)) {
          e = ExprNoValue;
          goto failed;
        }
        *top = v > ValueLimit ? ValueLimit : (v < -ValueLimit ? -ValueLimit : v);
        break;
      }
      case PreparedOp::RoundTrip: *top = TextRoundTrip(*top); break;
      case PreparedOp::Call1:
      case PreparedOp::Call2: {
        real v;
        if (step.Op == PreparedOp::Call1) {
          v = ApplyOneArg(step.Arg, *top, e);
        } else {
          const real b = *top--;
          v = ApplyTwoArg(step.Arg, *top, b, e);
        }
        if (e != ExprOk) goto failed;
        if (std::fabs(v) >= ShortTextLimit) {
          room -= ExtraTextLength(v);
          if (room < 0) return false;
        }
        *top = TextRoundTrip(v);
        break;
      }
    }
  }
  err = ExprOk;
  value = *top;
  return true;

failed:
  // Where a value may have a long text, the rewriting may have cut off the
  // part in which the steps found the error.
  if (p.LongValues) return false;
  err = e;
  value = 0;
  return true;
}

real EvalPrepared(const PreparedExpression& p, real x, real y, int& err) {
  real v;
  if (TryEvalPrepared(p, x, y, v, err)) return v;
  return EvalExpression(x, y, p.Text, err);
}
