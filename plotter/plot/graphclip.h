// Straight segments between world points, safe for points far off the screen.
#pragma once

#include "platform/realmath.h"

// Draws the segment from (x1, y1) to (x2, y2) in the current colour, each
// end at (ScreenColumn(x), ScreenRow(y)). A segment whose pixel offsets do
// not fit a 32-bit integer is first cut to a box well beyond the screen, so
// that its visible part keeps its true direction.
void DrawWorldSegment(real x1, real y1, real x2, real y2);
