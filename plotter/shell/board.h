// What the picture shows of the function list: the graphs y = f(x) and
// the parametric curves drawn since the last full redraw, so that a zoom
// by the wheel or a drag can draw them again at the new view.
#pragma once

#include <string>
#include <vector>

#include "expr/expr.h"
#include "platform/realmath.h"

struct ShownCurve {
  std::string Text;
  int Colour = 0;
  real Parameters[ParamCount + 1] = {};  // the values it was drawn with
  bool Parametric = false;
  real T0 = 0, T1 = 0;  // a parametric curve's range and steps
  int Steps = 0;
};

// At most this many curves are kept (a family of curves grows with each
// parameter change); beyond it the oldest are forgotten.
constexpr size_t MaxShownCurves = 64;

struct BoardRecord {
  std::vector<ShownCurve> Curves;  // in the order they were drawn
};
extern BoardRecord Board;

// Board = BoardRecord{}.
void ResetBoard();
// The picture was cleared: it shows no curve.
void ForgetShownCurves();
// A graph y = f(x), or a parametric curve, was drawn to its end.
void NoteGraphShown(const std::string& text, int colour);
void NoteParametricShown(const std::string& text, int colour, real t0, real t1, int steps);
