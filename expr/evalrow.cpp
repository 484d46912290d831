// Row evaluation of a prepared expression: each step taken for a whole row
// of points before the next, so that reading a step costs once per row, and
// the set-up (the parameter letters, the parameters' values through their
// texts, the length bound when it cannot matter) once per row too. Every
// point computes exactly what the single-point steps compute, in the same
// order; a point whose steps end in doubt (its working texts might pass 255
// characters, or an error stands behind a value with a long text) goes to
// the rewriting evaluator on its own.
#include <bit>
#include <cmath>
#include <cstdint>

#include "expr/expr.h"
#include "expr/prepared.h"
#include "expr/preparedsetup.h"
#include "expr/roundtrip.h"
#include "expr/worktext.h"

namespace {

constexpr int W = PreparedRowSize;

// One row's state beside its values: per point, whether the steps found it
// without a value (Failed) or cannot vouch for it (Doubt), and the room its
// working texts leave for calls whose values have long texts.
struct RowState {
  bool Failed[W];
  bool Doubt[W];
  int Room[W];
  real Slot[SlotCount][W];
};

inline real Clamped(real v) { return v > ValueLimit ? ValueLimit : (v < -ValueLimit ? -ValueLimit : v); }

// The end of a level for every point: no value when it is not a number,
// else clamped.
inline void EndLevelRow(real* v, int n, RowState& st) {
  for (int k = 0; k < n; ++k) {
    st.Failed[k] |= std::isnan(v[k]);
    v[k] = Clamped(v[k]);
  }
}

// A call's value through its text, after the check of its text's length.
inline void CalledRow(real* v, int n, RowState& st) {
  for (int k = 0; k < n; ++k) {
    if (std::fabs(v[k]) >= ShortTextLimit) {
      st.Room[k] -= ExtraTextLength(v[k]);
      if (st.Room[k] < 0) st.Doubt[k] = true;
    }
    v[k] = TextRoundTrip(v[k]);
  }
}

void Call1Row(int kind, real* v, int n, RowState& st) {
  for (int k = 0; k < n; ++k) {
    int e = ExprOk;
    v[k] = ApplyOneArg(kind, v[k], e);
    st.Failed[k] |= e != ExprOk;
  }
  CalledRow(v, n, st);
}

void Call2Row(int kind, real* a, const real* b, int n, RowState& st) {
  for (int k = 0; k < n; ++k) {
    int e = ExprOk;
    a[k] = ApplyTwoArg(kind, a[k], b[k], e);
    st.Failed[k] |= e != ExprOk;
  }
  CalledRow(a, n, st);
}

// The steps for n points (n <= W) whose slots and rooms are set; the values
// are left in the row of index 1.
void RunSteps(const PreparedExpression& p, int n, RowState& st, real* rows) {
  for (const PreparedStep* step = p.Steps.data(); step->Op != PreparedOp::Done; ++step) {
    real* v = rows + static_cast<size_t>(step->Top) * W;  // the current values
    real* up = v + W;                                      // a push's new row
    real* down = v - W;                                    // the values below
    const real c = step->Value;
    const real* slot = st.Slot[step->Arg];
    switch (step->Op) {
      case PreparedOp::PushLiteral:
        for (int k = 0; k < n; ++k) up[k] = c;
        break;
      case PreparedOp::PushSlot:
        for (int k = 0; k < n; ++k) up[k] = slot[k];
        break;
      case PreparedOp::MulLiteral:
        for (int k = 0; k < n; ++k) v[k] = c * v[k];
        break;
      case PreparedOp::MulSlot:
        for (int k = 0; k < n; ++k) v[k] = slot[k] * v[k];
        break;
      case PreparedOp::DivLiteral:
        for (int k = 0; k < n; ++k) {
          st.Failed[k] |= v[k] == 0;
          v[k] = c / v[k];
        }
        break;
      case PreparedOp::DivSlot:
        for (int k = 0; k < n; ++k) {
          st.Failed[k] |= v[k] == 0;
          v[k] = slot[k] / v[k];
        }
        break;
      case PreparedOp::Mul:
        for (int k = 0; k < n; ++k) down[k] = v[k] * down[k];
        break;
      case PreparedOp::Div:
        for (int k = 0; k < n; ++k) {
          st.Failed[k] |= down[k] == 0;
          down[k] = v[k] / down[k];
        }
        break;
      case PreparedOp::FirstPlus:
      case PreparedOp::PlusZero:
        for (int k = 0; k < n; ++k) v[k] = v[k] + 0.0;
        break;
      case PreparedOp::FirstMinus:
        for (int k = 0; k < n; ++k) v[k] = 0.0 - v[k];
        break;
      case PreparedOp::AddTerm:
        for (int k = 0; k < n; ++k) down[k] = v[k] + down[k];
        break;
      case PreparedOp::SubTerm:
        for (int k = 0; k < n; ++k) down[k] = down[k] - v[k];
        break;
      case PreparedOp::ClampPlusZero:
        for (int k = 0; k < n; ++k) v[k] = Clamped(v[k] + 0.0);
        break;
      case PreparedOp::PlusEndLevel:
        for (int k = 0; k < n; ++k) v[k] = v[k] + 0.0;
        EndLevelRow(v, n, st);
        break;
      case PreparedOp::EndLevel: EndLevelRow(v, n, st); break;
      case PreparedOp::PlusEndGroup:
        for (int k = 0; k < n; ++k) v[k] = v[k] + 0.0;
        [[fallthrough]];
      case PreparedOp::EndGroup:
        EndLevelRow(v, n, st);
        [[fallthrough]];
      case PreparedOp::RoundTrip:
        for (int k = 0; k < n; ++k) v[k] = TextRoundTrip(v[k]);
        break;
      case PreparedOp::PlusEndCall1:
        for (int k = 0; k < n; ++k) v[k] = v[k] + 0.0;
        [[fallthrough]];
      case PreparedOp::EndCall1:
        EndLevelRow(v, n, st);
        [[fallthrough]];
      case PreparedOp::Call1: Call1Row(step->Arg, v, n, st); break;
      case PreparedOp::PlusEndCall2:
        for (int k = 0; k < n; ++k) v[k] = v[k] + 0.0;
        [[fallthrough]];
      case PreparedOp::EndCall2:
        EndLevelRow(v, n, st);
        [[fallthrough]];
      case PreparedOp::Call2: Call2Row(step->Arg, down, v, n, st); break;
      case PreparedOp::Done: break;
    }
  }
}

// One row of at most W points.
int EvalRow(const PreparedExpression& p, const real* x, const real* y, int n, real* values, int* errs) {
  RowState st;
  // The parameters, through their texts once for the row.
  real raw[SlotCount] = {};
  bool paramsShort = true;
  for (unsigned used = p.Slots >> (SlotParam + 1); used != 0; used &= used - 1) {
    const int s = SlotParam + 1 + std::countr_zero(used);
    const real v = SlotValue(ParamValues[s - SlotParam]);
    raw[s] = v;
    paramsShort = paramsShort && ShortSlot(v);
    const real t = TextRoundTrip(v);
    for (int k = 0; k < n; ++k) st.Slot[s][k] = t;
  }
  const bool usesX = (p.Slots & (1u << SlotX)) != 0;
  const bool usesY = (p.Slots & (1u << SlotY)) != 0;
  // Where every letter's text is short, the short-text bound holds for
  // every point; otherwise each point gets its own.
  const bool shortFits = p.ShortTextsFit && paramsShort;
  const int shortRoom = MaxTextLen - p.ShortTextsBound;
  for (int k = 0; k < n; ++k) {
    const bool finite = std::isfinite(x[k]) && std::isfinite(y[k]);
    st.Failed[k] = !finite;  // a point that is not a number has no value
    st.Doubt[k] = false;
    const real xk = finite ? x[k] : 0;
    const real yk = finite ? y[k] : 0;
    if (usesX) st.Slot[SlotX][k] = TextRoundTrip(xk);
    if (usesY) st.Slot[SlotY][k] = TextRoundTrip(yk);
    if (shortFits && ShortSlot(xk) && ShortSlot(yk)) {
      st.Room[k] = shortRoom;
    } else {
      raw[SlotX] = xk;
      raw[SlotY] = yk;
      st.Room[k] = PointRoom(p, raw);
      if (st.Room[k] < 0) st.Doubt[k] = true;
    }
  }
  real* rows = p.RowScratch.data();
  RunSteps(p, n, st, rows);
  const real* result = rows + W;
  int rewritten = 0;
  for (int k = 0; k < n; ++k) {
    if (!std::isfinite(x[k]) || !std::isfinite(y[k])) {
      values[k] = 0;
      errs[k] = ExprNoValue;
    } else if (st.Doubt[k] || (st.Failed[k] && p.LongValues)) {
      values[k] = EvalExpression(x[k], y[k], p.Text, errs[k]);
      ++rewritten;
    } else if (st.Failed[k]) {
      values[k] = 0;
      errs[k] = ExprNoValue;
    } else {
      values[k] = result[k];
      errs[k] = ExprOk;
    }
  }
  return rewritten;
}

}  // namespace

int EvalPreparedPoints(const PreparedExpression& p, const real* x, const real* y, int n, real* values, int* errs) {
  if (!p.Fast || !StartLetters() || p.RowScratch.size() < static_cast<size_t>(W)) {
    for (int k = 0; k < n; ++k) values[k] = EvalExpression(x[k], y[k], p.Text, errs[k]);
    return n > 0 ? n : 0;
  }
  int rewritten = 0;
  for (int from = 0; from < n; from += W) {
    const int m = n - from < W ? n - from : W;
    rewritten += EvalRow(p, x + from, y + from, m, values + from, errs + from);
  }
  return rewritten;
}
