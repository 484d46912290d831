// Graphs of y = f(x) with the sign strip, and parametric curves X(t);Y(t).
// They draw over the current picture and return; the shell asks for their
// ranges and repaints the frame around them.
#pragma once

#include <string>

#include "platform/realmath.h"
#include "plotter/plot/plotresult.h"

// The sign strip's colour is carried from column to column and from one
// plot to the next; this starts it again from Black.
void ResetGraphs();
// The graph of y = f(x) in the colour, one sample per pixel column, with
// the sign strip just above the x-axis. Cannot be stopped.
void PlotGraph(const std::string& text, int colour);
// The curve X(t);Y(t) for t from t0 to t1 in n steps, in the colour. A key
// stops it (PlotStoppedByKey) and stays unread.
PlotResult PlotParametric(const std::string& text, real t0, real t1, int n, int colour);
