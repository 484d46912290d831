// The parallel projection of the 3D view (turn about the vertical axis,
// then tilt) and the colours of the height levels.
#pragma once

#include "platform/realmath.h"

// The screen pixel of a world point, with the record's angles, zoom and
// shift; held within SurfacePixelLimit of the screen centre.
int ProjectX(real x, real y, real z);
int ProjectY(real x, real y, real z);

// Levels 1..9: dark grey, light grey, blue, light blue, green, light
// green, yellow, white, white. A level outside 1..9 is taken as the
// nearest of them.
int LevelColour(int level);
// The colour of a height in hundredths: level
// trunc((h - MinHeight) * 8 / (MaxHeight - MinHeight)) + 1.
int HeightColour(int h);
