// What a start-up may be told besides its fixed defaults: expressions for
// the function list, the language, the colour style, the view and the
// parameters' values. The defaults are the program's own start state.
#pragma once

#include <string>
#include <vector>

#include "expr/expr.h"
#include "platform/realmath.h"

struct PlotterStart {
  // Checked, blank-free texts, at most 20; they take slots 1, 2, ... and
  // the last one is current.
  std::vector<std::string> Functions;
  int Language = 1;  // 1 English, 2 Russian, 3 Russian in Latin letters
  int Style = 1;     // 1..3
  bool ViewGiven = false;
  real CentreX = 0;
  real CentreY = 0;
  real Scale = 0.03;
  // The parameters' values, 1..10 in the order of ParamLetters; without
  // them the values stay as they are.
  bool ParametersGiven = false;
  real Parameters[ParamCount + 1] = {};
};
