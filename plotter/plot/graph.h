// Graphs of y = f(x) with the sign strip, and parametric curves.
#pragma once

#include <string>

#include "platform/realmath.h"

extern int SignColour;  // the sign strip's colour, carried between columns and plots

void ResetGraphs();
// Draws a function-list text in the current view: implicit when it holds
// "y", parametric when it holds ";", otherwise y = f(x).
void PlotFunction(const std::string& text, int colour);
// The curve X(t);Y(t) for t from t0 to t1 in n steps; a key stops it and
// stays unread. Without a colour it takes the current function's colour.
void PlotParametric(const std::string& text, real t0, real t1, int n);
void PlotParametric(const std::string& text, real t0, real t1, int n, int colour);
