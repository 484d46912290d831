// Runs the whole plotter headless on a script made from the fuzzer's bytes
// (plotter_script.h) and checks what the run leaves: the program ended the
// way it documents (exit code 1) or waits for more input, the virtual clock
// stayed below a limit no session needs, the function list is sound, and
// the platform's invariants hold (fuzzinput.h).
#include <cstdio>
#include <cstdlib>

#include "fuzz/plotter_layout.h"
#include "plotter/shell/funclist.h"

namespace {

PlotterLayout Layout;

void CheckFunctionList() {
  int used = 0;
  for (int i = 1; i <= 20; i++) {
    if (!FunctionTexts[i].empty()) used++;
    FuzzRequire(FunctionTexts[i].size() <= 255, "a function text is longer than 255 characters");
  }
  FuzzRequire(FunctionTexts[0] == "---", "slot 0 lost its placeholder");
  FuzzRequire(used == FunctionCount, "the function count does not match the used slots");
  FuzzRequire(CurrentFunction >= 0 && CurrentFunction <= 20, "the current function is out of range");
  FuzzRequire((CurrentFunction == 0) == (FunctionCount == 0),
              "the current function is 0 exactly when the list is empty");
  FuzzRequire(CurrentFunction == 0 || !FunctionTexts[CurrentFunction].empty(),
              "the current function is an empty slot");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Layout = ReadPlotterLayout();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in{data, size};
  PlotterStart start;
  const Script script = BuildPlotterScript(in, Layout, start);
  const unsigned long long end = ScriptEndMs(script);
  HeadlessOptions options;
  // Plotting polls the keyboard once a column or pixel, and every poll
  // moves the virtual clock on: a full-screen implicit plot takes about
  // five virtual minutes, and keys typed ahead can start a few after the
  // script has ended. An hour past its end no session is still working.
  options.TimeLimitMs = end + 60ull * 60 * 1000;
  options.IdleLimitMs = 1000;
  const RunResult r = RunWholePlotter(script, options, start);
  if (std::getenv("FUZZ_VERBOSE")) {
    std::fprintf(stderr, "end %d code %d clock %llu functions %d steps %zu\n", static_cast<int>(r.End), r.Code,
                 static_cast<unsigned long long>(r.ClockMs), FunctionCount, script.steps.size());
    if (const char* png = std::getenv("FUZZ_PNG")) HeadlessSavePng(png);
  }
  CheckRunEnd(r, end);
  CheckPlatformInvariants(0);
  if (r.End != RunEnd::Exit) return 0;
  FuzzRequire(r.Code == 1, "the plotter ended with an exit code other than 1");
  // Without a closed window the program can only have ended from its main
  // loop (Esc or Function/Exit), where the list is complete and the cursor
  // shown. A window closed during an edit ends the program with the slot
  // half-edited, which is fine.
  bool closed = false;
  for (const ScriptStep& step : script.steps) closed = closed || step.Kind == ScriptStep::Close;
  if (!closed) {
    CheckFunctionList();
    FuzzRequire(HeadlessMouseShowCount() == 0, "the plotter ended with the cursor's show counter changed");
  }
  return 0;
}
