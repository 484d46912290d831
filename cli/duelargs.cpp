// The duel's command line read into the start's answers and the window's options.
#include "cli/duelargs.h"

namespace {

// Turns the duel's arguments into a DuelCommand: the start's answers, the window's options and an
// outcome. ParseDuelArgs splits the arguments by this table, lets the common options answer first,
// refuses operands, then hands the options one by one to ApplyOption. The first error ends the
// work and leaves the other fields partly set, so Outcome has to be looked at before them.
const std::vector<OptionDef> kDuelOptions = {
    {"help", false}, {"version", false}, {"size", true},  {"seed", true},
    {"frame-ms", true}, {"scale", true}, {"fullscreen", false},
};

std::string ApplyOption(const GivenOption& o, DuelCommand& c) {
  std::string error;
  // On true the option is settled, and error, empty or not, is the answer.
  if (ApplyWindowOption(o, c.Window, error)) return error;
  int64_t n = 0;
  if (o.Name == "size") {
    if (!ParseWhole(o.Value, 2, 100, n)) return "--size must be a whole number from 2 to 100, not '" + ShownText(o.Value) + "'";
    c.Start.MapSize = static_cast<int>(n);
  } else if (o.Name == "seed") {
    // n has 64 bits, so the top seed 4294967295 fits and the cast below loses nothing.
    if (!ParseWhole(o.Value, 0, UINT32_MAX, n))
      return "--seed must be a whole number from 0 to 4294967295, not '" + ShownText(o.Value) + "'";
    c.Window.Seed = static_cast<uint32_t>(n);
  } else if (o.Name == "frame-ms") {
    if (!ParseWhole(o.Value, 1, 1000, n))
      return "--frame-ms must be a whole number from 1 to 1000, not '" + ShownText(o.Value) + "'";
    c.Start.FrameMs = static_cast<unsigned>(n);
  }
  return {};
}

}  // namespace

DuelCommand ParseDuelArgs(const std::vector<std::string>& args) {
  DuelCommand c;
  c.Window.Name = "duel";
  const SplitCommandLine split = SplitArgs(args, kDuelOptions);
  // Once this returns true, operands and option values are not looked at.
  if (AnswerCommonOptions(split, c.Outcome)) return c;
  if (!split.Operands.empty()) {
    c.Outcome = FailedCommand("unexpected argument '" + ShownText(split.Operands[0]) + "'", true);
    return c;
  }
  for (const GivenOption& o : split.Options) {
    // Values overwrite: size 10 followed by size 20 in the list leaves MapSize at 20.
    const std::string error = ApplyOption(o, c);
    if (!error.empty()) {
      c.Outcome = FailedCommand(error, true);
      return c;
    }
  }
  return c;
}

std::string DuelUsage() {
  // The ranges repeat those in ApplyOption by hand, so change both together.
  return R"(Usage: duel [OPTION]...
A two-player game for one keyboard: drive, shoot, and be the last one
with energy left. Player 1: W S A D and left Ctrl; player 2: the arrow
keys and right Ctrl; hold Esc to end the game.

  --size N        the map's size in cells (2..100) instead of asking
  --seed N        the same map and pickups on every start (0..4294967295)
  --frame-ms N    the delay of each frame in milliseconds (1..1000,
                  default 400); shorter makes a livelier game
  --scale N       open the window at N times the picture's size (1..8)
  --fullscreen    start in full screen
  -h, --help      show this help and exit
      --version   show the version and exit

In the window, F11 switches full screen on and off, and Print Screen
(or Shift+F12, where the desktop keeps Print Screen for itself) saves
the picture as a PNG file in the pictures folder.
)";
}
