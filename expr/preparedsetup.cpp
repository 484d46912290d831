// The set-up the prepared form's evaluations share: the parameter letters,
// the values of the letters, the length bound at a point.
#include "expr/preparedsetup.h"

#include <bit>
#include <cstring>

#include "expr/expr.h"
#include "expr/numtext.h"
#include "expr/worktext.h"

namespace {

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

}  // namespace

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
  int bound = p.LengthBase;
  for (unsigned used = p.Slots; used != 0; used &= used - 1) {
    const int s = std::countr_zero(used);
    // A value's sign stands where its term's sign goes.
    lengths[s] = NumberTextLength(raw[s]) - (raw[s] < 0 ? 1 : 0);
    bound += p.SlotUses[s] * lengths[s];
  }
  if (bound > MaxTextLen) bound = NodeBound(p, lengths);
  return MaxTextLen - bound;
}
