// What a page does with its parsed command line when the program is not
// to run: the help, the version or the one-line message of a bad option,
// into the program's standard output, which the page shows.
#pragma once

#include <string>

#include "cli/options.h"

// As ReportOutcome, but a fault gives its one line alone (the usage
// speaks of a command line; the start page lists the page's options).
// Returns the exit code, or -1 when the program is to run.
int ReportOutcomeInPage(const CommandOutcome& outcome, const char* program, const std::string& usage);
