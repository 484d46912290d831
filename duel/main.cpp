#include "cli/duelargs.h"
#include "duel/game.h"
#include "platform/run.h"

namespace {

DuelCommand Command;

void RunChosenStart() { DuelMainWith(Command.Start); }

}  // namespace

int main(int argc, char** argv) {
  Command = ParseDuelArgs(ArgList(argc, argv));
  const int code = ReportOutcome(Command.Outcome, "duel", DuelUsage());
  if (code >= 0) return code;
  return RunWindowed(RunChosenStart, Command.Window);
}
