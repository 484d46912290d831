// What the prepared form's single-point and row evaluations share: the
// values the letters stand for, and the room the working texts leave at a
// point.
#pragma once

#include <cmath>

#include "expr/prepared.h"
#include "expr/roundtrip.h"

// A value as the rewriting evaluator writes it for a letter: a value that is
// not a number as 0, an infinite one as the limit.
inline real SlotValue(real v) {
  if (std::isnan(v)) return 0;
  if (std::isinf(v)) return v > 0 ? ValueLimit : -ValueLimit;
  return v;
}

// The characters a value's text has beyond the room of a short one.
int ExtraTextLength(real v);

// The parameter letters are still the start ones.
bool StartLetters();

// The room the working texts leave below 255 characters at a point whose
// slots hold raw (the letters' values as SlotValue gives them; only the
// slots the text uses are read), for the calls whose values have long
// texts; below 0 when the texts might pass 255 characters.
int PointRoom(const PreparedExpression& p, const real* raw);
// The same from the lengths of the slots' texts without their signs (only
// the slots the text uses are read).
int RoomFor(const PreparedExpression& p, const int* lengths);

// The closer bound on every working text when each slot's value has a text
// of lengths[s] characters without its sign.
int NodeBound(const PreparedExpression& p, const int* lengths);

// The closer bound at a point whose slots' texts have lengths[s]
// characters without their signs, with the lengths of the values' texts of
// the groups and calls (valueLengths[i] for node i of Lengths, without the
// sign) in place of their rooms: whether it stays within 255 characters.
bool ValuesFit(const PreparedExpression& p, const int* lengths, const int* valueLengths);
// The same, and in nestedFit whether the copies of the groups and calls
// alone (the whole text left out) stay within 255 characters.
bool ValuesFit(const PreparedExpression& p, const int* lengths, const int* valueLengths, bool& nestedFit);

// The length of a value's text without its sign.
int UnsignedTextLength(real v);
// At least that, from the magnitude alone below ShortTextLimit (its
// integer digits, one more where the decimals round up into them, then
// without decimals, the point and 15 decimals).
int TextLengthAtMost(real v);

// Whether the short-text bound holds for a value.
inline bool ShortSlot(real v) { return std::fabs(v) < ShortTextLimit; }

// The slot of a letter that stands for a value read at every point (x, y
// or a parameter letter), or -1.
inline int LetterSlot(char c) {
  if (c == 'x') return SlotX;
  if (c == 'y') return SlotY;
  for (int i = 1; i <= ParamCount; ++i)
    if (c == StartParamLetters[i]) return SlotParam + i;
  return -1;
}
