// Runs the whole duel game headless on a script made from the fuzzer's
// bytes (duel_script.h) and checks what the run leaves: the game ended the
// way it documents (0 after Esc or a closed window, 1 with " Bue." after a
// finished game) or waits for more input, the virtual clock stayed below a
// limit no session needs, the game's tables are in range, and the
// platform's invariants hold.
#include <cstdio>
#include <cstdlib>

#include "duel/game.h"
#include "duel/state.h"
#include "duel/game.h"
#include "duel/state.h"
#include "fuzz/duel_script.h"

namespace {

// Frames per input: long enough for shots to fly, hit and explode; longer
// sessions are the soak benchmark's.
constexpr int MaxFrames = 300;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in{data, size};
  const Script script = BuildDuelScript(in, MaxFrames);
  const unsigned long long end = ScriptEndMs(script);
  HeadlessOptions options;
  options.IdleLimitMs = 1000;
  // A frame takes 400 ms and sounds add a little; a played-out game's
  // message waits 1.5 s.
  options.TimeLimitMs = end + 10ull * 60 * 1000;
  const RunResult r = RunHeadless(script, DuelMain, options);
  if (std::getenv("FUZZ_VERBOSE"))
    std::fprintf(stderr, "end %d code %d clock %llu energy %d %d output '%s'\n", static_cast<int>(r.End), r.Code,
                 static_cast<unsigned long long>(r.ClockMs), Players[1].Energy, Players[2].Energy, r.Output.c_str());
  CheckRunEnd(r, end);
  if (r.End == RunEnd::Exit) {
    FuzzRequire(r.Code == 0 || r.Code == 1, "the duel ended with an exit code other than 0 or 1");
    FuzzRequire(r.Output == (r.Code == 1 ? " Bue." : ""), "the duel wrote an unexpected text");
  }
  FuzzRequire(ShotCount >= 0 && ShotCount <= MaxShots, "the shot count is out of range");
  FuzzRequire(ExplosionCount >= 0 && ExplosionCount <= MaxExplosions, "the explosion count is out of range");
  FuzzRequire(MapSize == 0 || (MapSize >= 2 && MapSize <= MaxMapSize), "the map size is out of range");
  CheckPlatformInvariants(-1);
  return 0;
}
