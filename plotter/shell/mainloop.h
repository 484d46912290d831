// The plotter's entry point and main loop.
#pragma once

#include "plotter/shell/loopstate.h"

// Resets every global of the program to its start state.
void ResetPlotter();
// The whole program: start-up, then the main loop until Esc.
void PlotterMain();
