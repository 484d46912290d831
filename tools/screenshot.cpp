// Pictures of the programs for the user guide: runs plotter or duel on
// the headless backend with the program's own command line and a script
// of input, and saves the screen as the window shows it once the script
// is used up (or the program ends).
//
//   screenshot OUT.png plotter|duel [ARGUMENT | @STEP]...
//
// Arguments are the program's options (and the plotter's expressions).
// Steps, in order:
//   @type:TEXT   typed text          @enter, @esc     Enter, Esc
//   @ext:SCAN    an extended key (0 then the scan code, in hexadecimal)
//   @move:X,Y    the mouse moves     @click:X,Y       a left click there
//   @down:CODE   a held key goes down, @up:CODE it goes up (key codes of
//                the duel's key table: 17 W, 200 Up, 29 left Ctrl, ...)
//   @hold:CODE,MS  down, a wait, up  @wait:MS         a pause
//   @size:W,H    not a step: the picture as a screen of W x H pixels shows
//                it (the largest of its shape that fits, as the window and
//                the page make it), not at its own size
//   @wheel:N     the wheel turned N notches (> 0 up) where the mouse is
//   @press:X,Y   the left button goes down there, @release:X,Y up (a drag
//                is a press, moves and a release)
//   @touch:F,X,Y finger F comes down there, @touchmove:F,X,Y it moves,
//                @untouch:F,X,Y it is lifted there
//   @plug:P      gamepad P is plugged in, @unplug:P out; @pad:P,B,DOWN its
//                button B (platform/input.h's PadButtons) goes down (1) or
//                up (0), @axis:P,A,V its axis A (PadAxes) stands at V
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/duelargs.h"
#include "cli/plotterargs.h"
#include "duel/game.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/pngfile.h"
#include "platform/shown.h"
#include "platform/view.h"
#include "plotter/shell/mainloop.h"

namespace {

bool Numbers(const std::string& text, int count, int* out) {
  size_t from = 0;
  for (int i = 0; i < count; i++) {
    const size_t comma = text.find(',', from);
    if ((i < count - 1) != (comma != std::string::npos)) return false;
    char* end = nullptr;
    const std::string part = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    out[i] = static_cast<int>(std::strtol(part.c_str(), &end, 0));
    if (part.empty() || *end != 0) return false;
    from = comma + 1;
  }
  return true;
}

bool AddStep(Script& s, const std::string& step) {
  const size_t colon = step.find(':');
  const std::string kind = step.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
  const std::string arg = colon == std::string::npos ? std::string() : step.substr(colon + 1);
  int n[3] = {0, 0, 0};
  if (kind == "type") s.Type(arg);
  else if (kind == "enter") s.Enter();
  else if (kind == "esc") s.Esc();
  else if (kind == "ext" && Numbers("0x" + arg, 1, n)) s.Extended(static_cast<unsigned char>(n[0]));
  else if (kind == "move" && Numbers(arg, 2, n)) s.MouseMove(n[0], n[1]);
  else if (kind == "click" && Numbers(arg, 2, n)) s.Click(n[0], n[1]);
  else if (kind == "down" && Numbers(arg, 1, n)) s.KeyDown(n[0]);
  else if (kind == "up" && Numbers(arg, 1, n)) s.KeyUp(n[0]);
  else if (kind == "hold" && Numbers(arg, 2, n)) s.Hold(n[0], static_cast<unsigned>(n[1]));
  else if (kind == "wait" && Numbers(arg, 1, n)) s.Wait(static_cast<unsigned>(n[0]));
  else if (kind == "wheel" && Numbers(arg, 1, n)) s.Wheel(n[0]);
  else if (kind == "press" && Numbers(arg, 2, n)) s.MouseMove(n[0], n[1]).MouseDown(0);
  else if (kind == "release" && Numbers(arg, 2, n)) s.MouseMove(n[0], n[1]).MouseUp(0);
  else if (kind == "touch" && Numbers(arg, 3, n)) s.TouchDown(n[0], n[1], n[2]);
  else if (kind == "touchmove" && Numbers(arg, 3, n)) s.TouchMove(n[0], n[1], n[2]);
  else if (kind == "untouch" && Numbers(arg, 3, n)) s.TouchUp(n[0], n[1], n[2]);
  else if (kind == "plug" && Numbers(arg, 1, n)) s.PadPlug(n[0]);
  else if (kind == "unplug" && Numbers(arg, 1, n)) s.PadUnplug(n[0]);
  else if (kind == "pad" && Numbers(arg, 3, n)) s.PadButton(n[0], n[1], n[2] != 0);
  else if (kind == "axis" && Numbers(arg, 3, n)) s.PadAxis(n[0], n[1], n[2]);
  else return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: screenshot OUT.png plotter|duel [ARGUMENT | @STEP]...\n");
    return 2;
  }
  const std::string out = argv[1], program = argv[2];
  std::vector<std::string> args;
  Script script;
  int size[2] = {0, 0};
  for (int i = 3; i < argc; i++) {
    const std::string a = argv[i];
    if (a.rfind("@size:", 0) == 0) {
      if (!Numbers(a.substr(6), 2, size) || size[0] <= 0 || size[1] <= 0 || size[0] > 16384 ||
          size[1] > 16384) {
        std::fprintf(stderr, "screenshot: bad size '%s'\n", a.c_str());
        return 2;
      }
    } else if (a.size() > 1 && a[0] == '@') {
      if (!AddStep(script, a)) {
        std::fprintf(stderr, "screenshot: bad step '%s'\n", a.c_str());
        return 2;
      }
    } else {
      args.push_back(a);
    }
  }
  HeadlessOptions options;
  options.TimeLimitMs = 24ull * 3600 * 1000;
  static PlotterCommand plotter;
  static DuelCommand duel;
  RunResult r;
  if (program == "plotter") {
    plotter = ParsePlotterArgs(args);
    if (const int code = ReportOutcome(plotter.Outcome, "plotter", PlotterUsage()); code >= 0) return code;
    r = RunHeadless(script, [] { PlotterMainWith(plotter.Start); }, options);
  } else if (program == "duel") {
    duel = ParseDuelArgs(args);
    if (const int code = ReportOutcome(duel.Outcome, "duel", DuelUsage()); code >= 0) return code;
    if (duel.Window.Seed) options.Seed = *duel.Window.Seed;
    r = RunHeadless(script, [] { DuelMainWith(duel.Start); }, options);
  } else {
    std::fprintf(stderr, "screenshot: no program '%s'\n", program.c_str());
    return 2;
  }
  if (r.End == RunEnd::TimeLimit) std::fprintf(stderr, "screenshot: the run did not end\n");
  const int w = HeadlessWidth(), h = HeadlessHeight();
  std::vector<uint8_t> page(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) page[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(HeadlessVisualPixel(x, y));
  std::vector<uint32_t> shown = ShownPicture(page.data(), w, h);
  int shownW = w, shownH = ShownHeight(w, h);
  if (size[0] > 0 && !shown.empty()) {
    PictureRect picture = FitPicture(size[0], size[1], shownW, shownH);
    picture.X = picture.Y = 0;
    ShownTracker tracker;
    TrackScreen(tracker, w, h);
    ShownFrame frame;
    frame.Valid = frame.Screen = true;
    frame.Page = page.data();
    shown.assign(static_cast<size_t>(picture.W) * static_cast<size_t>(picture.H), 0);
    PresentShown(tracker, frame, picture, true, nullptr, shown.data(), picture.W);
    for (uint32_t& p : shown) p &= 0xFFFFFF;
    shownW = picture.W;
    shownH = picture.H;
  }
  if (shown.empty() || !WritePngFile(out, shown.data(), shownW, shownH)) {
    std::fprintf(stderr, "screenshot: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
