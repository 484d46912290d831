// The coordinate grid with its labels, the two axes, and straight lines
// across the whole screen.
#pragma once

#include "platform/realmath.h"

// The smallest power of ten with width / step <= 50 (1 for a width that is
// not a positive finite number).
real GridStep(real width);
// Computes PanStep and draws grid, grid labels, axes, arrow heads, axis
// letters and the dashed centre marks for the current view.
void DrawAxes();
// Draws y = k * x + b from one screen edge to the opposite one.
void DrawStraightLine(real k, real b, int colour);
