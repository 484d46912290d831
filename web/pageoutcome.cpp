// What a page shows when its command line says the program is not to run.
#include "web/pageoutcome.h"

int ReportOutcomeInPage(const CommandOutcome& outcome, const char* program, const std::string& usage) {
  CommandOutcome shown = outcome;
  shown.ShowUsage = false;
  return ReportOutcome(shown, program, usage);
}
