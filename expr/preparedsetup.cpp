// The set-up the prepared form's evaluations share: the parameter letters,
// the values of the letters, the length bound at a point.
#include "expr/preparedsetup.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "expr/expr.h"
#include "expr/numtext.h"
#include "expr/worktext.h"

namespace {

// The closer bound; a node's value has valueLengths[i] characters where
// given, else its room.
// nested: also the largest copy of the groups and calls alone, the whole
// text's left out.
int Bound(const PreparedExpression& p, const int* lengths, const int* valueLengths, int* nested = nullptr) {
  // For each node on the stack: its text's bound, and the larger of that
  // and its value's text.
  struct Node {
    int Text;
    int Most;
    int Order;
  };
  Node stack[MaxTextLen + 2];
  int top = 0;
  int most = 0;  // the largest copy so far
  for (size_t i = 0; i < p.Lengths.size(); ++i) {
    const PreparedLength& l = p.Lengths[i];
    int own = l.Base;
    for (unsigned used = p.Slots; used != 0; used &= used - 1) {
      const int s = std::countr_zero(used);
      own += l.Uses[s] * lengths[s];
    }
    int text = own;
    int copy = own;
    for (int c = 0; c < l.Children; ++c) {
      const Node& child = stack[--top];
      text += child.Order < l.Order ? child.Most : child.Text;
      copy += child.Most;
    }
    if (nested != nullptr && i + 1 == p.Lengths.size()) *nested = most;
    most = std::max(most, copy);
    const int value = valueLengths != nullptr ? valueLengths[i] : l.Room;
    stack[top++] = {text, std::max(text, value), l.Order};
  }
  return most;
}

}  // namespace

int NodeBound(const PreparedExpression& p, const int* lengths) { return Bound(p, lengths, nullptr); }

int UnsignedTextLength(real v) { return NumberTextLength(v) - (v < 0 ? 1 : 0); }

int TextLengthAtMost(real v) {
  const real a = std::fabs(v);
  if (!(a < ShortTextLimit)) return UnsignedTextLength(v);
  int digits = 1;
  while (digits < 10 && a >= ExactPow10[digits]) ++digits;
  return digits + 16;
}

bool ValuesFit(const PreparedExpression& p, const int* lengths, const int* valueLengths) {
  return Bound(p, lengths, valueLengths) <= MaxTextLen;
}

bool ValuesFit(const PreparedExpression& p, const int* lengths, const int* valueLengths, bool& nestedFit) {
  int nested = 0;
  const bool fit = Bound(p, lengths, valueLengths, &nested) <= MaxTextLen;
  nestedFit = nested <= MaxTextLen;
  return fit;
}

int ExtraTextLength(real v) {
  const int n = NumberTextLength(v) - (v < 0 ? 1 : 0);
  return n > ShortTextRoom - 1 ? n - (ShortTextRoom - 1) : 0;
}

// Two overlapping 8-byte words each (the WebAssembly build's memcmp is a
// byte loop in a library call, and this is asked at every evaluation).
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

int PointRoom(const PreparedExpression& p, const real* raw) {
  bool shortTexts = true;
  for (unsigned used = p.Slots; used != 0; used &= used - 1) shortTexts = shortTexts && ShortSlot(raw[std::countr_zero(used)]);
  if (p.ShortTextsFit && shortTexts) return MaxTextLen - p.ShortTextsBound;
  int lengths[SlotCount];
  for (unsigned used = p.Slots; used != 0; used &= used - 1) {
    const int s = std::countr_zero(used);
    // A value's sign stands where its term's sign goes.
    lengths[s] = UnsignedTextLength(raw[s]);
  }
  return RoomFor(p, lengths);
}

int RoomFor(const PreparedExpression& p, const int* lengths) {
  int bound = p.LengthBase;
  for (unsigned used = p.Slots; used != 0; used &= used - 1) {
    const int s = std::countr_zero(used);
    bound += p.SlotUses[s] * lengths[s];
  }
  if (bound > MaxTextLen) bound = NodeBound(p, lengths);
  return MaxTextLen - bound;
}
