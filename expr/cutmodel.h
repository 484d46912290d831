// The points where the rewriting cuts the whole text at 255 characters,
// computed without rewriting all of it. The cut only ever takes the end of
// the text, so a term of the whole text that the cut never reaches is
// rewritten exactly as if there were no cut: its value follows from the
// values the prepared steps found. Only the first term the cut reaches is
// rewritten, with the terms before it standing for their length; the terms
// after it are lost with the cut.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "expr/cutshape.h"
#include "expr/prepared.h"
#include "platform/realmath.h"


// The model of a text of the prepared form's shape (text without blanks;
// lengths: the prepared form's nodes, the whole text last).
CutModel MakeCutModel(const std::string& text, const std::vector<PreparedLength>& lengths);

// What the row form knows of one point.
struct CutPoint {
  const real* Raw;          // each slot's value as a letter is written (SlotValue)
  const int* Lengths;       // and the length of its text without the sign
  const real* Trip;         // and as its text gives it back
  const real* NodeValues;   // each node's value, as its text gives it back
  const int* NodeLengths;   // the length of each node's value's text without its sign
  // Where the steps found no value: for each node whether it has none
  // (its value and length are then not its own); nullptr elsewhere.
  const uint8_t* NodeFailed;
  real X, Y;
};

// The value and error EvalExpression gives at the point. False when the
// point cannot be taken so (the rewriting evaluator then decides).
// noCut: the value the steps found, for a point whose text is never cut
// (where they found one).
bool EvalCutPoint(const CutModel& m, const CutPoint& point, real noCut, real& value, int& err);
