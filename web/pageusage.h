// The pages' own help: what ?help shows, the page address's options and
// the page's buttons (the command line's usage speaks of a terminal).
#pragma once

#include <string>

std::string PlotterPageUsage();
std::string DuelPageUsage();
