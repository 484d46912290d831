// Map generation, pickup placement and the cells at world points.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/duel/duel_support.h"

namespace {

// Starts the real game with this size typed at the prompt and leaves it
// with Esc at the end of the first frame.
RunResult StartAndLeave(const std::string& typed, uint32_t seed) {
  Script s;
  s.Type(typed).Wait(100).KeyDown(kKeyEsc);
  HeadlessOptions options;
  options.Seed = seed;
  // The limit is only a ceiling: a game that missed the Esc would end with another RunEnd instead
  // of running on for good.
  options.TimeLimitMs = 600000;
  return RunHeadless(s, DuelMain, options);
}

// Tells whether either player stands in cell (c, r). CellOfPoint must succeed before pc and pr
// count, so a position outside the map matches no cell.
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
      ASSERT_EQ(r.End, RunEnd::Exit);
      EXPECT_EQ(r.Code, 0);
      ASSERT_EQ(MapSize, n);
      for (int k = 1; k <= 2; ++k) {
        const PlayerState& p = Players[k];
        // Start positions lie in the middle half of the map along both axes. Cells are 40 pixels
        // wide, so size 10 spans 0 to 399 and allows 100 to 299.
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
          // The player test has to come first, because a start cell is cleared to floor even on
          // the border. At size 2 every cell is a border cell, so both players stand on one.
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
  ASSERT_EQ(r.Code, 0);
  // Codes run from -3 to 6, so adding 3 gives indexes 0 to 9. Only the 98 x 98 inner cells are
  // counted, since the border would add its own code 1.
  int count[10] = {};
  for (int c = 2; c <= 99; ++c)
    for (int row = 2; row <= 99; ++row) ++count[Cells[c][row] + 3];
  const double total = 98.0 * 98.0;
  // Later passes overwrite earlier ones.
  EXPECT_NEAR(count[5 + 3] / total, 0.35 * 0.90 * 0.97 * 0.97 * 0.98, 0.02);
  // The first factor is the share a pass lays, and each later one is the chance that a following
  // pass spares the cell. For code -1 that is 0.10 * 0.97 * 0.97 * 0.98 = 0.092, about 885 of 9604
  // cells. Changing the order of the passes changes these products.
  EXPECT_NEAR(count[-1 + 3] / total, 0.10 * 0.97 * 0.97 * 0.98, 0.015);
  EXPECT_NEAR(count[-2 + 3] / total, 0.03 * 0.97 * 0.98, 0.008);
  EXPECT_NEAR(count[-3 + 3] / total, 0.03 * 0.98, 0.008);
  EXPECT_NEAR(count[6 + 3] / total, 0.02, 0.006);
  for (int code : {1, 2, 3, 4}) EXPECT_EQ(count[code + 3], 0);
}

TEST(SizePrompt, AsksAgainUntilTwoToHundred) {
  // Each \r ends one answer. In the first case 1, 0, 101 and the empty answer, which reads as 0,
  // are all refused before 2 is taken.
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
    EXPECT_EQ(r.End, RunEnd::Exit);
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(MapSize, c.size);
  }
}

TEST(SizePrompt, NothingValidLeavesTheGameWaiting) {
  Script s;
  s.Type("1\r0\r101\r");
  HeadlessOptions options;
  options.TimeLimitMs = 60000;
  RunResult r = RunHeadless(s, DuelMain, options);
  EXPECT_EQ(r.End, RunEnd::ScriptUsedUp);
  // The last answer was 101, so this also shows that a refused size does not stay in MapSize.
  EXPECT_EQ(MapSize, 0);
}

// Cells holding each code.
int CountCode(int n, int code) {
  int count = 0;
  for (int c = 1; c <= n; ++c)
    for (int r = 1; r <= n; ++r) count += Cells[c][r] == code;
  return count;
}

// The counter advances first and is tested afterwards, so 799 spawns and 800 does not. It wraps
// from 9999 to 0, which spawns too, only 400 frames after 9600.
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
    // Both players share cell (3, 3), which covers 80 to 119 on each axis, so only the order of
    // their moves decides who gets the pickup.
    Players[1].X = 100;
    Players[1].Y = 100;
    Players[2].X = 100;
    Players[2].Y = 100;
    CellAt(3, 3) = 0;
    FrameCounter = 799;
  };
  RunResult r = PlayRecorded(5, setup, {}, 1, rec);
  ASSERT_EQ(r.End, RunEnd::Exit);
  ASSERT_EQ(rec.size(), 1u);
  // The ammunition took the last floor cell; the energy pickup found
  // none and was skipped. Player 1 moves first and takes it.
  EXPECT_GE(rec[0].p1.Ammo, 60);
  // A pickup adds 10 to 19 rounds to the starting 50.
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
    // Page 0 serves as scratch space, leaving the finished frame on page 1 intact. The cell starts
    // at (120, 80), which is 20 right of and 20 above player 1, so its place at (180, 205) puts
    // the player at (160, 225).
    DrawCell(0, 0, -2, 1);
    // Set only here, so the test also fails if the callback never runs.
    shown = true;
    for (int y = 3; y <= 39; ++y)
      for (int x = 3; x <= 39; ++x) shown = shown && HeadlessPixel(1, 180 + x, 205 + y) == HeadlessPixel(0, x, y);
  };
  PlayRecorded(10, setup, {}, 1, rec, 7, afterFrame);
  ASSERT_EQ(rec.size(), 1u);
  // Ammunition is placed before energy and so gets the only floor cell. It stays there because
  // player 1's look-ahead reaches x = 110 and the cell begins at 120.
  EXPECT_EQ(CellAt(4, 3), -2);
  EXPECT_TRUE(shown);
}

TEST(Spawn, NoFloorAtAllSkipsBoth) {
  InGame(4, [] {
    for (int c = 1; c <= 4; ++c)
      for (int r = 1; r <= 4; ++r) CellAt(c, r) = -1;
    SpawnPickups();
    // All 4 x 4 cells must still be blocks: with no floor to be found, spawning overwrites
    // nothing.
    EXPECT_EQ(CountCode(4, -1), 16);
    int c = 0;
    int r = 0;
    EXPECT_FALSE(FindFloorCell(c, r));
  });
}

// A map of size 4 covers 0 up to but not including 160. The value -0.5 must not be truncated into
// column 1, and 1e300 and NaN have to be rejected before any conversion to an integer, which would
// be undefined for them.
TEST(Cells, PointsOutsideTheMapReadAsBlocksAndChangeNothing) {
  InGame(4, [] {
    CellAt(1, 1) = 0;
    EXPECT_EQ(CellCodeAt(0, 0), 0);
    EXPECT_EQ(CellCodeAt(-0.5, 10), -1);
    EXPECT_EQ(CellCodeAt(160, 10), -1);
    EXPECT_EQ(CellCodeAt(10, 1e300), -1);
    EXPECT_EQ(CellCodeAt(std::nan(""), 10), -1);
    // Map generation never lays code 3, so a single cell holding it would reveal a stray write.
    SetCellAt(-1, -1, 3);
    SetCellAt(200, 200, 3);
    EXPECT_EQ(CountCode(4, 3), 0);
    EXPECT_EQ(CellCodeAt(159.99, 159.99), 1);
  });
}

}  // namespace
