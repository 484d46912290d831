// The text-rewriting evaluator. Every call copies the text, replaces each
// letter by the decimal text of its value, then replaces each function call
// and each parenthesised group by the text of its value, computed by a
// recursive call on the inner text, and finally sums the flat list of signed
// products that remains. Nothing survives between calls.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "expr/expr.h"
#include "expr/namescan.h"
#include "expr/numtext.h"
#include "expr/rewriting.h"
#include "expr/vocabulary.h"

namespace {

bool IsOperator(char c) { return c == '-' || c == '+' || c == '/' || c == '*'; }

// Bit i is set when the name of FunctionTable[i] occurs in s; only the
// names in candidates are looked for. Rewriting never creates a name, so the
// set found once for a text stays a superset of the names it holds, and of
// those of every part of it.
unsigned NamesPresent(const WorkText& s, unsigned candidates) {
  unsigned mask = 0;
  ScanNames(s.Ch, s.Len, candidates, [&](int, int i) {
    mask |= 1u << i;
    return mask != candidates;
  });
  return mask;
}

// Writes into m the copy of s with every function name covered by "|", as
// covering the names one after the other in table order does. When no two
// occurrences of names share a character, each one is covered wherever it
// stands, so one pass over the text does it; otherwise the names go one by
// one. names is a superset of the names s holds.
void CoverNames(const WorkText& s, unsigned names, WorkText& m) {
  m = s;
  int covered = 0;  // the last position covered so far
  bool shared = false;
  ScanNames(s.Ch, s.Len, names, [&](int k, int i) {
    const FunctionEntry& f = FunctionTable[i];
    if (k <= covered) {
      shared = true;
      return false;
    }
    std::memset(m.Ch + k, '|', static_cast<size_t>(f.Len));
    covered = k + f.Len - 1;
    return true;
  });
  if (!shared) return;
  // Two names share a character: the order decides which one is covered.
  m = s;
  for (int j = 1; j <= FunctionNameCount; ++j) {
    if ((names & (1u << j)) == 0) continue;
    const FunctionEntry& g = FunctionTable[j];
    int p = 1;
    while ((p = FindText(m, g.Name, g.Len, p)) != 0) {
      std::memset(m.Ch + p, '|', static_cast<size_t>(g.Len));
      p += g.Len;
    }
  }
}

// The text of a value with its sign split off: the text starts at
// Buf + From and holds Len characters.
struct SignedText {
  char Buf[NumberTextRoom];
  int From;
  int Len;
  int FullLen;
  bool Positive;
};

void MakeSignedText(real v, SignedText& t) {
  t.FullLen = RealToText(v, t.Buf);
  t.Positive = t.Buf[0] != '-';
  t.From = IsOperator(t.Buf[0]) ? 1 : 0;
  t.Len = t.FullLen - t.From;
}

}  // namespace

int NegateTerm(WorkText& s, int at, bool positive) {
  if (positive) return 0;
  int depth = 0;
  if (at - 1 > s.Len) at = s.Len + 1;
  for (int k = at - 1;; --k) {
    if (k <= 0) {
      InsertChars(s, "-", 1, 1);
      return 1;
    }
    char c = s.Ch[k];
    if (depth == 0) {
      if (c == '+') {
        s.Ch[k] = '-';
        return 0;
      }
      if (c == '-') {
        s.Ch[k] = '+';
        return 0;
      }
      if (c == '(' || c == ',') {
        InsertChars(s, "-", 1, k + 1);
        return 1;
      }
    }
    // A parenthesised group on the left is stepped over as a whole.
    if (c == '(') ++depth;
    if (c == ')') --depth;
  }
}

namespace {

void DeleteBlanks(WorkText& s) {
  if (FindChar(s, ' ', 1) == 0) return;
  int n = 0;
  for (int k = 1; k <= s.Len; ++k)
    if (s.Ch[k] != ' ') s.Ch[++n] = s.Ch[k];
  s.Len = n;
}

// Replaces the letter in a text without blanks.
void SubstituteLetter(WorkText& s, char letter, real v) {
  int p = FindChar(s, letter, 1);
  if (p == 0) return;
  SignedText t;
  MakeSignedText(v, t);
  while (p != 0) {
    DeleteChars(s, p, 1);
    int next;
    if (IsOperator(s.At(p - 1))) {
      InsertChars(s, t.Buf + t.From, t.Len, p);
      next = p + t.Len + NegateTerm(s, p, t.Positive);
    } else {
      InsertChars(s, t.Buf, t.FullLen, p);
      next = p + t.FullLen;
    }
    // The inserted text holds no letter, so the next occurrence lies after it.
    p = FindChar(s, letter, next);
  }
}

}  // namespace

void SubstituteValue(WorkText& s, char letter, real v) {
  DeleteBlanks(s);
  SubstituteLetter(s, letter, v);
}

namespace {

// The set of characters a text holds.
struct CharSet {
  uint64_t Bits[4] = {};
  void Add(char c) {
    const auto u = static_cast<unsigned char>(c);
    Bits[u >> 6] |= uint64_t{1} << (u & 63);
  }
  bool Has(char c) const {
    const auto u = static_cast<unsigned char>(c);
    return (Bits[u >> 6] >> (u & 63)) & 1;
  }
  // Whether one of a..z is in the set.
  bool HasLetter() const { return (Bits[1] & (((uint64_t{1} << 26) - 1) << ('a' - 64))) != 0; }
};

// SubstituteParameters for a text whose characters are in present and whose
// function names are among names.
bool AnyParameter(const CharSet& present) {
  bool any = false;
  for (int i = 1; i <= ParamCount; ++i) any = any || present.Has(ParamLetters[i]);
  return any;
}

// Whether the parameters' step may replace anything in s, whose names are
// among names: when two names share a character, or a parameter letter
// stands outside every name. Otherwise each name is covered where it stands
// and every parameter letter lies under one.
bool ParameterOutsideNames(const WorkText& s, unsigned names) {
  CharSet letters;
  for (int i = 1; i <= ParamCount; ++i) letters.Add(ParamLetters[i]);
  int covered = 0;  // the last position under a name so far
  bool outside = false;
  // The characters from covered + 1 to before, which no name covers.
  auto letterBetween = [&](int before) {
    for (int k = covered + 1; k < before; ++k)
      if (letters.Has(s.Ch[k])) return true;
    return false;
  };
  ScanNames(s.Ch, s.Len, names, [&](int k, int i) {
    if (k <= covered || letterBetween(k)) {
      outside = true;
      return false;
    }
    covered = k + FunctionTable[i].Len - 1;
    return true;
  });
  return outside || letterBetween(s.Len + 1);
}

// Replaces parameter letter i in s wherever the mask copy m (s with its
// names covered) holds it.
void SubstituteParameter(WorkText& s, WorkText& m, int i) {
  const char letter = ParamLetters[i];
  int p = FindChar(m, letter, 1);
  if (p == 0) return;
  SignedText t;
  MakeSignedText(ParamValues[i], t);
  while (p != 0) {
    // Both texts receive identical edits, so their positions stay aligned.
    DeleteChars(m, p, 1);
    InsertChars(m, t.Buf + t.From, t.Len, p);
    int shift = NegateTerm(m, p, t.Positive);
    DeleteChars(s, p, 1);
    InsertChars(s, t.Buf + t.From, t.Len, p);
    NegateTerm(s, p, t.Positive);
    p = FindChar(m, letter, p + t.Len + shift);
  }
}

void SubstituteParametersPresent(WorkText& s, const CharSet& present, unsigned names) {
  if (!AnyParameter(present)) return;

  // The mask copy: the same text with every function name covered by "|",
  // so that letters inside names are never replaced.
  WorkText m;
  CoverNames(s, names, m);

  for (int i = 1; i <= ParamCount; ++i)
    if (present.Has(ParamLetters[i])) SubstituteParameter(s, m, i);
}

}  // namespace

void SubstituteParameters(WorkText& s) {
  CharSet present;
  for (int k = 1; k <= s.Len; ++k) present.Add(s.Ch[k]);
  SubstituteParametersPresent(s, present, NamesPresent(s, AllNames));
}

namespace {

// The characters the evaluation's steps look for.
constexpr unsigned char ClassLetter = 1;  // a..z, which may begin a name
constexpr unsigned char ClassParen = 2;   // "(" or ")"
constexpr struct CharClasses {
  unsigned char Of[256] = {};
  constexpr CharClasses() {
    for (int c = 'a'; c <= 'z'; ++c) Of[c] = ClassLetter;
    Of[static_cast<unsigned char>('(')] = ClassParen;
    Of[static_cast<unsigned char>(')')] = ClassParen;
  }
} Classes;

// What a text may still hold: a superset of its function names, and whether
// it may hold a parenthesis.
struct TextContent {
  unsigned Names;
  bool Paren;
};

// The content of s, whose names are among candidates.
TextContent ContentOf(const WorkText& s, unsigned candidates) {
  unsigned found = 0;
  for (int k = 1; k <= s.Len; ++k) found |= Classes.Of[static_cast<unsigned char>(s.Ch[k])];
  const unsigned names = (found & ClassLetter) != 0 && candidates != 0 ? NamesPresent(s, candidates) : 0;
  return {names, (found & ClassParen) != 0};
}

// EvalText for a text that begins with its sign, with what it may hold.
real EvalSigned(WorkText& s, TextContent content, int& err);

// Evaluates the n characters of s from position from as a text of its own;
// its names are among names. The copy gets its leading "+" as it is made,
// which pushes out the 255th character as the insertion would.
// Kept out of line so that the working copy does not weigh on every frame of
// the recursion.
[[gnu::noinline]] real EvalPart(const WorkText& s, int from, int n, unsigned names, int& err) {
  WorkText part;
  if (n < 0) n = 0;
  if (n > MaxTextLen) n = MaxTextLen;
  if (n > 0 && (s.Ch[from] == '-' || s.Ch[from] == '+')) {
    std::memcpy(part.Ch + 1, s.Ch + from, static_cast<size_t>(n));
    part.Len = n;
  } else {
    // An empty part may start past the end, where no pointer may point.
    if (n > MaxTextLen - 1) n = MaxTextLen - 1;
    part.Ch[1] = '+';
    if (n > 0) std::memcpy(part.Ch + 2, s.Ch + from, static_cast<size_t>(n));
    part.Len = n + 1;
  }
  return EvalSigned(part, ContentOf(part, names), err);
}

// Replaces the characters from p through last by the text of v, the sign
// going to the front of the term.
void ReplaceByValue(WorkText& s, int p, int last, real v) {
  if (last > s.Len) last = s.Len;
  DeleteChars(s, p, last - p + 1);
  SignedText t;
  MakeSignedText(v, t);
  InsertChars(s, t.Buf + t.From, t.Len, p);
  NegateTerm(s, p, t.Positive);
}

// Reads the factor whose last character is t[last] and sets start to the
// index of its first one: the factor reaches back to just after the nearest
// "*" or "/" before t[last], or to the beginning; t[last] belongs to it
// whatever it is. Its value is that of TextToReal, with plain numbers read
// here directly.
real FactorEndingAt(const char* t, int last, int& start) {
  const int k = FindLastOf<MulDivBytes>(t, 0, last - 1) + 1;
  start = k;
  const int n = last - k + 1;
  if (n <= PlainMaxChars) {
    uint64_t mantissa = 0;
    int digits = 0;
    int point = -1;  // the digits before the point, once it is seen
    int j = k;
    for (; j <= last; ++j) {
      const unsigned d = static_cast<unsigned>(t[j] - '0');
      if (d < 10) {
        mantissa = mantissa * 10 + d;
        ++digits;
      } else if (t[j] == '.' && point < 0) {
        point = digits;
      } else {
        break;
      }
    }
    if (j > last && digits != 0 && digits <= PlainMaxDigits) return PlainValue(mantissa, point < 0 ? 0 : digits - point);
  }
  return TextToReal(t + k, n);
}

}  // namespace

// The factors are taken from the right: each operator joins the factor on
// its left to the value of everything on its right. A factor takes at least
// the character before its operator; an operator in front leaves an empty
// factor, worth 0.
real EvalProduct(const char* t, int n, int& err) {
  if (n <= 0) return 0;
  int start;
  real acc = FactorEndingAt(t, n - 1, start);
  while (start != 0) {
    const int op = start - 1;
    if (t[op] == '/' && acc == 0) {
      err = ExprNoValue;
      return 0;
    }
    real factor = 0;
    start = 0;
    if (op > 0) factor = FactorEndingAt(t, op - 1, start);
    acc = t[op] == '*' ? factor * acc : factor / acc;
  }
  return acc;
}

namespace {

// Replaces every call of one-argument function i by its value.
void EvalOneArgCallsOf(WorkText& s, int i, unsigned names, int& err) {
  {
    const FunctionEntry& f = OneArgFunction(i);
    int p = 1;
    while ((p = FindText(s, f.Name, f.Len, p)) != 0) {
      const int q = p + f.Len;
      int argLen = 0;
      int last = s.Len;  // the call ends with the text unless closed sooner
      if (q <= s.Len) {
        // The first character closes the call unless it is a parenthesis;
        // then the call reaches to where the depth comes back to 0.
        int depth = 0;
        int k = q;
        while (k <= s.Len) {
          if (s.Ch[k] == '(') ++depth;
          if (s.Ch[k] == ')') --depth;
          if (depth == 0) break;
          k = FindFirstOf<ParenBytes>(s.Ch, k + 1, s.Len);
        }
        if (k <= s.Len) {
          argLen = k - q - 1;  // between the "(" and its ")", else empty
          last = k;
        } else {
          argLen = s.Len - q;  // no closing parenthesis: up to the end
        }
        if (argLen < 0) argLen = 0;
      }
      real a = EvalPart(s, q + 1, argLen, names, err);
      if (err != ExprOk) return;
      real v = ApplyOneArg(i, a, err);
      if (err != ExprOk) return;
      ReplaceByValue(s, p, last, v);
    }
  }
}

// Replaces every call of the one-argument functions by its value.
void EvalOneArgCalls(WorkText& s, unsigned names, int& err) {
  for (int i = 1; i <= OneArgCount && err == ExprOk; ++i)
    if ((names & (1u << i)) != 0) EvalOneArgCallsOf(s, i, names, err);
}

// Replaces every call of two-argument function i by its value.
void EvalTwoArgCallsOf(WorkText& s, int i, unsigned names, int& err) {
  {
    const FunctionEntry& f = TwoArgFunction(i);
    int p = 1;
    while ((p = FindText(s, f.Name, f.Len, p)) != 0) {
      int q = p + f.Len;
      int depth = 0;
      int k = q + 1;
      for (; k <= s.Len; ++k) {
        char c = s.Ch[k];
        if (c == ',' && depth == 0) break;
        if (c == '(') ++depth;
        if (c == ')') --depth;
      }
      const int aFrom = q + 1;
      const int aLen = k - q - 1;
      q = k;
      depth = 1;
      k = q + 1;
      for (; k <= s.Len; ++k) {
        char c = s.Ch[k];
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) break;
      }
      const int bFrom = q + 1;
      const int bLen = k - q - 1;
      q = k;
      real a = EvalPart(s, aFrom, aLen, names, err);
      if (err != ExprOk) return;
      real b = EvalPart(s, bFrom, bLen, names, err);
      if (err != ExprOk) return;
      real v = ApplyTwoArg(i, a, b, err);
      if (err != ExprOk) return;
      ReplaceByValue(s, p, q, v);
    }
  }
}

// Replaces every call of the two-argument functions by its value.
void EvalTwoArgCalls(WorkText& s, unsigned names, int& err) {
  for (int i = 1; i <= TwoArgCount && err == ExprOk; ++i)
    if ((names & (1u << (OneArgCount + i))) != 0) EvalTwoArgCallsOf(s, i, names, err);
}

// Replaces every outermost parenthesised group by its value.
void EvalGroups(WorkText& s, unsigned names, int& err) {
  int depth = 0;
  int k = 0;
  int start = 0;
  while (k < s.Len) {
    // Only parentheses change anything.
    k = FindFirstOf<ParenBytes>(s.Ch, k + 1, s.Len);
    if (k > s.Len) break;
    char c = s.Ch[k];
    if (c == '(') {
      ++depth;
      if (depth == 1) start = k + 1;
    }
    if (c == ')') {
      --depth;
      if (depth == 0) {
        real v = EvalPart(s, start, k - start, names, err);
        if (err != ExprOk) return;
        ReplaceByValue(s, start - 1, k, v);
        // The scan goes on after the first character of the value's text.
        k = start;
      }
    }
  }
}

}  // namespace

real EvalText(WorkText& s, int& err) {
  if (s.At(1) != '-' && s.At(1) != '+') InsertChars(s, "+", 1, 1);
  return EvalSigned(s, ContentOf(s, AllNames), err);
}

namespace {

real EvalSigned(WorkText& s, TextContent content, int& err) {
  if (content.Names != 0) {
    EvalOneArgCalls(s, content.Names, err);
    if (err != ExprOk) return 0;
    EvalTwoArgCalls(s, content.Names, err);
    if (err != ExprOk) return 0;
  }
  if (content.Paren) {
    EvalGroups(s, content.Names, err);
    if (err != ExprOk) return 0;
  }
  // The text is now a flat list of signed terms, summed from the right.
  int e = s.Len;
  real sum = 0;
  for (int k = FindLastOf<SignBytes>(s.Ch, 1, s.Len); k >= 1; k = FindLastOf<SignBytes>(s.Ch, 1, k - 1)) {
    const real term = EvalProduct(s.Ch + k + 1, e - k, err);
    if (err != ExprOk) return 0;
    sum = s.Ch[k] == '+' ? term + sum : sum - term;
    e = k - 1;
  }
  if (std::isnan(sum)) {
    err = ExprNoValue;
    return 0;
  }
  if (sum > ValueLimit) sum = ValueLimit;
  if (sum < -ValueLimit) sum = -ValueLimit;
  return sum;
}

}  // namespace

real EvalExpression(real x, real y, const std::string& text, int& err) {
  err = ExprOk;
  // A point that is not a number has no value.
  if (!std::isfinite(x) || !std::isfinite(y)) {
    err = ExprNoValue;
    return 0;
  }
  WorkText s;
  // The copy loses its blanks at once (the first substitution's step; no
  // later step inserts a blank) and notes which characters it holds, so that
  // letters that do not occur cost nothing.
  const int n = static_cast<int>(text.size() > MaxTextLen ? MaxTextLen : text.size());
  CharSet present;
  int len = 0;
  for (int k = 0; k < n; ++k) {
    const char c = text[static_cast<size_t>(k)];
    present.Add(c);
    s.Ch[len + 1] = c;
    len += c != ' ' ? 1 : 0;
  }
  s.Len = len;
  // The names, found once in the short text: no later step creates one.
  const unsigned names = present.HasLetter() ? NamesPresent(s, AllNames) : 0;
  // When the names of the text share no character and every parameter letter
  // stands inside one, the parameters' step replaces nothing: substituting
  // x and y only replaces letters outside the names with digits, so the
  // names stay whole and apart, unless the text reaches its last character
  // and may have lost some of its end. (Only letters of the text as given
  // are replaced, so a digit written by a value is never taken for one.)
  const bool parameters = AnyParameter(present) && ParameterOutsideNames(s, names);
  if (present.Has('x')) SubstituteLetter(s, 'x', x);
  if (present.Has('y')) SubstituteLetter(s, 'y', y);
  if (parameters || s.Len >= MaxTextLen) SubstituteParametersPresent(s, present, names);
  if (present.Has('P')) SubstituteLetter(s, 'P', PiValue);
  if (present.Has('E')) SubstituteLetter(s, 'E', EValue);
  if (s.At(1) != '-' && s.At(1) != '+') InsertChars(s, "+", 1, 1);
  real v = EvalSigned(s, {names, present.Has('(') || present.Has(')')}, err);
  return err != ExprOk ? 0 : v;
}

namespace {

// The terms before the rewritten one stand for as many zeros in front of
// it: no step of the rewriting reads or changes a zero that stands before
// a term's sign, so they only take their room.
struct ZerosInFront {
  WorkText& S;
  WorkText* Mask = nullptr;  // the parameters' mask copy, edited alike
  int Zeros = 0;
  // The terms before reached most characters, then before.
  void Take(int most, int before) {
    if (most > Zeros) Grow(most);
    if (before < Zeros) {
      DeleteChars(S, 1, Zeros - before);
      if (Mask != nullptr) DeleteChars(*Mask, 1, Zeros - before);
      Zeros = before;
    }
  }
  void Grow(int to) {
    static const char zeros[MaxTextLen] = {};
    if (to > MaxTextLen) to = MaxTextLen;
    if (to <= Zeros) return;
    // Characters pushed past the 255th are lost, as when the terms before
    // grew.
    InsertChars(S, zeros, to - Zeros, 1);
    if (Mask != nullptr) InsertChars(*Mask, zeros, to - Zeros, 1);
    Zeros = to;
  }
};

}  // namespace

bool RewriteTermAfter(const char* term, int n, const RoomBefore& room, int until, uint64_t own, real x, real y,
                      bool params, unsigned names, unsigned letters, real& sum, int& err) {
  err = ExprOk;
  sum = 0;
  if (n <= 0 || (term[0] != '+' && term[0] != '-') || room.Start + n > MaxTextLen) return false;
  WorkText s;
  std::memset(s.Ch + 1, '0', static_cast<size_t>(room.Start));
  std::memcpy(s.Ch + 1 + room.Start, term, static_cast<size_t>(n));
  s.Len = room.Start + n;
  ZerosInFront front{s};
  front.Zeros = room.Start;
  WorkText m;
  constexpr uint64_t ParamBatches = ((uint64_t{1} << ParamCount) - 1) << (BatchParam + 1);
  if (!params) own &= ~ParamBatches;
  for (unsigned i = 1; i <= ParamCount; ++i)
    if ((letters & (1u << i)) == 0) own &= ~(uint64_t{1} << (BatchParam + i));
  // Batches in which the term has no part still push characters out.
  int most = room.Start;
  for (int b = 0; b < until && err == ExprOk; ++b) {
    if (b == BatchParam + 1 && (own & ParamBatches) != 0) {
      // The parameters' mask is made once, as the whole text's is, before
      // the first parameter, and is cut with the text from then on.
      front.Take(most, room.Before[BatchY]);
      most = room.Before[BatchY];
      CoverNames(s, names, m);
      front.Mask = &m;
    }
    if (b == BatchP) front.Mask = nullptr;
    most = std::max(most, room.Most[b]);
    if (((own >> b) & 1) == 0) continue;
    front.Take(most, room.Before[b]);
    most = room.Before[b];
    if (b == BatchX) {
      SubstituteLetter(s, 'x', x);
    } else if (b == BatchY) {
      SubstituteLetter(s, 'y', y);
    } else if (b <= BatchParam + ParamCount) {
      SubstituteParameter(s, m, b - BatchParam);
    } else if (b == BatchP) {
      SubstituteLetter(s, 'P', PiValue);
    } else if (b == BatchE) {
      SubstituteLetter(s, 'E', EValue);
    } else if (b == BatchGroups) {
      EvalGroups(s, names, err);
    } else if (b > BatchCall && b <= BatchCall + OneArgCount) {
      EvalOneArgCallsOf(s, b - BatchCall, names, err);
    } else if (b > BatchCall + OneArgCount && b < BatchGroups) {
      EvalTwoArgCallsOf(s, b - BatchCall - OneArgCount, names, err);
    }
  }
  if (err != ExprOk) return true;
  if (until < BatchCount) return true;
  front.Grow(most);
  // What is left of the term begins with its sign, or is gone.
  const int from = front.Zeros + 1;
  if (s.Len >= from && s.Ch[from] != '+' && s.Ch[from] != '-') return false;
  int e = s.Len;
  for (int k = FindLastOf<SignBytes>(s.Ch, from, s.Len); k >= from; k = FindLastOf<SignBytes>(s.Ch, from, k - 1)) {
    const real t = EvalProduct(s.Ch + k + 1, e - k, err);
    if (err != ExprOk) return true;
    sum = s.Ch[k] == '+' ? t + sum : sum - t;
    e = k - 1;
  }
  return true;
}

