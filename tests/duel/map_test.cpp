// Map generation, pickup placement and the drawing of the two views.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "duel_support.h"

namespace {

// Starts the real game with this size typed at the prompt and leaves it
// with Esc at the end of the first frame.
RunResult StartAndLeave(const std::string& typed, uint32_t seed) {
  Script s;
  s.Type(typed).Wait(100).KeyDown(kKeyEsc);
  HeadlessOptions options;
  options.seed = seed;
  options.timeLimitMs = 600000;
  return RunHeadless(s, DuelMain, options);
}

bool HoldsPlayer(int c, int r) {
  for (int k = 1; k <= 2; ++k) {
    int pc = 0;
    int pr = 0;
    if (CellOfPoint(Players[k].X, Players[k].Y, pc, pr) && pc == c && pr == r) return true;
  }
  return false;
}

TEST(GenerateMap, BorderStartCellsAndCodes) {
  for (int n : {2, 3, 10, 100}) {
    for (uint32_t seed : {1u, 99u}) {
      SCOPED_TRACE(testing::Message() << "size " << n << " seed " << seed);
      RunResult r = StartAndLeave(std::to_string(n) + "\r", seed);
      ASSERT_EQ(r.end, RunEnd::Exit);
      EXPECT_EQ(r.code, 0);
      ASSERT_EQ(MapSize, n);
      for (int k = 1; k <= 2; ++k) {
        const PlayerState& p = Players[k];
        EXPECT_GE(p.X, 10 * n);
        EXPECT_LT(p.X, 30 * n);
        EXPECT_GE(p.Y, 10 * n);
        EXPECT_LT(p.Y, 30 * n);
        EXPECT_EQ(p.X, std::trunc(p.X));
        EXPECT_EQ(p.Y, std::trunc(p.Y));
        EXPECT_EQ(p.Energy, 100);
        EXPECT_EQ(p.Ammo, 50);
        EXPECT_EQ(CellCodeAt(p.X, p.Y), 0);
      }
      for (int c = 1; c <= n; ++c)
        for (int row = 1; row <= n; ++row) {
          int code = Cells[c][row];
          bool border = c == 1 || row == 1 || c == n || row == n;
          if (HoldsPlayer(c, row))
            EXPECT_EQ(code, 0);
          else if (border)
            EXPECT_EQ(code, 1) << c << "," << row;
          else
            EXPECT_TRUE(code >= -3 && code <= 6 && (code <= 0 || code >= 5)) << code;
          EXPECT_GE(CellVariants[c][row], 1);
          EXPECT_LE(CellVariants[c][row], 3);
        }
    }
  }
}

TEST(GenerateMap, CodeShares) {
  RunResult r = StartAndLeave("100\r", 5);
  ASSERT_EQ(r.code, 0);
  int count[10] = {};
  for (int c = 2; c <= 99; ++c)
    for (int row = 2; row <= 99; ++row) ++count[Cells[c][row] + 3];
  const double total = 98.0 * 98.0;
  // Later passes overwrite earlier ones.
  EXPECT_NEAR(count[5 + 3] / total, 0.35 * 0.90 * 0.97 * 0.97 * 0.98, 0.02);
  EXPECT_NEAR(count[-1 + 3] / total, 0.10 * 0.97 * 0.97 * 0.98, 0.015);
  EXPECT_NEAR(count[-2 + 3] / total, 0.03 * 0.97 * 0.98, 0.008);
  EXPECT_NEAR(count[-3 + 3] / total, 0.03 * 0.98, 0.008);
  EXPECT_NEAR(count[6 + 3] / total, 0.02, 0.006);
  for (int code : {1, 2, 3, 4}) EXPECT_EQ(count[code + 3], 0);
}

TEST(SizePrompt, AsksAgainUntilTwoToHundred) {
  struct Case {
    const char* typed;
    int size;
  } cases[] = {
      {"1\r0\r101\r\r2\r", 2},
      {"100\r", 100},
      {"\r\r7\r", 7},
      {"123456\r12\r", 12},  // five digits kept: 12345 is refused
      {"65538\r9\r", 9},     // read in full, not wrapped to 16 bits (2)
      {"x5-\r", 5},          // only digits count
      {"34\b\r", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    RunResult r = StartAndLeave(c.typed, 3);
    EXPECT_EQ(r.end, RunEnd::Exit);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(MapSize, c.size);
  }
}

TEST(SizePrompt, NothingValidLeavesTheGameWaiting) {
  Script s;
  s.Type("1\r0\r101\r");
  HeadlessOptions options;
  options.timeLimitMs = 60000;
  RunResult r = RunHeadless(s, DuelMain, options);
  EXPECT_EQ(r.end, RunEnd::ScriptUsedUp);
  EXPECT_EQ(MapSize, 0);
}

// Cells holding each code.
int CountCode(int n, int code) {
  int count = 0;
  for (int c = 1; c <= n; ++c)
    for (int r = 1; r <= n; ++r) count += Cells[c][r] == code;
  return count;
}

TEST(Spawn, PickupsEveryEightHundredFrames) {
  struct Case {
    int counterBefore;
    int counterAfter;
    bool spawns;
  } cases[] = {{799, 800, true}, {9599, 9600, true}, {9999, 0, true}, {0, 1, false}, {800, 801, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counterBefore);
    std::vector<FrameRecord> rec;
    int16_t counter = -1;
    auto setup = [&] {
      FrameCounter = static_cast<int16_t>(c.counterBefore);
      // The players stand on walls so that neither takes a new pickup.
      CellAt(2, 2) = 5;
      CellAt(9, 9) = 5;
    };
    PlayRecorded(10, setup, {}, 1, rec);
    counter = FrameCounter;
    EXPECT_EQ(counter, c.counterAfter);
    EXPECT_EQ(CountCode(10, -2), c.spawns ? 1 : 0);
    EXPECT_EQ(CountCode(10, -3), c.spawns ? 1 : 0);
  }
}

TEST(Spawn, OnTheOnlyFloorCellUnderAPlayerWhoTakesItAtOnce) {
  std::vector<FrameRecord> rec;
  auto setup = [] {
    for (int c = 1; c <= 5; ++c)
      for (int r = 1; r <= 5; ++r) CellAt(c, r) = 5;
    Players[1].X = 100;
    Players[1].Y = 100;
    Players[2].X = 100;
    Players[2].Y = 100;
    CellAt(3, 3) = 0;
    FrameCounter = 799;
  };
  RunResult r = PlayRecorded(5, setup, {}, 1, rec);
  ASSERT_EQ(r.end, RunEnd::Exit);
  ASSERT_EQ(rec.size(), 1u);
  // The ammunition took the last floor cell; the energy pickup found
  // none and was skipped. Player 1 moves first and takes it.
  EXPECT_GE(rec[0].p1.Ammo, 60);
  EXPECT_LE(rec[0].p1.Ammo, 69);
  EXPECT_EQ(rec[0].p2.Ammo, 50);
  EXPECT_EQ(rec[0].p1.Energy, 100);
  EXPECT_EQ(CellAt(3, 3), 0);
  EXPECT_EQ(CountCode(5, -3), 0);
}

// Pickups placed in a frame show in that frame's views.
TEST(Spawn, ANewPickupShowsInTheSameFrame) {
  std::vector<FrameRecord> rec;
  bool shown = false;
  auto setup = [] {
    for (int c = 1; c <= 10; ++c)
      for (int r = 1; r <= 10; ++r) CellAt(c, r) = 5;
    CellAt(4, 3) = 0;  // the only floor, right of player 1's cell
    Players[1].X = 100;
    Players[1].Y = 100;
    FrameCounter = 799;
  };
  auto afterFrame = [&] {
    // The ammunition picture at (0, 0) of page 0 against cell (4, 3) in
    // view 1 of page 1, put at (180, 205).
    SetActivePage(0);
    DrawCell(0, 0, -2, 1);
    shown = true;
    for (int y = 3; y <= 39; ++y)
      for (int x = 3; x <= 39; ++x) shown = shown && HeadlessPixel(1, 180 + x, 205 + y) == HeadlessPixel(0, x, y);
  };
  PlayRecorded(10, setup, {}, 1, rec, 7, afterFrame);
  ASSERT_EQ(rec.size(), 1u);
  EXPECT_EQ(CellAt(4, 3), -2);
  EXPECT_TRUE(shown);
}

TEST(Spawn, NoFloorAtAllSkipsBoth) {
  InGame(4, [] {
    for (int c = 1; c <= 4; ++c)
      for (int r = 1; r <= 4; ++r) CellAt(c, r) = -1;
    SpawnPickups();
    EXPECT_EQ(CountCode(4, -1), 16);
    int c = 0;
    int r = 0;
    EXPECT_FALSE(FindFloorCell(c, r));
  });
}

TEST(Cells, PointsOutsideTheMapReadAsBlocksAndChangeNothing) {
  InGame(4, [] {
    CellAt(1, 1) = 0;
    EXPECT_EQ(CellCodeAt(0, 0), 0);
    EXPECT_EQ(CellCodeAt(-0.5, 10), -1);
    EXPECT_EQ(CellCodeAt(160, 10), -1);
    EXPECT_EQ(CellCodeAt(10, 1e300), -1);
    EXPECT_EQ(CellCodeAt(std::nan(""), 10), -1);
    SetCellAt(-1, -1, 3);
    SetCellAt(200, 200, 3);
    EXPECT_EQ(CountCode(4, 3), 0);
    EXPECT_EQ(CellCodeAt(159.99, 159.99), 1);
  });
}

// --- The views -----------------------------------------------------------

// True when the screen rectangle (x0..x1, y0..y1) of page 1 shows the
// picture of (code, variant) put at screen (sx, sy). The picture is drawn
// on page 0 at (0, 0) for comparison.
bool ShowsCell(int sx, int sy, int code, int variant, int x0, int y0, int x1, int y1) {
  SetActivePage(0);
  DrawCell(0, 0, code, variant);
  bool same = true;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      same = same && HeadlessPixel(1, x, y) == HeadlessPixel(0, x - sx, y - sy);
  SetActivePage(1);
  return same;
}

void DrawSceneOnPageOne() {
  SetActivePage(1);
  ClearDevice();
  DrawScene();
}

int CountColour(int page, int x0, int y0, int x1, int y1, int colour) {
  int count = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) count += HeadlessPixel(page, x, y) == colour;
  return count;
}

TEST(Views, CellsAroundThePlayerAndOffTheMap) {
  InGame(10, [] {
    Players[1].X = 100;
    Players[1].Y = 100;
    CellAt(4, 3) = -1;  // right of player 1's cell
    CellAt(3, 4) = 5;   // below it
    DrawSceneOnPageOne();
    // Player 1 stands at the centre of cell (3, 3), drawn at (140, 205).
    EXPECT_TRUE(ShowsCell(180, 205, -1, 1, 183, 208, 219, 244));
    EXPECT_TRUE(ShowsCell(140, 245, 5, 1, 143, 248, 179, 284));
    EXPECT_FALSE(ShowsCell(180, 205, 5, 1, 183, 208, 219, 244));

    // Near the corner the view shows blocks beyond the edge.
    Players[1].X = 60;
    Players[1].Y = 60;
    CellAt(1, 1) = 0;
    DrawSceneOnPageOne();
    // Column -1 is off the map: drawn at sx = 160 - 80 - 20 = 60.
    EXPECT_TRUE(ShowsCell(60, 125, -1, 1, 83, 148, 99, 164));
    // Cell (1, 1) is on the map and now floor, drawn at (100, 165).
    EXPECT_TRUE(ShowsCell(100, 165, 0, 1, 103, 168, 139, 204));

    // Near the far corner: column and row 11 lie off the map.
    Players[1].X = 380;
    Players[1].Y = 380;
    CellAt(10, 10) = 0;
    DrawSceneOnPageOne();
    EXPECT_TRUE(ShowsCell(140, 205, 0, 1, 143, 208, 179, 217));  // cell (10, 10), above the vehicle
    EXPECT_TRUE(ShowsCell(180, 205, -1, 1, 183, 208, 219, 244));  // column 11
    EXPECT_TRUE(ShowsCell(140, 245, -1, 1, 143, 248, 179, 284));  // row 11
  });
}

TEST(Views, WaterAnimatesWithTheFrameCounter) {
  InGame(10, [] {
    Players[1].X = 100;
    Players[1].Y = 100;
    CellAt(4, 3) = 6;
    CellVariants[4][3] = 2;
    for (int counter = 5; counter <= 9; ++counter) {
      SCOPED_TRACE(counter);
      FrameCounter = static_cast<int16_t>(counter);
      DrawSceneOnPageOne();
      int variant = counter % 4 + 1;
      EXPECT_TRUE(ShowsCell(180, 205, 6, variant, 183, 208, 219, 244));
      EXPECT_FALSE(ShowsCell(180, 205, 6, variant % 4 + 1, 183, 208, 219, 244));
    }
  });
}

TEST(Views, MasksFramesAndTheVehicles) {
  InGame(10, [] {
    Players[1].X = 100;
    Players[1].Y = 100;
    Players[1].Heading = 0;
    Players[2].X = 300;
    Players[2].Y = 300;
    Players[2].Heading = 90;
    DrawSceneOnPageOne();
    // The black masks around both windows.
    for (auto [x0, y0, x1, y1] : {std::array{240, 105, 280, 345}, std::array{40, 105, 79, 345},
                                  std::array{80, 306, 240, 345}, std::array{80, 105, 240, 144},
                                  std::array{340, 105, 379, 345}, std::array{541, 105, 580, 345},
                                  std::array{380, 306, 540, 345}, std::array{380, 105, 540, 144}})
      EXPECT_EQ(CountColour(1, x0, y0, x1, y1, 0), (x1 - x0 + 1) * (y1 - y0 + 1));
    // Raised frames: light grey outside, white inside, black bottom and right.
    for (int left : {80, 380}) {
      EXPECT_EQ(HeadlessPixel(1, left, 200), 7);
      EXPECT_EQ(HeadlessPixel(1, left + 1, 200), 15);
      EXPECT_EQ(HeadlessPixel(1, left + 2, 200), 7);
      EXPECT_EQ(HeadlessPixel(1, left + 80, 305), 0);
      EXPECT_EQ(HeadlessPixel(1, left + 80, 304), 8);
      EXPECT_EQ(HeadlessPixel(1, left + 160, 200), 0);
      EXPECT_EQ(HeadlessPixel(1, left + 159, 200), 8);
    }
    // Each vehicle at its window's centre, the gun along its heading.
    EXPECT_GT(CountColour(1, 150, 219, 169, 231, 0), 60);
    EXPECT_GT(CountColour(1, 450, 219, 469, 231, 0), 60);
    for (int x = 170; x <= 175; ++x) EXPECT_EQ(HeadlessPixel(1, x, 225), 0) << x;
    for (int y = 233; y <= 238; ++y) EXPECT_EQ(HeadlessPixel(1, 460, y), 0) << y;
  });
}

TEST(Views, OtherVehicleSeenOnlyNearerThanEighty) {
  struct Case {
    real dx;
    real dy;
    bool seen;
  } cases[] = {{47.4, 63.2, true}, {48, 64, false}, {48.6, 64.8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    InGame(10, [&] {
      Players[1].X = 200;
      Players[1].Y = 200;
      Players[2].X = 200 + c.dx;
      Players[2].Y = 200 + c.dy;
      DrawSceneOnPageOne();
      int sx = Round(160 + c.dx);
      int sy = Round(225 + c.dy);
      int black = CountColour(1, sx - 10, sy - 6, sx + 9, sy + 6, 0);
      int sx2 = Round(460 - c.dx);
      int sy2 = Round(225 - c.dy);
      int black2 = CountColour(1, sx2 - 10, sy2 - 6, sx2 + 9, sy2 + 6, 0);
      if (c.seen) {
        EXPECT_GT(black, 60);
        EXPECT_GT(black2, 60);
      } else {
        EXPECT_EQ(black, 0);
        EXPECT_EQ(black2, 0);
      }
    });
  }
}

// The other vehicle's picture sits at its place relative to the viewer.
TEST(Views, OtherVehicleAtItsPlaceInBothViews) {
  InGame(10, [] {
    Players[1].X = 200;
    Players[1].Y = 200;
    Players[1].Heading = 90;
    Players[2].X = 230;
    Players[2].Y = 240;
    Players[2].Heading = 90;
    DrawSceneOnPageOne();
    SetActivePage(0);
    ClearDevice();
    PutPicture(0, 0, BodyImage);
    // View 1 shows player 2 centred at (190, 265), view 2 player 1 at (430, 185).
    for (auto [left, top] : {std::pair{180, 259}, std::pair{420, 179}}) {
      int same = 0;
      for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 20; ++x) same += HeadlessPixel(1, left + x, top + y) == HeadlessPixel(0, x, y);
      EXPECT_EQ(same, 260) << left;
    }
  });
}

TEST(Views, ShotsDrawnOnlyNearerThanEighty) {
  struct Case {
    real dx;
    real dy;
    bool seen;
  } cases[] = {{48, 63, true}, {48, 64, false}, {-30, -20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dy);
    InGame(10, [&] {
      Players[1].X = 200;
      Players[1].Y = 200;
      ShotCount = 1;
      Shots[1] = {200 + c.dx, 200 + c.dy, 0};
      DrawSceneOnPageOne();
      int sx = Round(160 + c.dx);
      int sy = Round(225 + c.dy);
      // The yellow core of the shot picture.
      int yellow = CountColour(1, sx - 6, sy - 6, sx + 6, sy + 6, 14);
      if (c.seen)
        EXPECT_GT(yellow, 0);
      else
        EXPECT_EQ(yellow, 0);
    });
  }
}

}  // namespace
