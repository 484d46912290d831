// The wheel and the drag in the main loop: zoom about the pointer, pan by
// dragging the picture; each ends by drawing the board again (the graphs
// y = f(x) and the parametric curves it showed) at the new view.
#pragma once

#include "platform/realmath.h"

// The zoom keys' factor, one wheel notch.
constexpr real WheelZoomFactor = 1.5;
// A press and release closer than this (either way, in pixels) is a click.
constexpr int DragThreshold = 3;

// The full redraw (Redraw) at the view as it stands, then every curve the
// board showed before (plotter/shell/board.h), in order, each with the
// parameter values it was drawn with, and the frame over them. A key that
// stops a parametric curve stops the drawing (it stays unread, for the
// main loop).
void RedrawBoard();
// The view zoomed by `notches` (> 0 in, each by WheelZoomFactor) so that
// the world point under pixel (x, y) stays there; nothing is drawn.
void ZoomViewAbout(int x, int y, int notches);
// The wheel turned by `notches` with the pointer at (x, y): the zoom, then
// the board drawn again.
void WheelZoom(int x, int y, int notches);
// True for a pixel of the coordinate area: below the menu bar and on no
// button.
bool InCoordinateArea(int x, int y);
// The left button went down at (x, y) in the coordinate area: while it is
// held the world point under the press follows the pointer (the wheel
// zooms about the pointer meanwhile), the picture following as often as a
// redraw allows; after the release the view is the one at the release
// point. A press that never moves DragThreshold pixels away changes
// nothing.
void DragView(int x, int y);
