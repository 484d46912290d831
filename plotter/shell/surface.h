// The 3D command: the surface z = f(x, y) of a text over a square region,
// sampled, then turned, tilted, zoomed and shifted with the keyboard.
#pragma once

#include <string>

// Asks for the region's side N, the grid intervals n (capped at 110) and
// the preview stride f, samples the text with a progress bar and runs the
// view loop until Esc. A parametric text (one with ";") returns at once.
// The caller redraws the main screen afterwards.
void Show3D(const std::string& text, int colour);
