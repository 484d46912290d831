// The plotter on a web page: the page address's options are its command
// line (web/page.js turns ?f=sin(x)&lang=ru into --lang=ru -- sin(x)),
// then the program runs on the page's canvas.
#include "cli/plotterargs.h"
#include "platform/web/webrun.h"
#include "plotter/shell/mainloop.h"
#include "web/pageoutcome.h"
#include "web/pageusage.h"

int main(int argc, char** argv) {
  PlotterCommand command = ParsePlotterArgs(ArgList(argc, argv));
  // A page reads and writes no files.
  if (command.Outcome.Action == CommandOutcome::Run && !command.RenderFile.empty()) {
    command.Outcome.Action = CommandOutcome::Fail;
    command.Outcome.Error = "--render is not available in the browser";
  } else if (command.Outcome.Action == CommandOutcome::Run && !command.Lesson.Path.empty()) {
    command.Outcome.Action = CommandOutcome::Fail;
    command.Outcome.Error = "--lesson is not available in the browser";
  }
  int code = ReportOutcomeInPage(command.Outcome, "plotter", PlotterPageUsage());
  if (code < 0) code = RunInPage([&] { PlotterMainWith(command.Start); }, command.Window);
  ShowEndInPage(code);
  return code;
}
