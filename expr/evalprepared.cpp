// Evaluation of a prepared expression: the steps at one point, after the
// check that no working text of the rewriting evaluator could outgrow 255
// characters there.
#include <bit>
#include <cmath>

#include "expr/expr.h"
#include "expr/prepared.h"
#include "expr/preparedsetup.h"
#include "expr/roundtrip.h"
#include "expr/worktext.h"

namespace {

// Every push moves the pointer up before it writes, so index 0 is never written and the first push
// puts the initial 0 at index 1.
constexpr int StackRoom = PreparedMaxDepth + 2;  // the values below the current one from index 1 on

// Infinities become the limit with their sign. A NaN fails both comparisons and comes back
// unchanged, so callers have to test for it themselves.
real Clamped(real v) { return v > ValueLimit ? ValueLimit : (v < -ValueLimit ? -ValueLimit : v); }

}  // namespace

// True means the point is settled, with a value or with ExprNoValue. False means this evaluator
// declines the point; value and err are then unwritten, and the caller has to use another way.
bool TryEvalPrepared(const PreparedExpression& p, real x, real y, real& value, int& err) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    err = ExprNoValue;
    value = 0;
    return true;
  }
  if (!p.Fast || !StartLetters()) return false;

  // The slots' values as their texts give them back.
  // Only the letters the text holds: a trip is an exact division, the
  // largest part of a short text's cost.
  real slot[SlotCount];
  real raw[SlotCount];
  raw[SlotX] = x;
  raw[SlotY] = y;
  if ((p.Slots & (1u << SlotX)) != 0) slot[SlotX] = TextRoundTrip(x);
  if ((p.Slots & (1u << SlotY)) != 0) slot[SlotY] = TextRoundTrip(y);
  // Each pass takes the lowest set bit and clears it. With bits 0 and 2 set, the loop fills
  // SlotParam + 1 and SlotParam + 3 from ParamValues[1] and ParamValues[3]. Slots whose bit is
  // clear stay unset, so a step may name only slots marked in p.Slots.
  for (unsigned used = p.Slots >> (SlotParam + 1); used != 0; used &= used - 1) {
    const int s = SlotParam + 1 + std::countr_zero(used);
    const real v = SlotValue(ParamValues[s - SlotParam]);
    raw[s] = v;
    slot[s] = TextRoundTrip(v);
  }
  // The room left for calls whose values have long texts.
  int room = PointRoom(p, raw);
  if (room < 0) return false;

  real stack[StackRoom];
  real* below = stack;  // the top of the values below the current one
  real v = 0;           // the current value
  int e = ExprOk;
  // Nothing bounds the walk by the number of steps: it ends at Done, at an error or when the room
  // runs out, so the list has to end with Done.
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
      // What has been computed so far is the divisor: with 2 current, a step holding 8 gives 4. A
      // zero of either sign is an error here, not an infinity.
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
      // Adding 0.0 turns -0 into +0 and changes no other value, so it must not be simplified away.
      // FirstMinus subtracts from 0.0 for the same reason: plain negation would make -0 out of 0.
      case PreparedOp::FirstPlus: v = v + 0.0; break;
      case PreparedOp::FirstMinus: v = 0.0 - v; break;
      case PreparedOp::AddTerm: v = v + *below--; break;
      // The terms are summed from the right, so the sum so far lies below and the term is current.
      // For the ending -3+5, the 5 is below and the 3 current, which gives 2.
      case PreparedOp::SubTerm: v = *below-- - v; break;
      case PreparedOp::PushProduct:
        *++below = v;
        v = slot[step->Arg2] * slot[step->Arg];
        break;
      case PreparedOp::AddLiteral: v = step->Value + v; break;
      case PreparedOp::SubLiteral: v = v - step->Value; break;
      case PreparedOp::AddSlot: v = slot[step->Arg] + v; break;
      case PreparedOp::SubSlot: v = v - slot[step->Arg]; break;
      case PreparedOp::AddProduct: v = slot[step->Arg2] * slot[step->Arg] + v; break;
      case PreparedOp::SubProduct: v = v - slot[step->Arg2] * slot[step->Arg]; break;
      case PreparedOp::PlusZero: v = v + 0.0; break;
      case PreparedOp::ClampPlusZero: v = Clamped(v + 0.0); break;
      case PreparedOp::PlusEndLevel: v = v + 0.0; [[fallthrough]];
      case PreparedOp::EndLevel:
        // Only a NaN, such as infinity minus infinity gives, ends the evaluation; an infinity goes
        // on as the limit.
        if (std::isnan(v)) goto failed;
        v = Clamped(v);
        break;
      case PreparedOp::PlusEndGroup: v = v + 0.0; [[fallthrough]];
      case PreparedOp::EndGroup:
        if (std::isnan(v)) goto failed;
        // Unlike EndLevel, a group hands on its value as the text of that value reads back,
        // because the rewriting puts that text in the group's place.
        v = TextRoundTrip(Clamped(v));
        break;
      case PreparedOp::PlusEndCall1: v = v + 0.0; [[fallthrough]];
      case PreparedOp::EndCall1:
        if (std::isnan(v)) goto failed;
        v = Clamped(v);
        goto call1;
      case PreparedOp::PlusEndCall2: v = v + 0.0; [[fallthrough]];
      case PreparedOp::EndCall2:
        if (std::isnan(v)) goto failed;
        v = Clamped(v);
        goto call2;
      case PreparedOp::RoundTrip: v = TextRoundTrip(v); break;
      case PreparedOp::Call1:
      call1:
        // The functions write e only when they fail, so it has to be ExprOk on entry. It is, since
        // any error leaves the loop at once.
        v = ApplyOneArg(step->Arg, v, e);
        goto called;
      case PreparedOp::Call2:
      call2:
        // The first argument waits below and the second is current. The order matters to functions
        // such as PowerOf, where 2 and 3 give about 8 but 3 and 2 about 9.
        v = ApplyTwoArg(step->Arg, *below--, v, e);
      called:
        if (e != ExprOk) goto failed;
        // All calls of the point draw on the same room. With 10 left, two results that each need 6
        // extra characters leave 4 and then -2, and the point is declined although no step failed.
        // The length is taken before the round trip replaces the value.
        if (std::fabs(v) >= ShortTextLimit) {
          room -= ExtraTextLength(v);
          if (room < 0) return false;
        }
        v = TextRoundTrip(v);
        break;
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
  // Where the rewriting may cut the whole text, the row form's model of
  // the cut takes the point (it hands it to the rewriting itself where it
  // cannot).
  if (p.Cut.Usable && std::isfinite(x) && std::isfinite(y)) {
    // The row form is called with a row of one point, so the addresses of the locals serve as its
    // arrays.
    EvalPreparedPoints(p, &x, &y, 1, &v, &err);
    return v;
  }
  return EvalExpression(x, y, p.Text, err);
}

// Walks the same steps as TryEvalPrepared but does not stop at an error and keeps no count of
// room. The slots must already hold their values as read back from text. Only entries of nodes
// that a step names are written.
void PreparedNodeFailures(const PreparedExpression& p, const real* slot, uint8_t* nodeFailed) {
  // Each value carries whether a step it came from found no value; the
  // values themselves are computed on as the row form computes them.
  struct Value {
    real V;
    bool Failed;
  };
  Value stack[StackRoom];
  Value* below = stack;
  Value v{0, false};
  for (const PreparedStep* step = p.Steps.data(); step->Op != PreparedOp::Done; ++step) {
    switch (step->Op) {
      case PreparedOp::PushLiteral:
        *++below = v;
        v = {step->Value, false};
        break;
      case PreparedOp::PushSlot:
        *++below = v;
        v = {slot[step->Arg], false};
        break;
      case PreparedOp::MulLiteral: v.V = step->Value * v.V; break;
      case PreparedOp::MulSlot: v.V = slot[step->Arg] * v.V; break;
      case PreparedOp::DivLiteral:
        // The divisor is tested before the quotient overwrites it. The division then goes ahead
        // even by zero, and the infinity or NaN is carried on with the flag set.
        v.Failed = v.Failed || v.V == 0;
        v.V = step->Value / v.V;
        break;
      case PreparedOp::DivSlot:
        v.Failed = v.Failed || v.V == 0;
        v.V = slot[step->Arg] / v.V;
        break;
      case PreparedOp::Mul:
        v.V = v.V * below->V;
        v.Failed = v.Failed || (below--)->Failed;
        break;
      case PreparedOp::Div: {
        const Value right = *below--;
        v.Failed = v.Failed || right.Failed || right.V == 0;
        v.V = v.V / right.V;
        break;
      }
      case PreparedOp::FirstPlus: v.V = v.V + 0.0; break;
      case PreparedOp::FirstMinus: v.V = 0.0 - v.V; break;
      case PreparedOp::AddTerm:
        v.V = v.V + below->V;
        v.Failed = v.Failed || (below--)->Failed;
        break;
      case PreparedOp::SubTerm:
        v.V = below->V - v.V;
        v.Failed = v.Failed || (below--)->Failed;
        break;
      case PreparedOp::PushProduct:
        *++below = v;
        v = {slot[step->Arg2] * slot[step->Arg], false};
        break;
      case PreparedOp::AddLiteral: v.V = step->Value + v.V; break;
      case PreparedOp::SubLiteral: v.V = v.V - step->Value; break;
      case PreparedOp::AddSlot: v.V = slot[step->Arg] + v.V; break;
      case PreparedOp::SubSlot: v.V = v.V - slot[step->Arg]; break;
      case PreparedOp::AddProduct: v.V = slot[step->Arg2] * slot[step->Arg] + v.V; break;
      case PreparedOp::SubProduct: v.V = v.V - slot[step->Arg2] * slot[step->Arg]; break;
      case PreparedOp::PlusZero: v.V = v.V + 0.0; break;
      case PreparedOp::ClampPlusZero: v.V = Clamped(v.V + 0.0); break;
      case PreparedOp::PlusEndLevel: v.V = v.V + 0.0; [[fallthrough]];
      case PreparedOp::EndLevel:
        // The flag has to be set here, as the NaN itself may vanish later: ApplyOneArg, for one,
        // returns 0 for it.
        v.Failed = v.Failed || std::isnan(v.V);
        v.V = Clamped(v.V);
        break;
      case PreparedOp::PlusEndGroup: v.V = v.V + 0.0; [[fallthrough]];
      case PreparedOp::EndGroup:
        v.Failed = v.Failed || std::isnan(v.V);
        v.V = TextRoundTrip(Clamped(v.V));
        break;
      case PreparedOp::PlusEndCall1: v.V = v.V + 0.0; [[fallthrough]];
      case PreparedOp::EndCall1:
        v.Failed = v.Failed || std::isnan(v.V);
        v.V = Clamped(v.V);
        goto call1;
      case PreparedOp::PlusEndCall2: v.V = v.V + 0.0; [[fallthrough]];
      case PreparedOp::EndCall2:
        v.Failed = v.Failed || std::isnan(v.V);
        v.V = Clamped(v.V);
        goto call2;
      case PreparedOp::RoundTrip: v.V = TextRoundTrip(v.V); break;
      case PreparedOp::Call1:
      call1: {
        // A fresh e for every call keeps an earlier call's error from marking this one. A failed
        // call returns 0, and the steps after it compute on from that.
        int e = ExprOk;
        v.V = ApplyOneArg(step->Arg, v.V, e);
        v.Failed = v.Failed || e != ExprOk;
        v.V = TextRoundTrip(v.V);
        break;
      }
      case PreparedOp::Call2:
      call2: {
        int e = ExprOk;
        const Value a = *below--;
        v.V = ApplyTwoArg(step->Arg, a.V, v.V, e);
        v.Failed = v.Failed || a.Failed || e != ExprOk;
        v.V = TextRoundTrip(v.V);
        break;
      }
      case PreparedOp::Done: break;
    }
    // Node counts from 1, and 0 marks a step that ends no node, so Node 3 writes nodeFailed[2].
    // Storing after the switch lets the flag include what this step itself found.
    if (step->Node != 0) nodeFailed[step->Node - 1] = v.Failed ? 1 : 0;
  }
}
