// Soak: long sessions of both programs, run headless, with the resident
// memory read before and after, so that a leak shows as growth.
//
// The plotter session chooses thousands of commands through the real menu
// bar (every item of every menu, creating, plotting, zooming, moving,
// copying, editing and deleting functions, switching languages and
// styles) and answers every box they open. The duel session plays 100,000
// frames of both players driving, turning and firing on 20 x 20 maps.
//
// Each session runs once after a shorter warm-up session of its own kind,
// so that the figures compare like with like: rss_before_kb after the
// warm-up, rss_after_kb after the long session, rss_growth_kb the
// difference; heap_growth_kb is the same for the bytes allocated and not
// freed (the allocator may keep freed pages resident, the heap figure does
// not count them).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "duel/game.h"
#include "duel/state.h"
#include "duel/game.h"
#include "duel/state.h"
#include "fuzz/duel_script.h"
#include "fuzz/plotter_layout.h"
#include "platform/headless/headless.h"
#include "plotter/shell/funclist.h"

namespace {

// Bytes the program has allocated and not freed.
double HeapInUseKb() { return static_cast<double>(mallinfo2().uordblks) / 1024.0; }

// The headless backend keeps a run's step times and tones until the next
// run starts; an empty run lets them go before memory is read.
void ReleaseBackend() { RunHeadless(Script{}, [] {}); }

long ResidentKb() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return -1;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = -1;
  std::fclose(f);
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// ---- the plotter ----

void Answer(Script& s, const std::string& text) {
  for (int i = 0; i < 40; i++) s.Byte(8);
  s.Type(text).Enter().Wait(static_cast<unsigned>(text.size()) + 60);
}

// Answers whatever boxes a command opened: confirms the shown values,
// closes a message box. In the main loop these keys redraw the screen.
void Confirm(Script& s) { s.Enter().Wait(40).Enter().Wait(40).Enter().Wait(60); }

// One round of commands through the menus, leaving the function list as
// it found it. Returns the number of commands.
int PlotterRound(Script& s, const PlotterLayout& layout, int round) {
  static const char* const functions[] = {"sin(x)", "x*x-2", "1/x", "cos(t);sin(t)", "ln(x)*a", "abs(x)-1"};
  const MenuLayout& english = layout.menus[1];
  int commands = 0;
  auto choose = [&](int menu, int item) {
    if (menu > english.count || item > english.items[menu]) return;
    AddMenuChoice(s, english, menu, item);
    commands++;
  };
  auto key = [&](unsigned char k) {
    s.Byte(k).Wait(60);
    commands++;
  };
  auto extended = [&](unsigned char scan) {
    s.Extended(scan).Wait(60);
    commands++;
  };
  choose(1, 1);  // create
  Answer(s, functions[round % 6]);
  Confirm(s);
  choose(1, 1);
  Answer(s, functions[(round + 1) % 6]);
  Confirm(s);
  key(' ');
  Confirm(s);
  choose(2, 1);  // show the current one
  Confirm(s);
  choose(2, 3);  // zoom
  Answer(s, "2");
  Answer(s, "0.5");
  choose(2, 4);  // move to
  Answer(s, "1");
  Answer(s, "-1");
  key('+');
  key('-');
  extended(kScanLeft);
  extended(kScanUp);
  extended(kScanHome);
  extended(kScanPgUp);
  extended(kScanPgDn);
  // Every item of the integral, research and parameter menus.
  for (int menu = 3; menu <= 5; menu++)
    for (int item = 1; item <= english.items[menu]; item++) {
      choose(menu, item);
      Confirm(s);
    }
  choose(1, 2);  // edit: append to the current text
  s.Type("+1").Enter().Wait(60);
  Confirm(s);
  choose(1, 4);  // copy
  choose(1, 3);  // delete the copy and the two created
  choose(1, 3);
  extended(kScanDel);
  // Language round trip and the next style.
  for (int i = 0; i < 3; i++) choose(6, 1);
  choose(6, 2);
  choose(2, 2);  // redraw
  return commands;
}

void BM_SoakPlotter(benchmark::State& state) {
  const PlotterLayout layout = ReadPlotterLayout();
  auto session = [&](int rounds, int& commands) {
    Script s;
    s.Wait(5);
    commands = 0;
    for (int r = 0; r < rounds; r++) commands += PlotterRound(s, layout, r);
    s.Wait(100).Esc();
    return s;
  };
  HeadlessOptions options;
  options.TimeLimitMs = 1000ull * 3600 * 1000;
  int warmCommands = 0, commands = 0;
  long before = 0, after = 0;
  double heapBefore = 0, heapAfter = 0;
  RunResult r;
  for (auto _ : state) {
    // The scripts are made first: only the program's memory is compared.
    const Script warm = session(5, warmCommands);
    const Script soak = session(static_cast<int>(state.range(0)), commands);
    RunWholePlotter(warm, options);
    ReleaseBackend();
    before = ResidentKb();
    heapBefore = HeapInUseKb();
    r = RunWholePlotter(soak, options);
    state.counters["functions_left"] = FunctionCount;
    ReleaseBackend();
    after = ResidentKb();
    heapAfter = HeapInUseKb();
  }
  state.counters["commands"] = commands;
  state.counters["exit_code"] = r.End == RunEnd::Exit ? r.Code : -1;
  state.counters["heap_growth_kb"] = heapAfter - heapBefore;
  state.counters["rss_before_kb"] = static_cast<double>(before);
  state.counters["rss_after_kb"] = static_cast<double>(after);
  state.counters["rss_growth_kb"] = static_cast<double>(after - before);
}
BENCHMARK(BM_SoakPlotter)->Arg(100)->Arg(400)->Iterations(1)->Unit(benchmark::kSecond);

// ---- the duel ----

// Held-key patterns over `frames` frames: both players drive, turn both
// ways, back up and now and then fire.
Script DuelSession(int frames) {
  static const unsigned patterns[] = {
      DuelW | DuelD | DuelUp | DuelLeft,  DuelW | DuelUp,          DuelS | DuelA | DuelDown | DuelRight,
      DuelW | DuelFire1 | DuelUp | DuelFire2, DuelD | DuelRight,   DuelW | DuelA | DuelUp | DuelRight,
      0,                                  DuelFire1 | DuelFire2,   DuelS | DuelDown};
  DuelInput in(20);
  int done = 0;
  for (int i = 0; done < frames; i++) {
    const int n = std::min(frames - done, 8 + i % 17);
    in.Hold(patterns[i % 9], n);
    done += n;
  }
  in.Esc();
  FuzzReader reader{reinterpret_cast<const uint8_t*>(in.bytes.data()), in.bytes.size()};
  // A little room past the frames, so that the final Esc is read too.
  return BuildDuelScript(reader, frames + 100, 1 << 30);
}

void BM_SoakDuel(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  HeadlessOptions options;
  options.TimeLimitMs = 1000ull * 3600 * 1000;
  // Games of up to this many frames, one after another, until the frames
  // add up: a fight may end a game early with a winner. The game's frame
  // counter (which wraps at 10,000) then tells how many it played.
  constexpr int GameFrames = 5000;
  const Script warm = DuelSession(1000);
  const Script game = DuelSession(GameFrames);
  long before = 0, after = 0;
  double heapBefore = 0, heapAfter = 0;
  int played = 0, games = 0, won = 0;
  size_t tones = 0;
  for (auto _ : state) {
    RunHeadless(warm, DuelMain, options);
    ReleaseBackend();
    before = ResidentKb();
    heapBefore = HeapInUseKb();
    while (played < frames) {
      const RunResult r = RunHeadless(game, DuelMain, options);
      played += FrameCounter;
      games++;
      won += r.End != RunEnd::Exit || r.Code != 0;
      tones += HeadlessTones().size();
    }
    ReleaseBackend();
    after = ResidentKb();
    heapAfter = HeapInUseKb();
  }
  state.counters["frames"] = played;
  state.counters["games"] = games;
  state.counters["games_ended_by_a_win"] = won;
  state.counters["tones"] = static_cast<double>(tones);
  state.counters["heap_growth_kb"] = heapAfter - heapBefore;
  state.counters["rss_before_kb"] = static_cast<double>(before);
  state.counters["rss_after_kb"] = static_cast<double>(after);
  state.counters["rss_growth_kb"] = static_cast<double>(after - before);
}
BENCHMARK(BM_SoakDuel)->Arg(20000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
