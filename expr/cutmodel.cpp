// The cut at 255 characters without rewriting the whole text: the lengths
// the whole text's terms would have batch by batch, the first term the cut
// reaches, that term alone rewritten behind as many characters as the
// terms before it hold, and the terms before it summed from their values.
#include "expr/cutmodel.h"

#include <algorithm>
#include <cmath>

#include "expr/expr.h"
#include "expr/namescan.h"
#include "expr/numtext.h"
#include "expr/prepared.h"
#include "expr/preparedsetup.h"
#include "expr/rewriting.h"
#include "expr/roundtrip.h"
#include "expr/vocabulary.h"
#include "expr/worktext.h"

namespace {

constexpr int NoCall = FunctionNameCount + 1;
constexpr int ConstantTextLen = 17;  // "3.141592653589793", "2.718281828459045"

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int LetterBatch(int slot) { return slot == SlotX ? BatchX : slot == SlotY ? BatchY : BatchParam + (slot - SlotParam); }

// Reads a text of the prepared form's shape (it was read so already) into
// its events, terms and factors.
struct CutReader {
  CutModel& M;
  const std::vector<PreparedLength>& Lengths;
  const std::string& T;
  std::vector<int> NameAt;
  size_t Pos = 0;
  int Closed = 0;           // the nodes closed so far: the next one's place in Lengths
  std::vector<int> Outer;   // the node events around what is read
  std::vector<std::vector<int>> OuterOf;  // per event, before sorting

  char At(size_t k) const { return k < T.size() ? T[k] : '\0'; }

  int AddEvent(CutEvent e) {
    e.Position = static_cast<int>(Pos);
    M.Events.push_back(e);
    OuterOf.push_back(Outer);
    return static_cast<int>(M.Events.size()) - 1;
  }

  bool Level(bool top, int topTerm, int minCall, bool inNode) {
    char sign = 0;
    if (At(Pos) == '+' || At(Pos) == '-') sign = T[Pos++];
    for (;;) {
      const int level = static_cast<int>(M.LevelSigned.size());
      M.LevelSigned.push_back(sign != 0 ? 1 : 0);
      if (top) {
        topTerm = static_cast<int>(M.Terms.size());
        CutTerm t;
        t.From = static_cast<int>(Pos) - (sign != 0 ? 1 : 0);
        t.Sign = sign;
        t.Level = level;
        t.FirstFactor = static_cast<int>(M.Factors.size());
        M.Terms.push_back(t);
      }
      for (;;) {
        if (!Factor(top, topTerm, level, minCall, inNode)) return false;
        const char c = At(Pos);
        if (c != '*' && c != '/') break;
        if (top) M.Factors.back().Op = c;
        ++Pos;
      }
      if (top) {
        CutTerm& t = M.Terms.back();
        t.Length = static_cast<int>(Pos) - t.From;
        t.FactorCount = static_cast<int>(M.Factors.size()) - t.FirstFactor;
      }
      const char c = At(Pos);
      if (c != '+' && c != '-') return true;
      sign = c;
      ++Pos;
    }
  }

  // The node whose value a node has: a group around a group that has been
  // through its text has the inner one's.
  uint16_t ValueOf(int node) const {
    while (node >= 0 && static_cast<size_t>(node) < Lengths.size() && Lengths[static_cast<size_t>(node)].Same != 0)
      node = Lengths[static_cast<size_t>(node)].Same - 1;
    return static_cast<uint16_t>(node);
  }

  bool Factor(bool top, int topTerm, int level, int minCall, bool inNode) {
    const char c = At(Pos);
    CutFactor f;
    if (IsDigit(c) || c == '.') {
      const size_t from = Pos;
      while (IsDigit(At(Pos)) || At(Pos) == '.') ++Pos;
      f.Kind = CutKind::Constant;
      f.Number = TextToReal(T.data() + from, static_cast<int>(Pos - from));
      if (top) M.Factors.push_back(f);
      return true;
    }
    CutEvent e;
    e.Term = static_cast<uint16_t>(topTerm);
    e.Level = static_cast<uint16_t>(level);
    if (c == '(') {
      const size_t from = Pos;
      // Only a group outside every call and group is replaced in the
      // whole text; the others are evaluated in their copies.
      int ev = -1;
      if (!inNode) {
        e.Kind = CutKind::Node;
        e.Batch = BatchGroups;
        ev = AddEvent(e);
        Outer.push_back(ev);
      }
      ++Pos;
      if (!Level(false, topTerm, minCall, true) || At(Pos) != ')') return false;
      ++Pos;
      const int node = Closed++;
      if (ev >= 0) {
        Outer.pop_back();
        M.Events[static_cast<size_t>(ev)].Node = static_cast<uint16_t>(node);
        M.Events[static_cast<size_t>(ev)].Value = ValueOf(node);
        M.Events[static_cast<size_t>(ev)].Length = static_cast<uint16_t>(Pos - from);
      }
      f.Kind = CutKind::Node;
      f.Value = ValueOf(node);
      if (top) M.Factors.push_back(f);
      return true;
    }
    if (c == 'P' || c == 'E') {
      e.Kind = CutKind::Constant;
      e.Batch = c == 'P' ? BatchP : BatchE;
      AddEvent(e);
      ++Pos;
      f.Kind = CutKind::Constant;
      f.Number = TextRoundTrip(c == 'P' ? PiValue : EValue);
      if (top) M.Factors.push_back(f);
      return true;
    }
    const int name = Pos < NameAt.size() ? NameAt[Pos] : 0;
    if (name == 0) {
      const int slot = LetterSlot(c);
      if (slot < 0) return false;
      e.Kind = CutKind::Letter;
      e.Slot = static_cast<uint8_t>(slot);
      e.Batch = static_cast<uint8_t>(LetterBatch(slot));
      AddEvent(e);
      ++Pos;
      f.Kind = CutKind::Letter;
      f.Slot = static_cast<uint8_t>(slot);
      if (top) M.Factors.push_back(f);
      return true;
    }
    const FunctionEntry& fn = FunctionTable[name];
    const size_t from = Pos;
    // A call is replaced in the whole text when its name comes before the
    // names of every call around it; otherwise it goes with the call
    // around it into that one's copy.
    int ev = -1;
    if (name < minCall) {
      e.Kind = CutKind::Node;
      e.Batch = static_cast<uint8_t>(BatchCall + name);
      ev = AddEvent(e);
      Outer.push_back(ev);
    }
    Pos += static_cast<size_t>(fn.Len);
    if (At(Pos) != '(') return false;
    ++Pos;
    for (int a = 1; a <= fn.Args; ++a) {
      if (!Level(false, topTerm, std::min(minCall, name), true)) return false;
      if (At(Pos) != (a == fn.Args ? ')' : ',')) return false;
      ++Pos;
    }
    const int node = Closed++;
    if (ev >= 0) {
      Outer.pop_back();
      M.Events[static_cast<size_t>(ev)].Node = static_cast<uint16_t>(node);
      M.Events[static_cast<size_t>(ev)].Value = static_cast<uint16_t>(node);
      M.Events[static_cast<size_t>(ev)].Length = static_cast<uint16_t>(Pos - from);
    }
    f.Kind = CutKind::Node;
    f.Value = static_cast<uint16_t>(node);
    if (top) M.Factors.push_back(f);
    return true;
  }
};

}  // namespace

CutModel MakeCutModel(const std::string& text, const std::vector<PreparedLength>& lengths) {
  CutModel m;
  m.Text = text;
  if (text.empty() || text.size() > static_cast<size_t>(MaxTextLen)) return m;
  CutReader r{m, lengths, m.Text, std::vector<int>(text.size() + 1, 0), 0, 0, {}, {}};
  const int len = static_cast<int>(text.size());
  // The names as the rewriting finds them, on the text from index 1.
  std::string padded = " " + text;
  ScanNames(padded.data(), len, AllNames, [&](int k, int i) {
    if (r.NameAt[static_cast<size_t>(k - 1)] == 0) r.NameAt[static_cast<size_t>(k - 1)] = i;
    m.Names |= 1u << i;
    return true;
  });
  if (!r.Level(true, 0, NoCall, false) || r.Pos != text.size()) return CutModel{};
  if (static_cast<size_t>(r.Closed) + 1 != lengths.size() || m.Terms.size() < 2) return CutModel{};
  if (m.Terms[0].Sign == 0) {
    CutEvent front;
    front.Kind = CutKind::Front;
    front.Batch = BatchFront;
    front.Level = static_cast<uint16_t>(m.Terms[0].Level);
    front.Position = 0;
    m.Events.push_back(front);
    r.OuterOf.emplace_back();
  }
  // The order of the rewriting: batch by batch, from left to right.
  std::vector<int> order(m.Events.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const CutEvent& ea = m.Events[static_cast<size_t>(a)];
    const CutEvent& eb = m.Events[static_cast<size_t>(b)];
    return ea.Batch != eb.Batch ? ea.Batch < eb.Batch : ea.Position < eb.Position;
  });
  std::vector<int> placeOf(order.size());
  for (size_t k = 0; k < order.size(); ++k) placeOf[static_cast<size_t>(order[k])] = static_cast<int>(k);
  std::vector<CutEvent> sorted;
  for (int old : order) {
    CutEvent e = m.Events[static_cast<size_t>(old)];
    e.Outer = static_cast<uint16_t>(m.Enclosing.size());
    e.OuterCount = static_cast<uint16_t>(r.OuterOf[static_cast<size_t>(old)].size());
    for (int o : r.OuterOf[static_cast<size_t>(old)]) m.Enclosing.push_back(static_cast<uint16_t>(placeOf[static_cast<size_t>(o)]));
    sorted.push_back(e);
  }
  m.Events = std::move(sorted);
  for (CutEvent& e : m.Events) {
    switch (e.Kind) {
      case CutKind::Letter: e.Source = e.Slot; break;
      case CutKind::Constant: e.Source = CutSourceConstant; break;
      case CutKind::Front: e.Source = CutSourceFront; break;
      case CutKind::Node: e.Source = static_cast<uint16_t>(CutSourceNodes + e.Value); break;
    }
  }
  static_assert(CutSourceConstant == SlotCount);
  while (m.AfterY < static_cast<int>(m.Events.size()) && m.Events[static_cast<size_t>(m.AfterY)].Batch <= BatchY)
    ++m.AfterY;
  m.Nodes = r.Closed;
  for (int i = 1; i <= ParamCount; ++i)
    if (text.find(StartParamLetters[i]) != std::string::npos) m.Letters |= 1u << i;
  // The functions whose values are defined for every argument (the
  // exponential saturates at the limit).
  constexpr unsigned Everywhere = (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6) | (1u << 10) | (1u << 12) |
                                  (1u << 13) | (1u << 14) | (1u << 15);
  static_assert(OneArgCount == 15);
  // Per term: whether it never fails, and the batches it may have a part
  // in: its letters (a parameter letter inside a name too, which a cut may
  // leave outside one), its names, its parentheses.
  for (CutTerm& t : m.Terms) {
    int factors = 1;
    int digits = 0;
    t.NeverFails = true;
    for (int k = t.From; k < t.From + t.Length; ++k) {
      const char c = text[static_cast<size_t>(k)];
      factors += c == '*' ? 1 : 0;
      digits = IsDigit(c) ? digits + 1 : 0;
      if (c == '/' || digits > 6) t.NeverFails = false;
      const int fn = r.NameAt[static_cast<size_t>(k)];
      if (fn != 0 && (Everywhere & (1u << fn)) == 0) t.NeverFails = false;
      const int slot = LetterSlot(c);
      if (slot >= 0) t.Batches |= uint64_t{1} << LetterBatch(slot);
      if (c == 'P') t.Batches |= uint64_t{1} << BatchP;
      if (c == 'E') t.Batches |= uint64_t{1} << BatchE;
      if (c == '(') t.Batches |= uint64_t{1} << BatchGroups;
      if (fn != 0) t.Batches |= uint64_t{1} << (BatchCall + fn);
    }
    // Values stay within the limit, 2e9, or below 10^6 as numbers: fewer
    // than 30 factors never overflow.
    if (factors >= 30) t.NeverFails = false;
  }
  for (const CutEvent& e : m.Events)
    if (e.Kind == CutKind::Letter && e.Slot > SlotY) m.Parameters = true;
  m.Usable = true;
  return m;
}

bool EvalCutPoint(const CutModel& m, const CutPoint& point, real noCut, real& value, int& err) {
  const int events = static_cast<int>(m.Events.size());
  const int terms = static_cast<int>(m.Terms.size());
  if (events > 4 * MaxTextLen || terms > MaxTextLen) return false;
  const int* slotLength = point.Lengths;
  // A term that never fails needs letters within the limit too.
  bool smallSlots = true;
  for (int s = 0; s < SlotCount; ++s) smallSlots = smallSlots && std::fabs(point.Raw[s]) <= ValueLimit;
  uint8_t signed_[2 * MaxTextLen + 2];
  const size_t levels = m.LevelSigned.size();
  if (levels > sizeof signed_) return false;
  std::copy(m.LevelSigned.begin(), m.LevelSigned.end(), signed_);
  int nodeLength[4 * MaxTextLen];  // per event: a node's text as it stands
  int delta[4 * MaxTextLen];
  for (int k = 0; k < events; ++k) nodeLength[k] = m.Events[static_cast<size_t>(k)].Length;
  int termLength[MaxTextLen];
  int total = 0;
  for (int j = 0; j < terms; ++j) total += termLength[j] = m.Terms[static_cast<size_t>(j)].Length;
  int damaged = terms;  // the first term the cut has reached
  // Each term the cut reaches first in turn, and the batch in which it does.
  int reachedTerm[MaxTextLen];
  int reachedBatch[MaxTextLen];
  int reached = 0;
  int before = total;  // the length of the terms before it
  // The length and sign of each source's text: a letter's, P's and E's, the
  // "+" in front (a sign where the text has none), each node's value's.
  const size_t nodes = static_cast<size_t>(m.Nodes);
  int sourceLength[CutSourceNodes + MaxTextLen + 2];
  uint8_t sourceNegative[CutSourceNodes + MaxTextLen + 2];
  uint8_t sourceFailed[CutSourceNodes + MaxTextLen + 2];
  if (nodes > MaxTextLen) return false;
  const bool anyFailed = point.NodeFailed != nullptr;
  if (anyFailed) std::fill(sourceFailed, sourceFailed + CutSourceNodes, uint8_t{0});
  for (int s = 0; s < SlotCount; ++s) {
    sourceLength[s] = slotLength[s];
    sourceNegative[s] = point.Raw[s] < 0 ? 1 : 0;  // -0 is written "0"
  }
  sourceLength[CutSourceConstant] = ConstantTextLen;
  sourceNegative[CutSourceConstant] = 0;
  sourceLength[CutSourceFront] = 1;
  sourceNegative[CutSourceFront] = 1;
  for (size_t i = 0; i < nodes; ++i) {
    // A value's trip gives -0 exactly for the tiny negative values, whose
    // text is "-0" (that of -0 itself is "0").
    sourceLength[CutSourceNodes + i] = point.NodeLengths[i];
    sourceNegative[CutSourceNodes + i] = std::signbit(point.NodeValues[i]) ? 1 : 0;
    if (anyFailed) sourceFailed[CutSourceNodes + i] = point.NodeFailed[i];
  }
  // The parameters' step runs where a parameter letter stands outside the
  // names, or where x and y filled the text; otherwise their letters
  // replace nothing.
  bool params = false;
  auto paramsAfterY = [&] {
    params = (m.Parameters || total >= MaxTextLen) && m.Letters != 0;
    if (!params)
      for (int s = SlotParam + 1; s < SlotCount; ++s) {
        sourceLength[s] = 1;
        sourceNegative[s] = 0;
      }
  };
  for (int k = 0; k < events; ++k) {
    if (k == m.AfterY) paramsAfterY();
    const CutEvent& e = m.Events[static_cast<size_t>(k)];
    // A group or call without a value ends the evaluation where it is
    // replaced whole; in a term the cut has reached, the term's own
    // rewriting finds what happens to it.
    if (anyFailed && sourceFailed[e.Source] != 0 && e.Term < damaged) {
      value = 0;
      err = ExprNoValue;
      return true;
    }
    // The events inside a node came first and left it nodeLength[k] long;
    // a negative value puts its sign in front of a term that has none.
    const uint8_t negative = sourceNegative[e.Source];
    const uint8_t sign = negative & static_cast<uint8_t>(signed_[e.Level] ^ 1);
    signed_[e.Level] |= negative;
    const int d = sourceLength[e.Source] - nodeLength[k] + sign;
    delta[k] = d;
    for (int o = 0; o < e.OuterCount; ++o) {
      const int outer = m.Enclosing[static_cast<size_t>(e.Outer + o)];
      if (outer > k) nodeLength[outer] += d;
    }
    termLength[e.Term] += d;
    total += d;
    if (e.Term < damaged) {
      before += d;
      if (before > MaxTextLen) {
        while (before > MaxTextLen && damaged > 0) before -= termLength[--damaged];
        if (reached == MaxTextLen) return false;
        reachedTerm[reached] = damaged;
        reachedBatch[reached++] = e.Batch;
      }
    }
  }
  if (m.AfterY == events) paramsAfterY();
  if (damaged == terms) {
    // The text never passes 255 characters: the steps' value holds, or
    // their error (in a product or the sum of the whole text).
    value = point.NodeFailed != nullptr ? 0 : noCut;
    err = point.NodeFailed != nullptr ? ExprNoValue : ExprOk;
    return true;
  }
  if (damaged == 0) return false;
  // Each term the cut reached is rewritten behind the terms before it, up
  // to the batch in which the cut took all of it; an error there ends the
  // evaluation. The last one reached is rewritten to its end.
  real sum = 0;
  for (int r = 0; r < reached; ++r) {
    const int term = reachedTerm[r];
    if (term == 0) return false;
    const bool last = r + 1 == reached;
    if (!last && smallSlots && m.Terms[static_cast<size_t>(term)].NeverFails) continue;
    RoomBefore room;
    int length = 0;
    for (int j = 0; j < term; ++j) length += m.Terms[static_cast<size_t>(j)].Length;
    room.Start = length;
    int k = 0;
    for (int b = 0; b < BatchCount; ++b) {
      int most = length;
      for (; k < events && m.Events[static_cast<size_t>(k)].Batch == b; ++k) {
        if (m.Events[static_cast<size_t>(k)].Term >= term) continue;
        length += delta[k];
        most = std::max(most, length);
      }
      room.Most[b] = most;
      room.Before[b] = length;
    }
    const CutTerm& d = m.Terms[static_cast<size_t>(term)];
    const int until = last ? BatchCount : reachedBatch[r + 1];
    if (!RewriteTermAfter(m.Text.data() + d.From, d.Length, room, until, d.Batches, point.X, point.Y, params, m.Names,
                          m.Letters, sum, err))
      return false;
    if (err != ExprOk) {
      value = 0;
      return true;
    }
  }
  // The terms before it, from the right, each the product of its factors'
  // texts (the signs gone to the front of the term).
  for (int j = damaged - 1; j >= 0; --j) {
    const CutTerm& t = m.Terms[static_cast<size_t>(j)];
    bool negative = t.Sign == '-';
    real acc = 0;
    for (int f = t.FactorCount - 1; f >= 0; --f) {
      const CutFactor& c = m.Factors[static_cast<size_t>(t.FirstFactor + f)];
      real v = c.Number;
      if (c.Kind == CutKind::Letter) {
        v = std::fabs(point.Trip[c.Slot]);
        negative ^= point.Raw[c.Slot] < 0;
      } else if (c.Kind == CutKind::Node) {
        const real n = point.NodeValues[c.Value];
        v = std::fabs(n);
        negative ^= std::signbit(n);
      }
      if (f == t.FactorCount - 1) {
        acc = v;
      } else if (c.Op == '*') {
        acc = v * acc;
      } else {
        if (acc == 0) {
          value = 0;
          err = ExprNoValue;
          return true;
        }
        acc = v / acc;
      }
    }
    sum = negative ? sum - acc : acc + sum;
  }
  if (std::isnan(sum)) {
    value = 0;
    err = ExprNoValue;
    return true;
  }
  value = sum > ValueLimit ? ValueLimit : (sum < -ValueLimit ? -ValueLimit : sum);
  err = ExprOk;
  return true;
}

