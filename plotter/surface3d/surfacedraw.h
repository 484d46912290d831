// Drawing of the 3D view: the three axes, the point preview and the full
// wireframe picture. They draw over the current screen and do not clear it.
#pragma once

#include "plotter/plot/plotresult.h"

// Lines (x1,y1)-(x2,y2), (x3,y3)-(x2,y2), (x3,y3)-(x4,y4), (x1,y1)-(x4,y4)
// in the current colour.
void DrawQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
// Lines from the origin to (N/2, 0, 0), (0, N/2, 0), (0, 0, N/2) in the
// grid colour, and the letters X, Y, Z at their ends in the axis colour
// (plot/colours.h).
void DrawAxes3D();
// Every f-th grid point, indices 0, f, ..., ((n - 1) div f) * f each way,
// as one pixel in the surface colour (a point without a value at height
// 320), then the axes.
void DrawPreview();
// The axes, then every grid cell whose four corners have values as a
// quadrilateral, coloured by the height of its first corner or in the
// surface colour; then the eight-bar legend. The keyboard is polled once
// per cell: a blank stops the picture at once, without the legend
// (PlotStoppedByKey); the other keys are read and drawing goes on. The
// last key read is reported (KeyRead, Key). The picture stays until the
// caller's key wait.
PlotResult DrawSurface(bool coloured);
