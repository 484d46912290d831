// Drawing a function-list text as the user asks for it: the ranges are
// asked here, the picture is drawn by plot/, and the frame is repainted.
#pragma once

#include <string>

// Draws a text in the current view over the picture: implicit when it
// holds "y" (asks relax, Lx and Ly), parametric when it holds ";" (asks t0,
// t1 and the number of steps), otherwise y = f(x) (asks nothing). The
// implicit and parametric plots repaint the frame when they run to the
// end; the keys the implicit plot reads land in LastKey.
void PlotFunction(const std::string& text, int colour);
