// The duel's executable: its command line, then the window backend.
#include "cli/duelargs.h"
#include "duel/game.h"
#include "platform/sdl/sdlrun.h"

int main(int argc, char** argv) {
  const DuelCommand command = ParseDuelArgs(ArgList(argc, argv));
  const int code = ReportOutcome(command.Outcome, "duel", DuelUsage());
  if (code >= 0) return code;
  return RunWindowed([&] { DuelMainWith(command.Start); }, command.Window);
}
