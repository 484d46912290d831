// The plotter's entry point and main loop.
#pragma once

#include "plotter/shell/loopstate.h"
#include "plotter/shell/startchoices.h"

// Resets every global of the program to its start state.
void ResetPlotter();
// The start-up: the screen built with the given choices, the mouse shown;
// no graph is drawn yet.
void StartPlotter(const PlotterStart& start);
// Each function of the list in slot order drawn as Space draws it (the
// last one drawn stays current when it was current before); an Esc read by
// a plot ends the drawing.
void DrawEveryFunction();
// What the program holds now, as choices a start-up would take: the texts
// in slot order, the view, the language, the style and the parameters.
PlotterStart CurrentChoices();
// The whole program from its start state: every record reset
// (ResetPlotter), the start-up, then the main loop until Esc.
void PlotterMain();
// The same from the given choices; the texts it brings are drawn in order
// before the main loop, as Create draws each (their dialogs included).
void PlotterMainWith(const PlotterStart& start);
// The same without the reset: the start-up and the main loop on the
// records as they stand (a test that prepares them after ResetPlotter).
void PlotterMainOnState(const PlotterStart& start);
