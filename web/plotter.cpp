// The plotter on a web page: the page address's options are its command
// line (web/page.js turns ?f=sin(x)&lang=ru into --lang=ru -- sin(x)),
// then the program runs on the page's canvas.
#include "cli/plotterargs.h"
#include "platform/recorder.h"
#include "platform/web/webrun.h"
#include "plotter/shell/mainloop.h"
#include "web/pageoutcome.h"

int main(int argc, char** argv) {
  PlotterCommand command = ParsePlotterArgs(ArgList(argc, argv));
  // A page writes no files.
  if (command.Outcome.Action == CommandOutcome::Run && !command.RenderFile.empty()) {
    command.Outcome.Action = CommandOutcome::Fail;
    command.Outcome.Error = "--render is not available in the browser";
  }
  int code = ReportOutcomeInPage(command.Outcome, "plotter", PlotterUsage());
  // The drawing is recorded, so that the page can save the picture as SVG.
  if (code < 0)
    code = RunInPage(
        [&] {
          StartRecording();
          PlotterMainWith(command.Start);
        },
        command.Window);
  ShowEndInPage(code);
  return code;
}
