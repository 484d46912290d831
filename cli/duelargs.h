// The duel's command line: answers to the start's questions and the
// options of the window.
#pragma once

#include <string>
#include <vector>

#include "cli/options.h"
#include "duel/game.h"
#include "platform/program.h"

struct DuelCommand {
  CommandOutcome Outcome;
  DuelStart Start;
  WindowOptions Window;  // the seed travels here: it is what Randomize takes
};

DuelCommand ParseDuelArgs(const std::vector<std::string>& args);

// The text --help prints.
std::string DuelUsage();
