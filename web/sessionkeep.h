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

// Runs the plotter's main routine on start with the session kept: the
// rest task installed first, and at the program's exit (Esc, Function/
// Exit) the session handed over once more when it changed, so a change
// made just before the exit is kept too. The page's screen never fails
// to open, so an exit comes after the start-up has set the session up; a
// run that runs out of memory hands nothing over at its end.
void PlotterMainKeepingSession(const PlotterStart& start);
