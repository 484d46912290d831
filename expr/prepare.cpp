// Reading an expression text into the steps of its prepared form. Only
// texts of a plain shape are taken: signed terms of factors joined by "*"
// and "/", each factor a number, a letter that stands for a value, a
// parenthesised group or a function call with its parentheses. For those,
// the rewriting evaluator's result follows from the shape alone: each group,
// call and letter becomes the text of its value inside its own term (the
// sign going to the front of the term), each level of parentheses sums its
// terms from the right after the calls inside it, and is clamped. Anything
// else (a letter next to a number, two operators in a row, a name without
// its "(", commas or ";" out of place, other letters) is left to the
// rewriting evaluator.
#include <algorithm>
#include <cstring>

#include "expr/cutmodel.h"
#include "expr/expr.h"
#include "expr/namescan.h"
#include "expr/numtext.h"
#include "expr/prepared.h"
#include "expr/preparedsetup.h"
#include "expr/roundtrip.h"
#include "expr/worktext.h"

namespace {

constexpr int ConstantTextLen = 17;  // "3.141592653589793", "2.718281828459045"
// The text of a value of a group or call (below ShortTextLimit), its sign
// split off.
constexpr int ValueTextRoom = ShortTextRoom - 1;

// A bound on a text's length: Base plus Uses[s] times the length of slot
// s's text without its sign (which stands where its term's sign goes: a
// letter after an operator leaves its sign at the front of the term, one at
// the front of a term keeps it there).
struct Linear {
  int Base = 0;
  int Uses[SlotCount] = {};
  void Add(const Linear& b) {
    Base += b.Base;
    for (int s = 0; s < SlotCount; ++s) Uses[s] += b.Uses[s];
  }
  // The bound when every slot's text has n characters.
  int With(int n) const {
    int total = Base;
    for (int u : Uses) total += u * n;
    return total;
  }
};

// The bound of a part of the text in two forms: linear in the slots'
// lengths (each group and call given the room it needs at the shortest
// slot texts), and as the characters outside the groups and calls directly
// inside it, whose own bounds are listed.
struct LengthBound {
  Linear Full;
  Linear Direct;
  int Children = 0;
  void AddChars(int n) {
    Full.Base += n;
    Direct.Base += n;
  }
  void AddSlot(int s) {
    ++Full.Uses[s];
    ++Direct.Uses[s];
  }
  void Add(const LengthBound& b) {
    Full.Add(b.Full);
    Direct.Add(b.Direct);
    Children += b.Children;
  }
};

// The rewriting replaces a working text's calls in table order (1 to
// FunctionNameCount), then its groups; the whole text comes last.
constexpr int GroupOrder = FunctionNameCount + 1;
constexpr int TopOrder = FunctionNameCount + 2;

// The most characters a function's value has in its text without the sign,
// for values below ShortTextLimit: sin, cos, the arc functions and frac stay
// below 4 (one integer digit, 15 decimals), ln and lg below 1000, sqr
// (through e^10 at most) below 100000, sng is one digit; the others may
// have the 10 integer digits of any short value.
int ValueRoom(const FunctionEntry& f) {
  if (f.One == SinOf || f.One == CosOf || f.One == ArcsinOf || f.One == ArccosOf || f.One == ArctgOf ||
      f.One == ArcctgOf || f.One == FracOf)
    return 17;
  if (f.One == LnOf || f.One == LgOf) return 19;
  if (f.Two == PowerOf) return 21;
  if (f.One == SngOf) return 1;
  return ValueTextRoom;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What is known of a factor's value once its steps have run.
enum class ValueKind {
  Other,
  RoundTripped,  // a call's value or a letter's: through its text, not -0 unless tiny negative, maybe beyond the clamp
  Group,         // a group's value: through its text and clamped
  Plain,         // through its text, clamped, and never -0
};

struct Reader {
  const char* Ch = nullptr;  // Ch[1..Len]
  int Len = 0;
  int Pos = 1;
  int NameAtPos[MaxTextLen + 2] = {};  // the function whose name stands at each position
  bool LongValues = false;
  std::vector<PreparedLength> Lengths;
  ValueKind FactorKind = ValueKind::Other;  // of the factor read last
  ValueKind LevelKind = ValueKind::Other;   // of the level read last when it is one "+" term of one factor

  char At(int k) const { return k >= 1 && k <= Len ? Ch[k] : '\0'; }

  // Each reads its part of the text from Pos on, appends its steps to
  // steps in evaluation order and adds the bound of its text to bound.
  bool Level(std::vector<PreparedStep>& steps, LengthBound& bound);
  bool Term(std::vector<PreparedStep>& steps, LengthBound& bound, bool& single);
  bool Factor(std::vector<PreparedStep>& steps, LengthBound& bound);

  // Lists the bound of a group or call (or of the whole text) and adds it
  // to the bound of the part around it.
  // valueStep: the step that gives the node's value (nullptr for a group
  // that only hands on the value of the group inside it, same).
  void Close(const LengthBound& node, LengthBound& around, int room, int order, PreparedStep* valueStep,
             int same = 0) {
    if (valueStep != nullptr) valueStep->Node = static_cast<uint16_t>(Lengths.size() + 1);
    PreparedLength l;
    l.Same = same;
    l.Base = node.Direct.Base;
    for (int s = 0; s < SlotCount; ++s) l.Uses[s] = node.Direct.Uses[s];
    l.Children = node.Children;
    l.Room = room;
    l.Order = order;
    Lengths.push_back(l);
    // A group's or call's text becomes the text of its value.
    Linear full = node.Full;
    const int least = full.With(1);
    if (least < ValueTextRoom) full.Base += ValueTextRoom - least;
    around.Full.Add(full);
    ++around.Children;
  }
};

bool Reader::Factor(std::vector<PreparedStep>& steps, LengthBound& bound) {
  const char c = At(Pos);
  if (IsDigit(c) || c == '.') {
    const int from = Pos;
    bool digit = false;
    bool point = false;
    while (IsDigit(At(Pos)) || (At(Pos) == '.' && !point)) {
      digit = digit || At(Pos) != '.';
      point = point || At(Pos) == '.';
      ++Pos;
    }
    if (!digit) return false;
    FactorKind = ValueKind::Other;
    steps.push_back({.Op = PreparedOp::PushLiteral, .Value = TextToReal(Ch + from, Pos - from)});
    bound.AddChars(Pos - from);
    return true;
  }
  if (c == '(') {
    ++Pos;
    LengthBound inner;
    if (!Level(steps, inner) || At(Pos) != ')') return false;
    ++Pos;
    // The level's steps end with FirstPlus, EndLevel when it is one "+"
    // term of one factor.
    switch (LevelKind) {
      case ValueKind::Plain: steps.resize(steps.size() - 2); break;
      case ValueKind::Group:
        steps.resize(steps.size() - 2);
        steps.push_back({PreparedOp::PlusZero});
        break;
      case ValueKind::RoundTripped:
        steps.resize(steps.size() - 2);
        steps.push_back({PreparedOp::ClampPlusZero});
        break;
      case ValueKind::Other: steps.push_back({PreparedOp::RoundTrip}); break;
    }
    FactorKind = LevelKind == ValueKind::Other ? ValueKind::Group : ValueKind::Plain;
    inner.AddChars(2);
    if (LevelKind == ValueKind::Plain)
      Close(inner, bound, ValueTextRoom, GroupOrder, nullptr, static_cast<int>(Lengths.size()));
    else
      Close(inner, bound, ValueTextRoom, GroupOrder, &steps.back());
    return true;
  }
  if (!IsLetter(c)) return false;
  int end = Pos;
  while (IsLetter(At(end))) ++end;
  if (end - Pos == 1 && (c == 'P' || c == 'E')) {
    FactorKind = ValueKind::Other;
    steps.push_back({.Op = PreparedOp::PushLiteral, .Value = TextRoundTrip(c == 'P' ? PiValue : EValue)});
    bound.AddChars(ConstantTextLen);
    ++Pos;
    return true;
  }
  if (end - Pos == 1 && LetterSlot(c) >= 0) {
    const int slot = LetterSlot(c);
    FactorKind = ValueKind::RoundTripped;
    steps.push_back({PreparedOp::PushSlot, static_cast<uint8_t>(slot)});
    bound.AddSlot(slot);
    ++Pos;
    return true;
  }
  const int i = NameAtPos[Pos];
  if (i == 0 || FunctionTable[i].Len != end - Pos || At(end) != '(') return false;
  const FunctionEntry& f = FunctionTable[i];
  if (f.One == ExpOf || f.One == TgOf || f.One == CtgOf || f.Two == LogBase) LongValues = true;
  Pos = end + 1;
  LengthBound call;
  call.AddChars(f.Len + 2);
  for (int a = 1; a <= f.Args; ++a) {
    if (!Level(steps, call) || At(Pos) != (a == f.Args ? ')' : ',')) return false;
    ++Pos;
    if (a < f.Args) call.AddChars(1);  // the comma
  }
  if (f.Args == 1)
    steps.push_back({PreparedOp::Call1, static_cast<uint8_t>(i)});
  else
    steps.push_back({PreparedOp::Call2, static_cast<uint8_t>(i - OneArgCount)});
  FactorKind = ValueKind::RoundTripped;
  Close(call, bound, ValueRoom(f), i, &steps.back());
  return true;
}

// Whether a join takes its factor in the same step.
bool JoinsInOneStep(PreparedOp op) {
  return op == PreparedOp::MulLiteral || op == PreparedOp::MulSlot || op == PreparedOp::DivLiteral ||
         op == PreparedOp::DivSlot;
}

// The parts read one after the other into steps, from the indices in
// starts on, are put in the opposite order, each followed by its join
// (joins[k] for part k; Done for none). A join that takes its factor in
// the same step stands for its part.
void Reverse(std::vector<PreparedStep>& steps, const std::vector<size_t>& starts,
             const std::vector<PreparedStep>& joins) {
  const auto first = static_cast<std::ptrdiff_t>(starts[0]);
  const std::vector<PreparedStep> parts(steps.begin() + first, steps.end());
  steps.resize(starts[0]);
  for (size_t k = starts.size(); k-- > 0;) {
    if (!JoinsInOneStep(joins[k].Op)) {
      const auto from = static_cast<std::ptrdiff_t>(starts[k] - starts[0]);
      const auto to = static_cast<std::ptrdiff_t>(k + 1 < starts.size() ? starts[k + 1] - starts[0] : parts.size());
      steps.insert(steps.end(), parts.begin() + from, parts.begin() + to);
    }
    if (joins[k].Op != PreparedOp::Done) steps.push_back(joins[k]);
  }
}

// The factors are taken from the right: the last one first, then each one
// before it joined to the value on its right.
bool Reader::Term(std::vector<PreparedStep>& steps, LengthBound& bound, bool& single) {
  std::vector<size_t> starts;
  std::vector<PreparedStep> joins;
  for (;;) {
    starts.push_back(steps.size());
    if (!Factor(steps, bound)) return false;
    const char c = At(Pos);
    if (c != '*' && c != '/') break;
    const bool mul = c == '*';
    // A number or a letter is joined by one step; anything else is
    // computed on top of the product to its right.
    PreparedStep join{mul ? PreparedOp::Mul : PreparedOp::Div};
    if (steps.size() == starts.back() + 1) {
      const PreparedStep& f = steps.back();
      if (f.Op == PreparedOp::PushLiteral)
        join = {.Op = mul ? PreparedOp::MulLiteral : PreparedOp::DivLiteral, .Value = f.Value};
      else if (f.Op == PreparedOp::PushSlot)
        join = {mul ? PreparedOp::MulSlot : PreparedOp::DivSlot, f.Arg};
    }
    joins.push_back(join);
    bound.AddChars(1);
    ++Pos;
  }
  single = starts.size() == 1;
  if (starts.size() > 1) {
    joins.push_back({PreparedOp::Done});  // the last factor, read first, needs no join
    Reverse(steps, starts, joins);
  }
  return true;
}

// The terms are summed from the right. Every term has room for one sign
// character, written or put in front of it by a negative value.
bool Reader::Level(std::vector<PreparedStep>& steps, LengthBound& bound) {
  std::vector<size_t> starts;
  std::vector<PreparedStep> joins;
  char sign = '+';
  if (At(Pos) == '+' || At(Pos) == '-') sign = Ch[Pos++];
  bool single = false;
  for (;;) {
    starts.push_back(steps.size());
    bound.AddChars(1);
    if (!Term(steps, bound, single)) return false;
    joins.push_back({sign == '+' ? PreparedOp::AddTerm : PreparedOp::SubTerm});
    const char c = At(Pos);
    if (c != '+' && c != '-') break;
    sign = c;
    ++Pos;
  }
  // The last term begins the sum.
  joins.back().Op = joins.back().Op == PreparedOp::AddTerm ? PreparedOp::FirstPlus : PreparedOp::FirstMinus;
  // One "+" term of one factor: the factor's own steps, then FirstPlus.
  LevelKind = ValueKind::Other;
  if (starts.size() == 1 && joins.back().Op == PreparedOp::FirstPlus && single) LevelKind = FactorKind;
  if (starts.size() > 1) {
    Reverse(steps, starts, joins);
  } else {
    steps.push_back(joins.back());
  }
  steps.push_back({PreparedOp::EndLevel});
  return true;
}

// Joins the end of a level to the step after it: the FirstPlus before an
// EndLevel, and a RoundTrip or a call after one.
std::vector<PreparedStep> Fuse(const std::vector<PreparedStep>& steps) {
  std::vector<PreparedStep> out;
  const size_t n = steps.size();
  for (size_t k = 0; k < n; ++k) {
    const PreparedStep& s = steps[k];
    const bool plus = s.Op == PreparedOp::FirstPlus && k + 1 < n && steps[k + 1].Op == PreparedOp::EndLevel;
    if (s.Op != PreparedOp::EndLevel && !plus) {
      out.push_back(s);
      continue;
    }
    const size_t end = plus ? k + 1 : k;  // the EndLevel
    const PreparedOp next = end + 1 < n ? steps[end + 1].Op : PreparedOp::Done;
    PreparedStep f{plus ? PreparedOp::PlusEndLevel : PreparedOp::EndLevel};
    k = end;
    if (next == PreparedOp::RoundTrip) {
      f.Op = plus ? PreparedOp::PlusEndGroup : PreparedOp::EndGroup;
      f.Node = steps[end + 1].Node;
      ++k;
    } else if (next == PreparedOp::Call1 || next == PreparedOp::Call2) {
      const bool one = next == PreparedOp::Call1;
      f.Op = one ? (plus ? PreparedOp::PlusEndCall1 : PreparedOp::EndCall1)
                 : (plus ? PreparedOp::PlusEndCall2 : PreparedOp::EndCall2);
      f.Arg = steps[end + 1].Arg;
      f.Node = steps[end + 1].Node;
      ++k;
    }
    out.push_back(f);
  }
  return out;
}

// Joins a push to the step after it where one step does both: a letter
// times a letter, a number's sign, a term of one number, letter or
// product added to the sum on its right.
std::vector<PreparedStep> FusePushes(const std::vector<PreparedStep>& steps) {
  std::vector<PreparedStep> out;
  for (const PreparedStep& s : steps) {
    PreparedStep* last = out.empty() ? nullptr : &out.back();
    if (last != nullptr && last->Op == PreparedOp::PushSlot && s.Op == PreparedOp::MulSlot) {
      last->Op = PreparedOp::PushProduct;
      last->Arg2 = s.Arg;
      continue;
    }
    if (last != nullptr && last->Op == PreparedOp::PushLiteral &&
        (s.Op == PreparedOp::FirstMinus || s.Op == PreparedOp::FirstPlus)) {
      // The sign of a number, computed once: the same operation.
      last->Value = s.Op == PreparedOp::FirstMinus ? 0.0 - last->Value : last->Value + 0.0;
      continue;
    }
    if (last != nullptr && (s.Op == PreparedOp::AddTerm || s.Op == PreparedOp::SubTerm)) {
      const bool add = s.Op == PreparedOp::AddTerm;
      if (last->Op == PreparedOp::PushLiteral) {
        last->Op = add ? PreparedOp::AddLiteral : PreparedOp::SubLiteral;
        continue;
      }
      if (last->Op == PreparedOp::PushSlot) {
        last->Op = add ? PreparedOp::AddSlot : PreparedOp::SubSlot;
        continue;
      }
      if (last->Op == PreparedOp::PushProduct) {
        last->Op = add ? PreparedOp::AddProduct : PreparedOp::SubProduct;
        continue;
      }
    }
    out.push_back(s);
  }
  return out;
}

// How a step changes the number of values on the stack.
int StackChange(PreparedOp op) {
  switch (op) {
    case PreparedOp::PushLiteral:
    case PreparedOp::PushSlot:
    case PreparedOp::PushProduct: return 1;
    case PreparedOp::Mul:
    case PreparedOp::Div:
    case PreparedOp::AddTerm:
    case PreparedOp::SubTerm:
    case PreparedOp::Call2:
    case PreparedOp::EndCall2:
    case PreparedOp::PlusEndCall2: return -1;
    default: return 0;
  }
}

// Notes each step's stack index and returns the most values the steps keep
// on the stack below the current one (-1 when they do not end with one).
int StackDepth(std::vector<PreparedStep>& steps) {
  int depth = 0;
  int most = 0;
  for (PreparedStep& s : steps) {
    s.Top = static_cast<uint16_t>(depth < 0 ? 0 : depth);
    depth += StackChange(s.Op);
    if (depth < 0) return -1;
    most = std::max(most, depth);
  }
  return depth == 1 ? most : -1;
}

}  // namespace

PreparedExpression PrepareExpression(const std::string& text) {
  PreparedExpression p;
  p.Text = text;
  if (std::memcmp(ParamLetters, StartParamLetters, sizeof ParamLetters) != 0) return p;
  // The evaluator's working copy: the first 255 characters, without blanks.
  WorkText s;
  const int n = static_cast<int>(text.size() > MaxTextLen ? MaxTextLen : text.size());
  for (int k = 0; k < n; ++k)
    if (text[static_cast<size_t>(k)] != ' ') s.Ch[++s.Len] = text[static_cast<size_t>(k)];
  if (s.Len == 0) return p;
  Reader r;
  r.Ch = s.Ch;
  r.Len = s.Len;
  ScanNames(s.Ch, s.Len, AllNames, [&](int k, int i) {
    if (r.NameAtPos[k] == 0) r.NameAtPos[k] = i;
    return true;
  });
  LengthBound bound;
  std::vector<PreparedStep> read;
  if (!r.Level(read, bound) || r.Pos != s.Len + 1) return p;
  std::vector<PreparedStep> steps = FusePushes(Fuse(read));
  const int depth = StackDepth(steps);
  if (depth < 1 || depth > PreparedMaxDepth) return p;
  steps.push_back({.Op = PreparedOp::Done, .Top = 1});
  p.Steps = std::move(steps);
  p.Depth = depth;
  p.LongValues = r.LongValues;
  p.LengthBase = bound.Full.Base;
  for (int k = 0; k < SlotCount; ++k) {
    p.SlotUses[k] = bound.Full.Uses[k];
    if (bound.Full.Uses[k] != 0) p.Slots |= 1u << k;
  }
  // The whole text is the last node of the closer bound.
  LengthBound top;
  r.Close(bound, top, 0, TopOrder, nullptr);
  p.Lengths = std::move(r.Lengths);
  int shortLengths[SlotCount];
  for (int& length : shortLengths) length = ShortTextRoom - 1;
  p.ShortTextsBound = std::min(bound.Full.With(ShortTextRoom - 1), NodeBound(p, shortLengths));
  p.ShortTextsFit = p.ShortTextsBound <= MaxTextLen;
  p.RowScratch.assign(static_cast<size_t>(depth + 1) * PreparedRowSize, 0);
  p.Cut = MakeCutModel(TextToString(s), p.Lengths);
  p.Fast = true;
  return p;
}
