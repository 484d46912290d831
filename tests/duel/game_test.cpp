// Start-up, the frame loop, the title and panel, and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "duel/kit.h"
#include "tests/duel/duel_support.h"

namespace {

HeadlessOptions Seeded(uint32_t seed) {
  HeadlessOptions options;
  options.Seed = seed;
  options.TimeLimitMs = 600000;
  return options;
}

TEST(Exit, EscHeldAtTheFrameEndLeavesWithCodeZeroAndNoText) {
  Script s;
  s.Type("10\r").Wait(100).KeyDown(kKeyEsc);
  RunResult r = RunHeadless(s, DuelMain, Seeded(4));
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(r.Output, "");
  EXPECT_EQ(FrameCounter, 1);
  EXPECT_EQ(GetKeyEventHandler(), nullptr);  // the monitor is gone
}

TEST(Exit, EscTappedBetweenFrameEndsIsMissed) {
  Script s;
  s.Type("10\r").Wait(100).KeyDown(kKeyEsc).Wait(100).KeyUp(kKeyEsc).Wait(700).KeyDown(kKeyEsc);
  RunResult r = RunHeadless(s, DuelMain, Seeded(4));
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(FrameCounter, 3);
}

TEST(Exit, ClosingTheWindowEndsTheGameLikeEsc) {
  for (int waitMs : {0, 2000}) {
    SCOPED_TRACE(waitMs);
    Script s;
    if (waitMs > 0) s.Type("10\r").Wait(waitMs);
    s.CloseWindow();
    RunResult r = RunHeadless(s, DuelMain, Seeded(4));
    EXPECT_EQ(r.End, RunEnd::Exit);
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Output, "");
    EXPECT_EQ(GetKeyEventHandler(), nullptr);
  }
}

TEST(Exit, NoScreenEndsWithCodeOneAndNoText) {
  HeadlessOptions options = Seeded(4);
  options.ScreenOpens = false;
  Script s;
  s.Type("10\r");
  RunResult r = RunHeadless(s, DuelMain, options);
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(r.Code, 1);
  EXPECT_EQ(r.Output, "");
  EXPECT_EQ(MapSize, 0);  // it never asked for the size
}

TEST(Exit, WinnerTextInCodePage866) {
  EXPECT_EQ(WinnerText(1), "\x8F\xAE\xA1\xA5\xA4\xA8\xAB 1 \xA8\xA3\xE0\xAE\xAA!");
  EXPECT_EQ(WinnerText(2), "\x8F\xAE\xA1\xA5\xA4\xA8\xAB 2 \xA8\xA3\xE0\xAE\xAA!");
}

// Player 1 with one energy point left drives into a wall in frame 1.
void LastBump() {
  Players[1].X = 109;
  Players[1].Y = 100;
  Players[1].Speed = 3;
  Players[1].Energy = 1;
  CellAt(4, 3) = 5;
}

TEST(EndGame, OneEnterClosesTheMessageAndTheLine) {
  std::vector<FrameRecord> rec;
  Script s;
  s.Wait(3000).Enter();
  RunResult r = PlayRecorded(10, LastBump, s, 3, rec);
  EXPECT_TRUE(rec.empty());
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(r.Code, 1);
  EXPECT_EQ(r.Output, " Bue.");
  EXPECT_EQ(Players[1].Energy, 0);
  EXPECT_EQ(GetKeyEventHandler(), nullptr);
}

TEST(EndGame, WaitsForTheLineAfterTheMessage) {
  std::vector<FrameRecord> rec;
  Script s;
  s.Wait(3000).Type("ok");  // closes the box, but the line never ends
  RunResult r = PlayRecorded(10, LastBump, s, 3, rec);
  EXPECT_EQ(r.End, RunEnd::ScriptUsedUp);
  EXPECT_EQ(r.Output, "");
  // Closing the window while the line is awaited ends the game like Esc.
  s.Wait(2000).CloseWindow();
  r = PlayRecorded(10, LastBump, s, 3, rec);
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(r.Code, 0);
  EXPECT_EQ(r.Output, "");
}

// A click on OK closes the message but types nothing: the line still
// needs its own Enter. Typed text before Enter belongs to the line.
TEST(EndGame, AClickOrTypedTextThenEnter) {
  const struct {
    const char* name;
    Script script;
    RunEnd end;
  } cases[] = {
      {"click only", Script().Wait(3000).Click(319, 174).Wait(3000), RunEnd::ScriptUsedUp},
      {"click, then Enter", Script().Wait(3000).Click(319, 174).Wait(3000).Enter(), RunEnd::Exit},
      {"text, then Enter", Script().Wait(3000).Type("gg").Wait(3000).Enter(), RunEnd::Exit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<FrameRecord> rec;
    RunResult r = PlayRecorded(10, LastBump, c.script, 3, rec);
    EXPECT_EQ(r.End, c.end);
    EXPECT_EQ(r.Output, c.end == RunEnd::Exit ? " Bue." : "");
    if (c.end == RunEnd::Exit) {
      EXPECT_EQ(r.Code, 1);
    }
  }
}

TEST(EndGame, TheMessageNamesTheWinner) {
  // Closing the window while the message shows leaves it on page 0.
  std::vector<FrameRecord> rec;
  Script s;
  s.Wait(3000).CloseWindow();
  RunResult r = PlayRecorded(10, LastBump, s, 3, rec);
  ASSERT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(r.Code, 0);
  std::vector<bool> shown;
  const int y = 174 - 25;
  int x = 0;
  int w = 0;
  std::vector<bool> two = TextPicture(WinnerText(2), x, y, w);
  ASSERT_GT(w, 0);
  std::vector<bool> one = TextPicture(WinnerText(1), x, y, w);
  EXPECT_NE(one, two);
  // TextPicture ran again and reset the pages: replay the ending.
  r = PlayRecorded(10, LastBump, s, 3, rec);
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < w; ++col) shown.push_back(HeadlessPixel(0, x + col, y + row) == 0);
  EXPECT_EQ(shown, two);
  // The window and its OK button are there too.
  EXPECT_EQ(HeadlessPixel(0, 319, 174 - 80 + 8), 1);  // blue title bar
  EXPECT_EQ(HeadlessVisualPixel(319, 174 - 80 + 8), 1);
}

TEST(Prompt, TheSizeBoxShowsItsText) {
  const std::string prompt =
      "\x82\xA2\xA5\xA4\xA8\xE2\xA5 \xE0\xA0\xA7\xAC\xA5\xE0 \xAA\xA0\xE0\xE2\xEB (1<N<=100) :";
  int x = 0;
  int w = 0;
  const int y = 174 - 25;
  std::vector<bool> expected = TextPicture(prompt, x, y, w);
  Script s;
  s.Type("1\r").CloseWindow();
  RunResult r = RunHeadless(s, DuelMain, Seeded(4));
  EXPECT_EQ(r.Code, 0);
  std::vector<bool> shown;
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < w; ++col) shown.push_back(HeadlessPixel(0, x + col, y + row) == 0);
  EXPECT_EQ(shown, expected);
}

TEST(FrameLoop, PagesFlipEveryFrameStartingWithPageOne) {
  std::vector<FrameRecord> rec;
  PlayRecorded(10, nullptr, {}, 4, rec);
  ASSERT_EQ(rec.size(), 4u);
  EXPECT_EQ(rec[0].visualPage, 1);
  EXPECT_EQ(rec[1].visualPage, 0);
  EXPECT_EQ(rec[2].visualPage, 1);
  EXPECT_EQ(rec[3].visualPage, 0);
  // Each frame waits 400 ms; nothing else takes time here.
  EXPECT_EQ(rec[1].clock - rec[0].clock, 400u);
  EXPECT_EQ(rec[3].clock - rec[2].clock, 400u);
}

TEST(FrameLoop, SoundsLengthenTheFrame) {
  std::vector<FrameRecord> rec;
  auto setup = [] {
    Players[1].Reload = 2;
    Players[1].X = 200;
    Players[1].Y = 200;
  };
  Script s;
  s.Wait(1).KeyDown(kKeyLeftCtrl).Wait(500).KeyUp(kKeyLeftCtrl);
  PlayRecorded(10, setup, s, 16, rec);
  ASSERT_EQ(rec.size(), 16u);
  // Frame 1: the 400 ms wait and the 120 ms fire sound.
  EXPECT_EQ(rec[0].shots, 1);
  EXPECT_EQ(rec[0].p1.Ammo, 49);
  EXPECT_EQ(rec[0].clock, 520u);
  // The shot flies to the border wall; the frame it ends in also plays
  // the 630 ms impact sound.
  size_t end = 1;
  while (end < rec.size() && rec[end].shots == 1) {
    EXPECT_EQ(rec[end].clock - rec[end - 1].clock, 400u) << end;
    ++end;
  }
  ASSERT_LT(end, rec.size());
  EXPECT_EQ(rec[end].clock - rec[end - 1].clock, 1030u);
  EXPECT_EQ(rec[end].explosions, 1);
  EXPECT_EQ(Cells[10][6], 0);  // the border wall at (360..400, 200) is shot away
}

TEST(Screen, TitleAndPanelOnBothPages) {
  Script s;
  s.Type("10\r").Wait(100).KeyDown(kKeyEsc);
  RunHeadless(s, DuelMain, Seeded(4));
  for (int page : {0, 1}) {
    SCOPED_TRACE(page);
    int green = 0;
    int brown = 0;
    for (int y = 0; y < 50; ++y)
      for (int x = 200; x < 460; ++x) {
        green += HeadlessPixel(page, x, y) == 10;
        brown += HeadlessPixel(page, x, y) == 6;
      }
    EXPECT_GT(green, 200);
    EXPECT_GT(brown, 0);
    // Energy and ammunition boxes of both players and the distance box.
    for (auto [x1, y1, x2, y2] : {std::array{60, 50, 160, 75}, std::array{60, 76, 160, 101},
                                  std::array{460, 50, 560, 75}, std::array{460, 76, 560, 101},
                                  std::array{560, 50, 620, 75}}) {
      // (Player 2's energy box covers the distance box's left edge.)
      EXPECT_EQ(HeadlessPixel(page, x1 + 1, y1), 7) << x1 << "," << y1;
      EXPECT_EQ(HeadlessPixel(page, x1 + 1, y1 + 1), 15) << x1;
      EXPECT_EQ(HeadlessPixel(page, x2 - 1, y1 + 2), 8) << x2;
      EXPECT_EQ(HeadlessPixel(page, x1 + 3, y1 + 3), 8) << x1;  // inner sunken bevel
    }
  }
  for (int y = 0; y < 102; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(HeadlessPixel(0, x, y), HeadlessPixel(1, x, y));
  // The first frame went to page 1; page 0 holds nothing but title and
  // panel: the pictures drawn at start-up are gone.
  int lit = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x)
      if (y > 101 || x < 60) lit += HeadlessPixel(0, x, y) != 0;
  EXPECT_EQ(lit, 0);
  EXPECT_EQ(HeadlessVisualPixel(160, 160), HeadlessPixel(1, 160, 160));
  EXPECT_NE(HeadlessPixel(1, 160, 160), 0);
}

// The title is five copies of the word, each a layer over the last: the
// last layer covering a pixel gives its colour. Each layer is drawn alone
// here and the stack compared with what the game shows above its panel.
TEST(Screen, TitleIsFiveLayersInOrderAboveThePanel) {
  struct Layer {
    int colour;
    int x;
    int y;
  };
  const Layer layers[] = {{15, 209, -1}, {6, 212, 2}, {2, 211, 1}, {10, 212, 1}, {10, 210, 0}};
  std::vector<int> expected(640 * 50, 0);
  int top = 350;
  int bottom = -1;
  int left = 640;
  int right = -1;
  RunHeadless({}, [&] {
    int driver = VGA;
    int mode = VGAMed;
    InitGraph(driver, mode, "");
    SetTextStyle(GothicFont, HorizDir, 6);
    for (const Layer& l : layers) {
      ClearDevice();
      SetColor(15);
      OutTextXY(l.x, l.y, "Velkorin");
      for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) {
          if (HeadlessPixel(0, x, y) == 0) continue;
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          left = std::min(left, x);
          right = std::max(right, x);
          if (y < 50) expected[y * 640 + x] = l.colour;
        }
    }
  });
  // The word fits between the players' boxes and above the panel.
  EXPECT_LE(top, 2);
  EXPECT_LT(bottom, 50);
  EXPECT_GT(left, 160);
  EXPECT_LT(right, 460);
  for (int colour : {15, 6, 10})
    EXPECT_GT(std::count(expected.begin(), expected.end(), colour), 10) << colour;

  Script s;
  s.Type("10\r").Wait(100).KeyDown(kKeyEsc);
  RunHeadless(s, DuelMain, Seeded(4));
  for (int page : {0, 1}) {
    int wrong = 0;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 640; ++x) wrong += HeadlessPixel(page, x, y) != expected[y * 640 + x];
    EXPECT_EQ(wrong, 0) << "page " << page;
  }
}

// The five boxes as the panel draws them: the distance at the last redraw,
// energy with "%" (above 100 after a pickup), ammunition with " M".
TEST(Screen, PanelShowsDistanceEnergyAndAmmunitionOnBothPages) {
  std::vector<FrameRecord> rec;
  auto setup = [] {
    Players[1].X = 100;
    Players[1].Y = 100;
    Players[2].X = 300;
    Players[2].Y = 300;
    CellAt(3, 3) = -3;
    CellAt(8, 8) = -2;
  };
  PlayRecorded(10, setup, {}, 1, rec);
  ASSERT_EQ(rec.size(), 1u);
  const int ammo = rec[0].p2.Ammo;
  ASSERT_GE(ammo, 60);
  ASSERT_LE(ammo, 69);
  std::vector<int> shown[2];
  for (int page : {0, 1})
    for (int y = 50; y <= 101; ++y)
      for (int x = 0; x < 640; ++x) shown[page].push_back(HeadlessPixel(page, x, y));

  std::vector<int> expected;
  RunHeadless({}, [&] {
    int driver = VGA;
    int mode = VGAMed;
    InitGraph(driver, mode, "");
    SetTextStyle(TriplexFont, HorizDir, 1);
    TextPanel(560, 50, 620, 75, "283");  // 200 * sqrt(2)
    TextPanel(60, 50, 160, 75, "110%");
    TextPanel(60, 76, 160, 101, "50 M");
    TextPanel(460, 50, 560, 75, "100%");
    TextPanel(460, 76, 560, 101, std::to_string(ammo) + " M");
    for (int y = 50; y <= 101; ++y)
      for (int x = 0; x < 640; ++x) expected.push_back(HeadlessPixel(0, x, y));
  });
  EXPECT_EQ(shown[0], expected);
  EXPECT_EQ(shown[1], expected);
}

// A hit marks the panel; it shows the new energy from the start of the
// next frame, not in the frame of the hit.
TEST(Screen, AHitShowsOnThePanelFromTheNextFrame) {
  std::vector<FrameRecord> rec;
  std::vector<std::vector<int>> box;  // player 1's energy box, page 0, after each frame
  auto setup = [] {
    Players[1].X = 200;
    Players[1].Y = 200;
    ShotCount = 1;
    Shots[1] = {180, 200, 0};
  };
  PlayRecorded(10, setup, {}, 2, rec, 7, [&] { box.push_back(PagePixels(0, 60, 50, 160, 75)); });
  ASSERT_EQ(rec.size(), 2u);
  ASSERT_LT(rec[0].p1.Energy, 100);
  EXPECT_EQ(box[0], PanelBoxAlone(60, 50, 160, 75, "100%"));
  EXPECT_EQ(box[1], PanelBoxAlone(60, 50, 160, 75, std::to_string(rec[0].p1.Energy) + "%"));
}

TEST(Screen, PanelFollowsThePickupOnBothPages) {
  std::vector<uint8_t> before;
  InGame(10, [&] {
    SetTextStyle(TriplexFont, HorizDir, 1);
    DrawScorePanel();
    for (int x = 60; x <= 160; ++x) before.push_back(static_cast<uint8_t>(HeadlessPixel(0, x, 62)));
    Players[1].X = 100;
    Players[1].Y = 100;
    CellAt(3, 3) = -3;
    MovePlayer(1, 0, 0);
    EXPECT_EQ(Players[1].Energy, 110);
  });
  std::vector<uint8_t> after0;
  std::vector<uint8_t> after1;
  for (int x = 60; x <= 160; ++x) {
    after0.push_back(static_cast<uint8_t>(HeadlessPixel(0, x, 62)));
    after1.push_back(static_cast<uint8_t>(HeadlessPixel(1, x, 62)));
  }
  EXPECT_NE(before, after0);
  EXPECT_EQ(after0, after1);
}

TEST(Screen, BumpMarksThePanelForTheNextFrame) {
  std::vector<FrameRecord> rec;
  auto setup = [] {
    Players[1].X = 109;
    Players[1].Y = 100;
    Players[1].Speed = 3;
    CellAt(4, 3) = 5;
  };
  PlayRecorded(10, setup, {}, 2, rec);
  ASSERT_EQ(rec.size(), 2u);
  EXPECT_EQ(rec[0].p1.Energy, 99);
  // Redrawn at the start of frame 2, which bumps no more: clean again.
  EXPECT_FALSE(PanelDirty);
}

// Whole games with every key held, for the sanitizers and the exit paths.
TEST(WholeGame, AllKeysHeldOnSeveralSizes) {
  for (int n : {2, 5, 30}) {
    SCOPED_TRACE(n);
    Script s;
    s.Type(std::to_string(n) + "\r").Wait(100);
    for (int code : {kKeyW, kKeyD, kKeyLeftCtrl, kKeyUp, kKeyLeft, kKeyRightCtrl}) s.KeyDown(code);
    s.Wait(20000).KeyDown(kKeyEsc).Wait(30000).Enter();
    RunResult r = RunHeadless(s, DuelMain, Seeded(11 + n));
    ASSERT_EQ(r.End, RunEnd::Exit);
    if (r.Code == 0) {
      EXPECT_EQ(r.Output, "");
    } else {
      EXPECT_EQ(r.Code, 1);
      EXPECT_EQ(r.Output, " Bue.");
      EXPECT_TRUE(Players[1].Energy <= 0 || Players[2].Energy <= 0);
    }
    EXPECT_LE(ShotCount, 15);
    EXPECT_LE(ExplosionCount, 40);
    // The game really ran: frames passed, both players turned and fired.
    EXPECT_GE(FrameCounter, 10);
    EXPECT_NE(Players[1].Heading, 0);
    EXPECT_NE(Players[2].Heading, 0);
    int fireSweeps = 0;
    for (const Tone& t : HeadlessTones()) fireSweeps += t.Hz == 1000 && t.DurationMs == 20;
    EXPECT_GE(fireSweeps, 2);
  }
}

// What a whole game leaves behind: its exit, its state, both pages and
// its sounds.
struct GameOutcome {
  int Code = -1;
  std::vector<real> State;
  std::vector<int> Pages;
  std::vector<std::pair<unsigned, unsigned>> Tones;
};

GameOutcome PlayHeldKeysGame() {
  Script s;
  s.Type("8\r").Wait(100);
  for (int code : {kKeyW, kKeyD, kKeyLeftCtrl, kKeyUp, kKeyRightCtrl}) s.KeyDown(code);
  s.Wait(8000).KeyDown(kKeyEsc).Wait(30000).Enter();
  GameOutcome out;
  RunResult r = RunHeadless(s, DuelMain, Seeded(3));
  out.Code = r.Code;
  out.State = {static_cast<real>(MapSize), static_cast<real>(FrameCounter),
               static_cast<real>(ShotCount), static_cast<real>(ExplosionCount),
               static_cast<real>(DrawPage)};
  for (int k = 1; k <= 2; ++k) {
    const PlayerState& p = Players[k];
    for (real v : {p.X, p.Y, p.Heading, p.Speed, p.TurnRate, static_cast<real>(p.Ammo),
                   static_cast<real>(p.Energy), static_cast<real>(p.Reload)})
      out.State.push_back(v);
  }
  for (int c = 1; c <= MapSize; ++c)
    for (int row = 1; row <= MapSize; ++row) out.State.push_back(Cells[c][row]);
  for (int page = 0; page <= 1; ++page) {
    std::vector<int> pixels = PagePixels(page, 0, 0, 639, 349);
    out.Pages.insert(out.Pages.end(), pixels.begin(), pixels.end());
  }
  out.Tones = TonesFrom(0);
  return out;
}

// A game starts from nothing whatever the game before it left: a finished
// game (the message box grown to its text, the monitor removed) and a game
// cut off with keys held, shots in flight and the monitor installed.
TEST(WholeGame, NothingOfAnEarlierGameReachesTheNext) {
  const GameOutcome first = PlayHeldKeysGame();
  ASSERT_GE(first.Code, 0);

  std::vector<FrameRecord> rec;
  Script finish;
  finish.Wait(3000).Enter();
  ASSERT_EQ(PlayRecorded(10, LastBump, finish, 3, rec).Code, 1);
  ASSERT_TRUE(AutoSize);

  Script held;
  held.Type("30\r").Wait(100);
  for (int code : {kKeyW, kKeyLeftCtrl, kKeyUp, kKeyRightCtrl}) held.KeyDown(code);
  held.Wait(100000);
  HeadlessOptions cut = Seeded(5);
  cut.TimeLimitMs = 6000;
  ASSERT_EQ(RunHeadless(held, DuelMain, cut).End, RunEnd::TimeLimit);
  ASSERT_GT(ShotCount + ExplosionCount, 0);

  const GameOutcome again = PlayHeldKeysGame();
  EXPECT_EQ(again.Code, first.Code);
  EXPECT_EQ(again.State, first.State);
  EXPECT_EQ(again.Tones, first.Tones);
  ASSERT_EQ(again.Pages.size(), first.Pages.size());
  int differing = 0;
  for (size_t i = 0; i < first.Pages.size(); ++i) differing += again.Pages[i] != first.Pages[i];
  EXPECT_EQ(differing, 0);
}

}  // namespace
