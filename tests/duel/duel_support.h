// Helpers for the game's tests: hand-built maps played through the real
// frame loop on the headless backend, with the state of every frame kept.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "duel/endings.h"
#include "duel/game.h"
#include "duel/keymonitor.h"
#include "duel/kit.h"
#include "duel/map.h"
#include "duel/players.h"
#include "duel/scene.h"
#include "duel/shots.h"
#include "duel/sprites.h"
#include "duel/state.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "tests/support/screen.h"

// A fresh game in graphics mode on an N x N map that is all floor inside
// a border of code 1 walls, variants 1, pictures built, both players far
// apart on floor, title and panel drawn. No keyboard monitor yet.
inline void StartTestGame(int n) {
  ResetDuel();
  int driver = VGA;
  int mode = VGAMed;
  InitGraph(driver, mode, "");
  MapSize = static_cast<int16_t>(n);
  BuildSprites();
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      CellVariants[i][j] = 1;
      Cells[i][j] = (i == 1 || j == 1 || i == n || j == n) ? 1 : 0;
    }
  for (int k = 1; k <= 2; ++k) {
    Players[k].Energy = 100;
    Players[k].Ammo = 50;
  }
  Players[1].X = 60;
  Players[1].Y = 60;
  Players[2].X = 40.0 * n - 60;
  Players[2].Y = 40.0 * n - 60;
}

// The cell [c][r] of the map, 1-based.
inline int8_t& CellAt(int c, int r) { return Cells[c][r]; }

// World centre of cell [c][r].
inline real CentreOf(int c) { return 40.0 * c - 20; }

struct FrameRecord {
  PlayerState p1;
  PlayerState p2;
  int shots;
  int explosions;
  int visualPage;
  uint64_t clock;
};

// The draw-then-draw script a frame loop sees: held keys start 1 ms after
// the start, so the first frame already sees them.
inline Script HeldFromStart(const std::vector<int>& codes) {
  Script s;
  s.Wait(1);
  for (int c : codes) s.KeyDown(c);
  return s;
}

// Plays `frames` frames of a hand-built game (setup runs after
// StartTestGame) and returns the state after each frame. The run ends
// with LeaveGame unless the game ends first.
// afterFrame, when given, runs after each frame.
inline RunResult PlayRecorded(int n, const std::function<void()>& setup, const Script& script,
                              int frames, std::vector<FrameRecord>& record, uint32_t seed = 7,
                              const std::function<void()>& afterFrame = nullptr) {
  record.clear();
  HeadlessOptions options;
  options.Seed = seed;
  // Frames pass without scripted input; the time limit ends a run that
  // would wait for ever.
  options.IdleLimitMs = 1000000000;
  options.TimeLimitMs = 2000ull * frames + 60000;
  return RunHeadless(
      script,
      [&] {
        StartTestGame(n);
        if (setup) setup();
        ClearDevice();
        DrawTitle();
        DrawScorePanel();
        StartFrameLoop();
        for (int f = 0; f < frames; ++f) {
          RunFrame();
          record.push_back({Players[1], Players[2], ShotCount, ExplosionCount, GetVisualPage(),
                            ClockMs()});
          if (afterFrame) afterFrame();
        }
        LeaveGame();
      },
      options);
}

// Runs test code in graphics mode on a hand-built map. The body must run
// to its end: the sounds it plays may take any amount of game time, and a
// run cut short would skip the checks after the cut.
inline RunResult InGame(int n, const std::function<void()>& body, const Script& script = {},
                        uint32_t seed = 7) {
  HeadlessOptions options;
  options.Seed = seed;
  options.IdleLimitMs = 1000000000;
  options.TimeLimitMs = 24ull * 3600 * 1000;
  bool finished = false;
  RunResult r = RunHeadless(
      script,
      [&] {
        StartTestGame(n);
        body();
        finished = true;
      },
      options);
  EXPECT_TRUE(finished) << "the test body was cut short";
  return r;
}

// The black pixels of a text drawn in the default font centred on the
// 640 x 350 screen at row y on a light grey ground, as a picture of width w
// (set here, as is its left edge x) and 8 rows. Runs on its own, so it
// resets the pages.
inline std::vector<bool> TextPicture(const std::string& text, int& x, int y, int& w) {
  std::vector<bool> black;
  RunHeadless({}, [&] {
    int driver = VGA;
    int mode = VGAMed;
    InitGraph(driver, mode, "");
    SetTextStyle(DefaultFont, HorizDir, 1);
    w = TextWidth(text);
    x = GetMaxX() / 2 - w / 2;
    SetFillStyle(SolidFill, 7);
    Bar(0, 0, GetMaxX(), GetMaxY());
    SetColor(0);
    OutTextXY(x, y, text);
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < w; ++col) black.push_back(HeadlessPixel(0, x + col, y + row) == 0);
  });
  return black;
}

// The black pixels of page 0 in the same w x 8 box at (x, y).
inline std::vector<bool> BlackPixelsShown(int x, int y, int w) {
  std::vector<bool> black;
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < w; ++col) black.push_back(HeadlessPixel(0, x + col, y + row) == 0);
  return black;
}

// The pixels of one score panel box drawn alone with its text in the
// panel's font, in a run of its own.
inline std::vector<int> PanelBoxAlone(int x1, int y1, int x2, int y2, const std::string& text) {
  std::vector<int> pixels;
  RunHeadless({}, [&] {
    int driver = VGA;
    int mode = VGAMed;
    InitGraph(driver, mode, "");
    SetTextStyle(TriplexFont, HorizDir, 1);
    TextPanel(x1, y1, x2, y2, text);
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) pixels.push_back(HeadlessPixel(0, x, y));
  });
  return pixels;
}

// The pixels of a page's rectangle, row by row.
inline std::vector<int> PagePixels(int page, int x1, int y1, int x2, int y2) {
  std::vector<int> pixels;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) pixels.push_back(HeadlessPixel(page, x, y));
  return pixels;
}

// The tones from index `from` of the log as (hz, duration) pairs.
inline std::vector<std::pair<unsigned, unsigned>> TonesFrom(size_t from) {
  std::vector<std::pair<unsigned, unsigned>> out;
  const auto& tones = HeadlessTones();
  for (size_t i = from; i < tones.size(); ++i)
    out.push_back({tones[i].Hz, static_cast<unsigned>(tones[i].DurationMs)});
  return out;
}

// Expected tone sequences of the game's events.
inline std::vector<std::pair<unsigned, unsigned>> FireTones() {
  std::vector<std::pair<unsigned, unsigned>> t;
  for (unsigned n = 10; n >= 5; --n) t.push_back({100 * n, 20});
  return t;
}
inline std::vector<std::pair<unsigned, unsigned>> ImpactTones() {
  std::vector<std::pair<unsigned, unsigned>> t;
  for (unsigned n = 120; n >= 100; --n) {
    t.push_back({n, 20});
    t.push_back({20 * n, 10});
  }
  return t;
}
inline std::vector<std::pair<unsigned, unsigned>> HitTones() {
  std::vector<std::pair<unsigned, unsigned>> t;
  for (unsigned j = 1; j <= 10; ++j) t.push_back({1000 + 100 * j, 10});
  return t;
}
inline std::vector<std::pair<unsigned, unsigned>> WaterTones() {
  std::vector<std::pair<unsigned, unsigned>> t;
  for (unsigned n = 1; n <= 30; ++n) t.push_back({100 * n + 80, 10});
  return t;
}
inline std::vector<std::pair<unsigned, unsigned>> PickupTones() {
  return {{1000, 80}, {1500, 30}, {2000, 80}, {3000, 30}};
}

template <typename T>
std::vector<T> Concat(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
