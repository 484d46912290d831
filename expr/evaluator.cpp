// The text-rewriting evaluator. Every call copies the text, replaces each
// letter by the decimal text of its value, then replaces each function call
// and each parenthesised group by the text of its value, computed by a
// recursive call on the inner text, and finally sums the flat list of signed
// products that remains. Nothing survives between calls.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "expr/expr.h"
#include "expr/numtext.h"
#include "expr/rewriting.h"
#include "expr/vocabulary.h"

static constexpr real PiValue = 3.14159265358979323846;
static constexpr real EValue = 2.71828182845904523536;  // Exp(1)

static bool IsOperator(char c) { return c == '-' || c == '+' || c == '/' || c == '*'; }

// For every character, the functions whose names begin with it, and those
// whose names may have it second (a one-letter name has any second
// character): bit i for FunctionTable[i].
struct NameStarts {
  unsigned First[256] = {};
  unsigned Second[256] = {};
};
static constexpr NameStarts Starts = [] {
  NameStarts t;
  for (int i = 1; i <= FunctionNameCount; ++i) {
    const FunctionEntry& f = FunctionTable[i];
    t.First[static_cast<unsigned char>(f.Name[0])] |= 1u << i;
    if (f.Len == 1) {
      for (unsigned& second : t.Second) second |= 1u << i;
    } else {
      t.Second[static_cast<unsigned char>(f.Name[1])] |= 1u << i;
    }
  }
  return t;
}();
static_assert(FunctionNameCount < 32, "one bit per function");

// True when the name of f stands at position k of s, whose first two
// characters are known to match.
static inline bool NameAt(const WorkText& s, int k, const FunctionEntry& f) {
  if (k + f.Len - 1 > s.Len) return false;
  for (int j = 2; j < f.Len; ++j)
    if (s.Ch[k + j] != f.Name[j]) return false;
  return true;
}

// Bit i is set when the name of FunctionTable[i] occurs in s. Rewriting never
// creates a name, so the set found once for a text stays a superset of the
// names it holds.
static unsigned NamesPresent(const WorkText& s) {
  unsigned mask = 0;
  for (int k = 1; k <= s.Len; ++k) {
    unsigned candidates = Starts.First[static_cast<unsigned char>(s.Ch[k])] & ~mask;
    if (candidates == 0) continue;
    candidates &= Starts.Second[k < s.Len ? static_cast<unsigned char>(s.Ch[k + 1]) : 0];
    while (candidates != 0) {
      const int i = std::countr_zero(candidates);
      candidates &= candidates - 1;
      if (NameAt(s, k, FunctionTable[i])) mask |= 1u << i;
    }
  }
  return mask;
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

static void MakeSignedText(real v, SignedText& t) {
  t.FullLen = RealToText(v, t.Buf);
  t.Positive = t.Buf[0] != '-';
  t.From = IsOperator(t.Buf[0]) ? 1 : 0;
  t.Len = t.FullLen - t.From;
}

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

static void DeleteBlanks(WorkText& s) {
  if (FindChar(s, ' ', 1) == 0) return;
  int n = 0;
  for (int k = 1; k <= s.Len; ++k)
    if (s.Ch[k] != ' ') s.Ch[++n] = s.Ch[k];
  s.Len = n;
}

// Replaces the letter in a text without blanks.
static void SubstituteLetter(WorkText& s, char letter, real v) {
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

void SubstituteValue(WorkText& s, char letter, real v) {
  DeleteBlanks(s);
  SubstituteLetter(s, letter, v);
}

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
};

// SubstituteParameters for a text whose characters are in present.
static void SubstituteParametersPresent(WorkText& s, const CharSet& present) {
  bool any = false;
  for (int i = 1; i <= ParamCount; ++i) any = any || present.Has(ParamLetters[i]);
  if (!any) return;

  // The mask copy: the same text with every function name covered by "|",
  // so that letters inside names are never replaced.
  WorkText m = s;
  const unsigned names = NamesPresent(s);
  // The one-argument names, then the two-argument ones, in table order.
  for (int i = 1; i <= FunctionNameCount; ++i) {
    if ((names & (1u << i)) == 0) continue;
    const FunctionEntry& f = FunctionTable[i];
    int p = 1;
    while ((p = FindText(m, f.Name, f.Len, p)) != 0) {
      for (int j = 0; j < f.Len; ++j) m.Ch[p + j] = '|';
      p += f.Len;
    }
  }

  for (int i = 1; i <= ParamCount; ++i) {
    const char letter = ParamLetters[i];
    if (!present.Has(letter)) continue;
    int p = FindChar(m, letter, 1);
    if (p == 0) continue;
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
}

void SubstituteParameters(WorkText& s) {
  CharSet present;
  for (int k = 1; k <= s.Len; ++k) present.Add(s.Ch[k]);
  SubstituteParametersPresent(s, present);
}

// Evaluates the n characters of s from position from as a text of its own.
// Kept out of line so that the working copy does not weigh on every frame of
// the recursion.
[[gnu::noinline]] static real EvalPart(const WorkText& s, int from, int n, int& err) {
  WorkText part;
  if (n > 0)
    AssignText(part, s.Ch + from, n);
  else
    part.Len = 0;
  return EvalText(part, err);
}

// Replaces the characters from p through last by the text of v, the sign
// going to the front of the term.
static void ReplaceByValue(WorkText& s, int p, int last, real v) {
  if (last > s.Len) last = s.Len;
  DeleteChars(s, p, last - p + 1);
  SignedText t;
  MakeSignedText(v, t);
  InsertChars(s, t.Buf + t.From, t.Len, p);
  NegateTerm(s, p, t.Positive);
}

// Reads the factor that ends just before position pos (positions from 1) and
// moves pos to the operator before it, or to 0.
static real ReadFactorBack(const char* t, int& pos) {
  int k = pos - 2;
  if (k < 0) k = 0;
  while (k > 0 && t[k - 1] != '*' && t[k - 1] != '/') --k;
  real value = TextToReal(t + k, pos - 1 - k);
  pos = k;
  return value;
}

real EvalProduct(const char* t, int n, int& err) {
  if (n <= 0) return 0;
  int pos = n + 1;
  real acc = ReadFactorBack(t, pos);
  while (pos != 0) {
    if (t[pos - 1] == '*') acc = ReadFactorBack(t, pos) * acc;
    if (pos != 0 && t[pos - 1] == '/') {
      if (acc == 0) {
        err = ExprNoValue;
        return 0;
      }
      acc = ReadFactorBack(t, pos) / acc;
    }
  }
  return acc;
}

// Replaces every call of the one-argument functions by its value.
static void EvalOneArgCalls(WorkText& s, unsigned names, int& err) {
  for (int i = 1; i <= OneArgCount; ++i) {
    if ((names & (1u << i)) == 0) continue;
    const FunctionEntry& f = OneArgFunction(i);
    int p = 1;
    while ((p = FindText(s, f.Name, f.Len, p)) != 0) {
      const int q = p + f.Len;
      int argLen = 0;
      int last = s.Len;  // the call ends with the text unless closed sooner
      if (q <= s.Len) {
        int depth = 0;
        int k = q;
        for (; k <= s.Len; ++k) {
          if (s.Ch[k] == '(') ++depth;
          if (s.Ch[k] == ')') --depth;
          if (depth == 0) break;
        }
        if (k <= s.Len) {
          argLen = k - q - 1;  // between the "(" and its ")", else empty
          last = k;
        } else {
          argLen = s.Len - q;  // no closing parenthesis: up to the end
        }
        if (argLen < 0) argLen = 0;
      }
      real a = EvalPart(s, q + 1, argLen, err);
      if (err != ExprOk) return;
      real v = ApplyOneArg(i, a, err);
      if (err != ExprOk) return;
      ReplaceByValue(s, p, last, v);
    }
  }
}

// Replaces every call of the two-argument functions by its value.
static void EvalTwoArgCalls(WorkText& s, unsigned names, int& err) {
  for (int i = 1; i <= TwoArgCount; ++i) {
    if ((names & (1u << (OneArgCount + i))) == 0) continue;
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
      real a = EvalPart(s, aFrom, aLen, err);
      if (err != ExprOk) return;
      real b = EvalPart(s, bFrom, bLen, err);
      if (err != ExprOk) return;
      real v = ApplyTwoArg(i, a, b, err);
      if (err != ExprOk) return;
      ReplaceByValue(s, p, q, v);
    }
  }
}

// Replaces every outermost parenthesised group by its value.
static void EvalGroups(WorkText& s, int& err) {
  int depth = 0;
  int k = 0;
  int start = 0;
  while (k < s.Len) {
    ++k;
    char c = s.Ch[k];
    if (c == '(') {
      ++depth;
      if (depth == 1) start = k + 1;
    }
    if (c == ')') {
      --depth;
      if (depth == 0) {
        real v = EvalPart(s, start, k - start, err);
        if (err != ExprOk) return;
        ReplaceByValue(s, start - 1, k, v);
        // The scan goes on after the first character of the value's text.
        k = start;
      }
    }
  }
}

real EvalText(WorkText& s, int& err) {
  if (s.At(1) != '-' && s.At(1) != '+') InsertChars(s, "+", 1, 1);
  bool hasLetter = false;
  bool hasParen = false;
  for (int k = 1; k <= s.Len; ++k) {
    char c = s.Ch[k];
    if (c >= 'a' && c <= 'z') hasLetter = true;
    if (c == '(' || c == ')') hasParen = true;
  }
  if (hasLetter) {
    const unsigned names = NamesPresent(s);
    EvalOneArgCalls(s, names, err);
    if (err != ExprOk) return 0;
    EvalTwoArgCalls(s, names, err);
    if (err != ExprOk) return 0;
  }
  if (hasParen) {
    EvalGroups(s, err);
    if (err != ExprOk) return 0;
  }
  // The text is now a flat list of signed terms, summed from the right.
  int e = s.Len;
  real sum = 0;
  for (int k = s.Len; k >= 1; --k) {
    char c = s.Ch[k];
    if (c == '+') {
      sum = EvalProduct(s.Ch + k + 1, e - k, err) + sum;
      e = k - 1;
    } else if (c == '-') {
      sum = sum - EvalProduct(s.Ch + k + 1, e - k, err);
      e = k - 1;
    }
    if (err != ExprOk) return 0;
  }
  if (std::isnan(sum)) {
    err = ExprNoValue;
    return 0;
  }
  if (sum > ValueLimit) sum = ValueLimit;
  if (sum < -ValueLimit) sum = -ValueLimit;
  return sum;
}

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
  s.Len = 0;
  for (int k = 0; k < n; ++k) {
    const char c = text[static_cast<size_t>(k)];
    present.Add(c);
    if (c != ' ') s.Ch[++s.Len] = c;
  }
  if (present.Has('x')) SubstituteLetter(s, 'x', x);
  if (present.Has('y')) SubstituteLetter(s, 'y', y);
  SubstituteParametersPresent(s, present);
  if (present.Has('P')) SubstituteLetter(s, 'P', PiValue);
  if (present.Has('E')) SubstituteLetter(s, 'E', EValue);
  real v = EvalText(s, err);
  return err != ExprOk ? 0 : v;
}
