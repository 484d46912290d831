// The plotter's session kept by the page (web/session.js): the start taken
// from a lesson the user opened or the session the browser kept, and the
// session handed to the page whenever it changes and when the program ends.
#pragma once

#include <string>
#include <vector>

#include "plotter/shell/startchoices.h"

// Chooses the start as ChoosePageStart does, with what the page offers
// (an opened lesson, the kept session); the page shows its notes.
void StartFromPageSession(const std::vector<std::string>& args, PlotterStart& start);

// Runs the plotter's main routine on start, handing the page the session
// as it changes and at the exit (PlotterMainHandingOver).
void PlotterMainKeepingSession(const PlotterStart& start);
