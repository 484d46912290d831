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
#include <cstring>

#include "expr/cutmodel.h"
#include "expr/expr.h"
#include "expr/numtext.h"
#include "expr/prepared.h"
#include "expr/preparedsetup.h"
#include "expr/roundtrip.h"
#include "expr/worktext.h"

namespace {

constexpr int W = PreparedRowSize;

// On x86-64 with GCC the loops over rows are also built for AVX2, four
// points to an instruction instead of two, and the processor's own choice
// is taken at run time. The same operations in the same order on each
// point: the same bits on both (no fused multiply-add, which AVX2 alone
// does not bring in).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define ROW_LOOPS __attribute__((target_clones("avx2", "default")))
#else
#define ROW_LOOPS
#endif

// One row's state beside its values: per point, whether the steps found it
// without a value (Failed) or cannot vouch for it (Doubt), and the room
// its working texts leave for calls whose values have long texts. Failed
// holds reals, as wide as the values, so that the loops over a row go
// several points to an instruction.
struct RowState {
  real Failed[W];  // 1 where the steps found no value, else 0
  bool Doubt[W];
  int Room[W];
  bool AnyDoubt;  // some point's Doubt is set
  // Points whose bound with the rooms of the values' texts passes 255
  // characters: the bound is taken again with the values' own texts, which
  // the steps then keep for every group and call (NodeScratch).
  bool ValueCheck[W];
  bool AnyValueCheck;
  // Points where only the whole text passes 255 characters, whose values'
  // text lengths are kept (LengthScratch) for the cut's model.
  bool CutReady[W];
  // The lengths of the texts of x, y and the point's own parameter without
  // their signs, at the points of the per-point bound.
  int Lengths[W][3];
  real Slot[SlotCount][W];
};

// The loops over simple steps take all N points of a row (W, or a narrow
// row's), those in use and the rest (whose values are never read), with a
// known count, and each row apart from the others: so they go several
// points to an instruction. They are inlined into the functions built for
// each processor (ROW_LOOPS).
inline real Clamped(real v) { return v > ValueLimit ? ValueLimit : (v < -ValueLimit ? -ValueLimit : v); }

template <int N>
inline void Fill(real* __restrict v, real c) {
  for (int k = 0; k < N; ++k) v[k] = c;
}
template <int N>
inline void Copy(real* __restrict v, const real* __restrict from) {
  for (int k = 0; k < N; ++k) v[k] = from[k];
}
template <int N>
inline void MulBy(real* __restrict v, real c) {
  for (int k = 0; k < N; ++k) v[k] = c * v[k];
}
template <int N>
inline void MulByRow(real* __restrict v, const real* __restrict by) {
  for (int k = 0; k < N; ++k) v[k] = by[k] * v[k];
}
template <int N>
inline void DivInto(real* __restrict v, real c, real* __restrict failed) {
  for (int k = 0; k < N; ++k) {
    failed[k] = v[k] == 0 ? 1.0 : failed[k];
    v[k] = c / v[k];
  }
}
template <int N>
inline void DivRowInto(real* __restrict v, const real* __restrict by, real* __restrict failed) {
  for (int k = 0; k < N; ++k) {
    failed[k] = v[k] == 0 ? 1.0 : failed[k];
    v[k] = by[k] / v[k];
  }
}
// Whether any of N flags (reals, 0 or 1) is set: their bits ORed as words.
template <int N>
inline bool AnySet(const real* flags) {
  uint64_t bits[N];
  std::memcpy(bits, flags, sizeof bits);
  uint64_t any = 0;
  for (int k = 0; k < N; ++k) any |= bits[k];
  return any != 0;
}

// to := from + to, and to := to - from, as the single-point steps add and
// subtract.
template <int N>
inline void AddInto(real* __restrict to, const real* __restrict from) {
  for (int k = 0; k < N; ++k) to[k] = from[k] + to[k];
}
template <int N>
inline void SubFrom(real* __restrict to, const real* __restrict from) {
  for (int k = 0; k < N; ++k) to[k] = to[k] - from[k];
}
template <int N>
inline void PlusZero(real* __restrict v) {
  for (int k = 0; k < N; ++k) v[k] = v[k] + 0.0;
}
template <int N>
inline void ZeroMinus(real* __restrict v) {
  for (int k = 0; k < N; ++k) v[k] = 0.0 - v[k];
}
template <int N>
inline void ClampPlusZero(real* __restrict v) {
  for (int k = 0; k < N; ++k) v[k] = Clamped(v[k] + 0.0);
}
// The end of a level: no value when the sum is not a number, else clamped.
template <int N>
inline void EndLevelRow(real* __restrict v, real* __restrict failed) {
  for (int k = 0; k < N; ++k) {
    failed[k] = v[k] != v[k] ? 1.0 : failed[k];
    v[k] = Clamped(v[k]);
  }
}

// TextRoundTrip for a row. Its one doubtful case, a scaled value p = a *
// 10^15 that is exactly half an integer (which the rounding then sends to
// the even neighbour), is decided here by the exact error of the product
// (Dekker's product: a and 10^15 split into halves of 26 bits, whose
// products are exact): where it is not 0, the exact scaled value lies on
// its side of the half.
template <int N>
[[gnu::always_inline]] inline void RoundTripRow(const real* __restrict from, real* __restrict to) {
  constexpr real TwoTo52 = 4503599627370496.0;
  constexpr real Splitter = 134217729.0;  // 2^27 + 1
  constexpr real Scale = 1e15;
  constexpr real ScaleHigh = Scale * Splitter - (Scale * Splitter - Scale);
  constexpr real ScaleLow = Scale - ScaleHigh;
  for (int k = 0; k < N; ++k) {
    const real v = from[k];
    const real a = std::fabs(v);
    const real p = a * Scale;
    const real rounded = (p + TwoTo52) - TwoTo52;
    real n = p < TwoTo52 ? rounded : p;
    const real d = p - n;
    const real t = a * Splitter;
    const real high = t - (t - a);
    const real low = a - high;
    const real e = ((high * ScaleHigh - p) + high * ScaleLow + low * ScaleHigh) + low * ScaleLow;
    n = d == 0.5 && e > 0 ? n + 1 : n;
    n = d == -0.5 && e < 0 ? n - 1 : n;
    const real m = n / Scale;
    const real r = m * (v < 0 ? -1.0 : 1.0);  // -m and m exactly
    to[k] = a >= 8 ? v : r;
  }
}

template <int N>
[[gnu::always_inline]] inline void RoundTripRow(real* v) {
  real t[W];
  RoundTripRow<N>(v, t);
  Copy<N>(v, t);
}

// A call's value through its text, after the check of its text's length.
template <int N>
[[gnu::always_inline]] inline void CalledRow(real* v, int n, RowState& st) {
  bool long_ = false;
  for (int k = 0; k < N; ++k) long_ |= std::fabs(v[k]) >= ShortTextLimit;
  if (long_) {
    for (int k = 0; k < n; ++k) {
      if (std::fabs(v[k]) < ShortTextLimit) continue;
      st.Room[k] -= ExtraTextLength(v[k]);
      if (st.Room[k] < 0) st.Doubt[k] = st.AnyDoubt = true;
    }
  }
  RoundTripRow<N>(v);
}

template <int N>
[[gnu::always_inline]] inline void Call1Row(int kind, real* v, int n, RowState& st) {
  for (int k = 0; k < n; ++k) {
    int e = ExprOk;
    v[k] = ApplyOneArg(kind, v[k], e);
    st.Failed[k] = e != ExprOk ? 1.0 : st.Failed[k];
  }
  for (int k = n; k < N; ++k) v[k] = 0;
  CalledRow<N>(v, n, st);
}

template <int N>
[[gnu::always_inline]] inline void Call2Row(int kind, real* a, const real* b, int n, RowState& st) {
  for (int k = 0; k < n; ++k) {
    int e = ExprOk;
    a[k] = ApplyTwoArg(kind, a[k], b[k], e);
    st.Failed[k] = e != ExprOk ? 1.0 : st.Failed[k];
  }
  for (int k = n; k < N; ++k) a[k] = 0;
  CalledRow<N>(a, n, st);
}

// The steps for the points of a row whose slots and rooms are set (n of
// them in use); the values are left in the row of index 1.
template <int N>
[[gnu::always_inline]] inline void RunSteps(const PreparedExpression& p, int n, RowState& st, real* rows) {
  for (const PreparedStep* step = p.Steps.data(); step->Op != PreparedOp::Done; ++step) {
    real* v = rows + static_cast<size_t>(step->Top) * W;  // the current values
    real* up = v + W;                                      // a push's new row
    real* down = v - W;                                    // the values below
    const real c = step->Value;
    // Arg is a slot for the slot steps only (a function for the calls).
    const real* slot = step->Arg < SlotCount ? st.Slot[step->Arg] : nullptr;
    switch (step->Op) {
      case PreparedOp::PushLiteral: Fill<N>(up, c); break;
      case PreparedOp::PushSlot: Copy<N>(up, slot); break;
      case PreparedOp::MulLiteral: MulBy<N>(v, c); break;
      case PreparedOp::MulSlot: MulByRow<N>(v, slot); break;
      case PreparedOp::DivLiteral: DivInto<N>(v, c, st.Failed); break;
      case PreparedOp::DivSlot: DivRowInto<N>(v, slot, st.Failed); break;
      case PreparedOp::Mul: MulByRow<N>(down, v); break;  // v * down, as the single-point steps multiply
      case PreparedOp::Div:
        for (int k = 0; k < N; ++k) {
          st.Failed[k] = down[k] == 0 ? 1.0 : st.Failed[k];
          down[k] = v[k] / down[k];
        }
        break;
      case PreparedOp::FirstPlus:
      case PreparedOp::PlusZero: PlusZero<N>(v); break;
      case PreparedOp::FirstMinus: ZeroMinus<N>(v); break;
      case PreparedOp::AddTerm: AddInto<N>(down, v); break;
      case PreparedOp::SubTerm: SubFrom<N>(down, v); break;
      case PreparedOp::ClampPlusZero: ClampPlusZero<N>(v); break;
      case PreparedOp::PushProduct: {
        const real* second = st.Slot[step->Arg2];
        for (int k = 0; k < N; ++k) up[k] = second[k] * slot[k];
        break;
      }
      case PreparedOp::AddLiteral:
        for (int k = 0; k < N; ++k) v[k] = c + v[k];
        break;
      case PreparedOp::SubLiteral:
        for (int k = 0; k < N; ++k) v[k] = v[k] - c;
        break;
      case PreparedOp::AddSlot: AddInto<N>(v, slot); break;
      case PreparedOp::SubSlot: SubFrom<N>(v, slot); break;
      case PreparedOp::AddProduct: {
        const real* second = st.Slot[step->Arg2];
        for (int k = 0; k < N; ++k) v[k] = second[k] * slot[k] + v[k];
        break;
      }
      case PreparedOp::SubProduct: {
        const real* second = st.Slot[step->Arg2];
        for (int k = 0; k < N; ++k) v[k] = v[k] - second[k] * slot[k];
        break;
      }
      case PreparedOp::PlusEndLevel:
        PlusZero<N>(v);
        EndLevelRow<N>(v, st.Failed);
        break;
      case PreparedOp::EndLevel: EndLevelRow<N>(v, st.Failed); break;
      case PreparedOp::PlusEndGroup: PlusZero<N>(v); [[fallthrough]];
      case PreparedOp::EndGroup: EndLevelRow<N>(v, st.Failed); [[fallthrough]];
      case PreparedOp::RoundTrip: RoundTripRow<N>(v); break;
      case PreparedOp::PlusEndCall1: PlusZero<N>(v); [[fallthrough]];
      case PreparedOp::EndCall1: EndLevelRow<N>(v, st.Failed); [[fallthrough]];
      case PreparedOp::Call1: Call1Row<N>(step->Arg, v, n, st); break;
      case PreparedOp::PlusEndCall2: PlusZero<N>(v); [[fallthrough]];
      case PreparedOp::EndCall2: EndLevelRow<N>(v, st.Failed); [[fallthrough]];
      case PreparedOp::Call2: Call2Row<N>(step->Arg, down, v, n, st); break;
      case PreparedOp::Done: break;
    }
    if (step->Node != 0 && st.AnyValueCheck) {
      const bool two = step->Op == PreparedOp::Call2 || step->Op == PreparedOp::EndCall2 ||
                       step->Op == PreparedOp::PlusEndCall2;
      Copy<N>(p.NodeScratch.data() + static_cast<size_t>(step->Node - 1) * W, two ? down : v);
    }
  }
}

// The slot of x or y for a row: one trip through the text when every point
// has the same value (a column of the implicit picture, y = 0 for a graph).
template <int N>
[[gnu::always_inline]] inline void SetPointSlot(const real* values, int n, real* slot) {
  const real first = values[0];
  bool same;
  if (n == N) {
    real differ[N];
    for (int k = 0; k < N; ++k) differ[k] = values[k] != first ? 1.0 : 0.0;
    same = !AnySet<N>(differ);
  } else {
    int k = 1;
    while (k < n && values[k] == first) ++k;
    same = k == n;
  }
  if (same) {
    Fill<N>(slot, TextRoundTrip(first));
  } else if (n == N) {
    RoundTripRow<N>(values, slot);
  } else {
    real in[W];
    for (int k = 0; k < n; ++k) in[k] = values[k];
    for (int k = n; k < N; ++k) in[k] = 0;
    RoundTripRow<N>(in, slot);
  }
}

// The slots of x and y and the steps, for rows of N points: the full
// width, and a narrow one for short rows (the end of a picture's column).
template <int N>
[[gnu::always_inline]] inline void RunRowOf(const PreparedExpression& p, const real* x, const real* y, int n, RowState& st, real* rows) {
  if ((p.Slots & (1u << SlotX)) != 0) SetPointSlot<N>(x, n, st.Slot[SlotX]);
  if ((p.Slots & (1u << SlotY)) != 0) SetPointSlot<N>(y, n, st.Slot[SlotY]);
  RunSteps<N>(p, n, st, rows);
}
constexpr int NarrowRow = 16;
ROW_LOOPS void RunRow(const PreparedExpression& p, const real* x, const real* y, int n, RowState& st, real* rows) {
  RunRowOf<W>(p, x, y, n, st, rows);
}
ROW_LOOPS void RunNarrowRow(const PreparedExpression& p, const real* x, const real* y, int n, RowState& st,
                            real* rows) {
  RunRowOf<NarrowRow>(p, x, y, n, st, rows);
}
// One point alone (EvalPrepared where the whole text may be cut).
void RunSinglePoint(const PreparedExpression& p, const real* x, const real* y, RowState& st, real* rows) {
  RunRowOf<1>(p, x, y, 1, st, rows);
}

// One row of at most W points, all of them finite.
// shortPoints: every point's x and y are below ShortTextLimit.
// A parameter that takes a value of its own at each point (Index 0: none).
struct PointParam {
  int Index = 0;
  const real* Values = nullptr;
};

// The value the rewriting evaluator reads for the point's parameter.
struct ParamAtPoint {
  PointParam Param;
  real Before = 0;
  ParamAtPoint(PointParam param, int k) : Param(param) {
    if (Param.Index == 0) return;
    Before = ParamValues[Param.Index];
    ParamValues[Param.Index] = Param.Values[k];
  }
  ~ParamAtPoint() {
    if (Param.Index != 0) ParamValues[Param.Index] = Before;
  }
  ParamAtPoint(const ParamAtPoint&) = delete;
  ParamAtPoint& operator=(const ParamAtPoint&) = delete;
};

real RewrittenAt(const PreparedExpression& p, const real* x, const real* y, PointParam param, int k, int& err) {
  const ParamAtPoint at(param, k);
  return EvalExpression(x[k], y[k], p.Text, err);
}

// The points whose bound needs their values' texts: a point the steps found
// without a value goes to the rewriting (the values after the error are
// not its values), any other fits when its working texts with the values'
// own texts stay within 255 characters.
void CheckWithValues(const PreparedExpression& p, int n, const real* raw, int pointSlot, RowState& st) {
  int valueLengths[MaxTextLen + 2];
  int lengths[SlotCount] = {};
  for (unsigned used = p.Slots >> (SlotParam + 1); used != 0; used &= used - 1) {
    const int s = SlotParam + 1 + std::countr_zero(used);
    if (s != pointSlot) lengths[s] = UnsignedTextLength(raw[s]);
  }
  const size_t nodes = p.Lengths.size() - 1;  // the whole text, last, has no value of its own
  bool lastExact = false;
  for (int k = 0; k < n; ++k) {
    if (!st.ValueCheck[k]) continue;
    // A point where the steps found no value has its values' lengths taken
    // for the cut's model alone (the lengths after the error are not its
    // own, which the model allows for).
    const bool failed = st.Failed[k] != 0;
    bool fits = !failed;
    bool cutReady = false;
    if (!failed || p.Cut.Usable) {
      lengths[SlotX] = st.Lengths[k][0];
      lengths[SlotY] = st.Lengths[k][1];
      if (pointSlot >= 0) lengths[pointSlot] = st.Lengths[k][2];
      // First with the most characters each value's text may have for its
      // magnitude, then, where that does not fit, with the texts' own
      // lengths (at once where the point before needed them: this one most
      // likely does too).
      for (int exact = lastExact || failed ? 1 : 0; exact <= 1; ++exact) {
        lastExact = exact != 0;
        for (size_t i = 0; i < nodes; ++i) {
          const PreparedLength& l = p.Lengths[i];
          const real v = p.NodeScratch[i * W + static_cast<size_t>(k)];
          valueLengths[i] = l.Same != 0 ? valueLengths[l.Same - 1]
                                        : (exact != 0 ? TrippedTextLength(v) : TextLengthAtMost(v));
        }
        valueLengths[nodes] = 0;
        bool nestedFit = false;
        fits = exact != 0 && p.Cut.Usable ? ValuesFit(p, lengths, valueLengths, nestedFit)
                                          : ValuesFit(p, lengths, valueLengths);
        if (failed) {
          cutReady = nestedFit;
          fits = false;
          break;
        }
        if (fits) break;
        cutReady = nestedFit;
      }
      if (!fits && cutReady) {
        st.CutReady[k] = true;
        for (size_t i = 0; i < nodes; ++i) p.LengthScratch[i * W + static_cast<size_t>(k)] = valueLengths[i];
      }
    }
    if (!fits) st.Doubt[k] = st.AnyDoubt = true;
  }
}

// A point whose whole text the rewriting cuts, through the cut's model.
bool CutAt(const PreparedExpression& p, const real* x, const real* y, PointParam param, int k, const real* raw,
           int pointSlot, const RowState& st, real noCut, real& value, int& err) {
  real slots[SlotCount] = {};
  real trips[SlotCount] = {};
  int lengths[SlotCount] = {};
  for (unsigned used = p.Slots; used != 0; used &= used - 1) {
    const int s = std::countr_zero(used);
    slots[s] = s == SlotX ? x[k] : s == SlotY ? y[k] : s == pointSlot ? SlotValue(param.Values[k]) : raw[s];
    trips[s] = st.Slot[s][k];
    lengths[s] = s == SlotX ? st.Lengths[k][0] : s == SlotY ? st.Lengths[k][1] : s == pointSlot ? st.Lengths[k][2]
                                                                                         : UnsignedTextLength(raw[s]);
  }
  real nodeValues[MaxTextLen + 2];
  int nodeLengths[MaxTextLen + 2];
  const size_t nodes = p.Lengths.size() - 1;
  if (nodes > MaxTextLen) return false;
  for (size_t i = 0; i < nodes; ++i) {
    nodeValues[i] = p.NodeScratch[i * W + static_cast<size_t>(k)];
    nodeLengths[i] = p.LengthScratch[i * W + static_cast<size_t>(k)];
  }
  // Where the steps found no value, which groups and calls found none.
  uint8_t nodeFailed[MaxTextLen + 2] = {};
  const bool failed = st.Failed[k] != 0;
  if (failed) PreparedNodeFailures(p, trips, nodeFailed);
  const ParamAtPoint at(param, k);
  const CutPoint point{slots, lengths, trips, nodeValues, nodeLengths, failed ? nodeFailed : nullptr, x[k], y[k]};
  return EvalCutPoint(p.Cut, point, noCut, value, err);
}

ROW_LOOPS int EvalRow(const PreparedExpression& p, const real* x, const real* y, int n, bool shortPoints,
                      PointParam param, real* values, int* errs) {
  RowState st;
  // The parameters, through their texts once for the row; one that changes
  // from point to point, point by point.
  real raw[SlotCount] = {};
  bool paramsShort = true;
  const int pointSlot = param.Index != 0 ? SlotParam + param.Index : -1;
  for (unsigned used = p.Slots >> (SlotParam + 1); used != 0; used &= used - 1) {
    const int s = SlotParam + 1 + std::countr_zero(used);
    if (s == pointSlot) {
      real v[W];
      for (int k = 0; k < n; ++k) {
        v[k] = SlotValue(param.Values[k]);
        paramsShort = paramsShort && ShortSlot(v[k]);
      }
      if (n <= NarrowRow)
        SetPointSlot<NarrowRow>(v, n, st.Slot[s]);
      else
        SetPointSlot<W>(v, n, st.Slot[s]);
      continue;
    }
    const real v = SlotValue(ParamValues[s - SlotParam]);
    raw[s] = v;
    paramsShort = paramsShort && ShortSlot(v);
    Fill<W>(st.Slot[s], TextRoundTrip(v));
  }
  // Where every letter's text is short, the short-text bound holds for
  // every point; otherwise each point gets its own.
  std::memset(st.Failed, 0, sizeof st.Failed);
  std::memset(st.Doubt, 0, sizeof st.Doubt);
  std::memset(st.ValueCheck, 0, sizeof st.ValueCheck);
  std::memset(st.CutReady, 0, sizeof st.CutReady);
  st.AnyDoubt = false;
  st.AnyValueCheck = false;
  if (p.ShortTextsFit && paramsShort && shortPoints) {
    const int shortRoom = MaxTextLen - p.ShortTextsBound;
    for (int& room : st.Room) room = shortRoom;
  } else {
    // The bound depends on the lengths of the letters' texts only: it is
    // taken once for each set of lengths the row's points have (a column of
    // a picture has one x and few lengths of y).
    int lengths[SlotCount] = {};
    for (unsigned used = p.Slots >> (SlotParam + 1); used != 0; used &= used - 1) {
      const int s = SlotParam + 1 + std::countr_zero(used);
      if (s != pointSlot) lengths[s] = UnsignedTextLength(raw[s]);
    }
    const bool usesX = (p.Slots & (1u << SlotX)) != 0, usesY = (p.Slots & (1u << SlotY)) != 0;
    const bool usesPoint = pointSlot >= 0 && (p.Slots & (1u << pointSlot)) != 0;
    constexpr int Known = 8;
    int known[Known][3];
    int knownRoom[Known];
    int knownCount = 0;
    for (int k = 0; k < n; ++k) {
      int* mine = st.Lengths[k];
      mine[0] = !usesX ? 0 : (k > 0 && x[k] == x[k - 1] ? st.Lengths[k - 1][0] : UnsignedTextLength(x[k]));
      mine[1] = !usesY ? 0 : (k > 0 && y[k] == y[k - 1] ? st.Lengths[k - 1][1] : UnsignedTextLength(y[k]));
      mine[2] = !usesPoint ? 0 : UnsignedTextLength(SlotValue(param.Values[k]));
      int c = 0;
      while (c < knownCount && (known[c][0] != mine[0] || known[c][1] != mine[1] || known[c][2] != mine[2])) ++c;
      if (c == knownCount) {
        lengths[SlotX] = mine[0];
        lengths[SlotY] = mine[1];
        if (usesPoint) lengths[pointSlot] = mine[2];
        c = knownCount < Known ? knownCount++ : Known - 1;
        known[c][0] = mine[0];
        known[c][1] = mine[1];
        known[c][2] = mine[2];
        knownRoom[c] = RoomFor(p, lengths);
      }
      st.Room[k] = knownRoom[c];
      if (st.Room[k] < 0) {
        st.ValueCheck[k] = st.AnyValueCheck = true;
        st.Room[k] = MaxTextLen;  // the values' own texts decide instead
      }
    }
  }
  if (st.AnyValueCheck && p.NodeScratch.size() < p.Lengths.size() * W) p.NodeScratch.assign(p.Lengths.size() * W, 0);
  if (st.AnyValueCheck && p.Cut.Usable && p.LengthScratch.size() < p.Lengths.size() * W)
    p.LengthScratch.assign(p.Lengths.size() * W, 0);
  real* rows = p.RowScratch.data();
  if (n == 1)
    RunSinglePoint(p, x, y, st, rows);
  else if (n <= NarrowRow)
    RunNarrowRow(p, x, y, n, st, rows);
  else
    RunRow(p, x, y, n, st, rows);
  const real* result = rows + W;
  if (st.AnyValueCheck) CheckWithValues(p, n, raw, pointSlot, st);
  if (!st.AnyDoubt && !p.LongValues) {
    // Failed is 1 exactly where the error is ExprNoValue (1).
    static_assert(ExprNoValue == 1 && ExprOk == 0);
    real out[W];
    int codes[W];
    for (int k = 0; k < W; ++k) out[k] = st.Failed[k] != 0 ? 0 : result[k];
    for (int k = 0; k < W; ++k) codes[k] = static_cast<int>(st.Failed[k]);
    std::memcpy(values, out, sizeof(real) * static_cast<size_t>(n));
    std::memcpy(errs, codes, sizeof(int) * static_cast<size_t>(n));
    return 0;
  }
  int rewritten = 0;
  for (int k = 0; k < n; ++k) {
    if (st.Doubt[k] || (st.Failed[k] != 0 && p.LongValues)) {
      if (st.CutReady[k] && CutAt(p, x, y, param, k, raw, pointSlot, st, result[k], values[k], errs[k]))
        continue;
      values[k] = RewrittenAt(p, x, y, param, k, errs[k]);
      ++rewritten;
    } else {
      values[k] = st.Failed[k] != 0 ? 0 : result[k];
      errs[k] = st.Failed[k] != 0 ? ExprNoValue : ExprOk;
    }
  }
  return rewritten;
}

// Whether the x and y of m points (m <= W) are all short (finite and below
// ShortTextLimit).
ROW_LOOPS bool AllShort(const real* x, const real* y, int m) {
  real outside[W];
  if (m == W) {
    for (int k = 0; k < W; ++k)
      outside[k] = std::fabs(x[k]) < ShortTextLimit && std::fabs(y[k]) < ShortTextLimit ? 0.0 : 1.0;
  } else {
    for (int k = 0; k < m; ++k)
      outside[k] = std::fabs(x[k]) < ShortTextLimit && std::fabs(y[k]) < ShortTextLimit ? 0.0 : 1.0;
    for (int k = m; k < W; ++k) outside[k] = 0;
  }
  return !AnySet<W>(outside);
}

}  // namespace

int EvalPreparedPointsAt(const PreparedExpression& p, const real* x, const real* y, int n, int param,
                         const real* paramValues, real* values, int* errs) {
  const PointParam at{param >= 1 && param <= ParamCount && paramValues != nullptr ? param : 0, paramValues};
  if (!p.Fast || !StartLetters() || p.RowScratch.size() < static_cast<size_t>(W)) {
    for (int k = 0; k < n; ++k) values[k] = RewrittenAt(p, x, y, at, k, errs[k]);
    return n > 0 ? n : 0;
  }
  int rewritten = 0;
  for (int from = 0; from < n;) {
    int m = n - from < W ? n - from : W;
    // Points whose x and y are short (finite, below ShortTextLimit: the
    // common case) in one row.
    const bool shortPoints = AllShort(x + from, y + from, m);
    if (!shortPoints) {
      // A point that is not a number has no value; the rows are made of
      // the points between such ones.
      if (!std::isfinite(x[from]) || !std::isfinite(y[from])) {
        values[from] = 0;
        errs[from] = ExprNoValue;
        ++from;
        continue;
      }
      m = 1;
      while (m < W && from + m < n && std::isfinite(x[from + m]) && std::isfinite(y[from + m])) ++m;
    }
    const PointParam row{at.Index, at.Index != 0 ? at.Values + from : nullptr};
    rewritten += EvalRow(p, x + from, y + from, m, shortPoints, row, values + from, errs + from);
    from += m;
  }
  return rewritten;
}

int EvalPreparedPoints(const PreparedExpression& p, const real* x, const real* y, int n, real* values, int* errs) {
  return EvalPreparedPointsAt(p, x, y, n, 0, nullptr, values, errs);
}
