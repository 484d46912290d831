// The plotter on a web page: the page address's options are its command
// line (web/page.js turns ?f=sin(x)&lang=ru into --lang=ru -- sin(x)),
// then the program runs on the page's canvas. The session comes from a
// lesson the user opened or the one the browser kept when the address
// holds none, and goes to the page as it changes (web/sessionkeep.h).
#include "cli/pagesession.h"
#include "platform/recorder.h"
#include "platform/web/webrun.h"
#include "web/pageoutcome.h"
#include "web/pageusage.h"
#include "web/sessionkeep.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args = ArgList(argc, argv);
  PlotterCommand command = ParsePlotterPageArgs(args);
  // A page reads and writes no files.
  if (command.Outcome.Action == CommandOutcome::Run && !command.RenderFile.empty()) {
    command.Outcome.Action = CommandOutcome::Fail;
    command.Outcome.Error = "--render is not available in the browser";
  } else if (command.Outcome.Action == CommandOutcome::Run && !command.Lesson.Path.empty()) {
    command.Outcome.Action = CommandOutcome::Fail;
    command.Outcome.Error = "--lesson is not available in the browser";
  }
  if (command.Outcome.Action == CommandOutcome::Run) StartFromPageSession(args, command.Start);
  int code = ReportOutcomeInPage(command.Outcome, "plotter", PlotterPageUsage());
  // The drawing is recorded, so that the page can save the picture as SVG.
  if (code < 0)
    code = RunInPage(
        [&] {
          StartRecording();
          PlotterMainKeepingSession(command.Start);
        },
        command.Window);
  ShowEndInPage(code);
  return code;
}
