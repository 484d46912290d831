// The duel on a web page: the page address's options are its command line
// (web/page.js turns ?size=20&seed=7 into --size=20 --seed=7), then the
// game runs on the page's canvas.
#include "cli/duelargs.h"
#include "duel/game.h"
#include "platform/web/webrun.h"
#include "web/pageoutcome.h"
#include "web/pageusage.h"

int main(int argc, char** argv) {
  const DuelCommand command = ParseDuelArgs(ArgList(argc, argv));
  int code = ReportOutcomeInPage(command.Outcome, "duel", DuelPageUsage());
  if (code < 0) code = RunInPage([&] { DuelMainWith(command.Start); }, command.Window);
  ShowEndInPage(code);
  return code;
}
