// Shots: firing limits, what they do to cells and players, explosions and
// the sounds of each event.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/duel/duel_support.h"

namespace {

// Puts a live shot at (x, y) flying along heading.
void PlaceShot(real x, real y, real heading) {
  ShotCount = static_cast<int16_t>(ShotCount + 1);
  Shots[ShotCount] = {x, y, heading};
}

TEST(Firing, ReloadsEverySecondFrameAndKeepsFifteenInTheAir) {
  std::vector<FrameRecord> rec;
  auto setup = [] {
    // Far apart on a wide open map, guns pointing away from each other.
    Players[1].X = 1000;
    Players[1].Y = 2000;
    Players[1].Heading = 180;
    Players[2].X = 3000;
    Players[2].Y = 2000;
    Players[2].Heading = 0;
  };
  PlayRecorded(100, setup, HeldFromStart({kKeyLeftCtrl, kKeyRightCtrl}), 24, rec);
  ASSERT_EQ(rec.size(), 24u);
  int maxShots = 0;
  for (size_t f = 0; f < rec.size(); ++f) {
    maxShots = std::max(maxShots, rec[f].shots);
    EXPECT_LE(rec[f].shots, 15);
    if (f >= 2) {
      // Never two shots of one player within two frames.
      EXPECT_LE(rec[f - 2].p1.Ammo - rec[f].p1.Ammo, 1) << f;
      EXPECT_LE(rec[f - 2].p2.Ammo - rec[f].p2.Ammo, 1) << f;
    }
  }
  EXPECT_EQ(maxShots, 15);
  // Reload starts at 0 and counts up once per frame, so the first shots
  // leave in frame 3, then both players fire every second frame.
  EXPECT_EQ(rec[0].shots, 0);
  EXPECT_EQ(rec[1].shots, 0);
  EXPECT_EQ(rec[2].shots, 2);
  EXPECT_EQ(rec[3].shots, 2);
  EXPECT_EQ(rec[4].shots, 4);
  int fired = (50 - rec.back().p1.Ammo) + (50 - rec.back().p2.Ammo);
  EXPECT_EQ(fired, 15);
  EXPECT_EQ(rec.back().explosions, 0);
}

TEST(Firing, PlayerTwoFiresFirstWhenOneSlotIsLeft) {
  std::vector<FrameRecord> rec;
  auto setup = [] {
    for (int i = 0; i < 14; ++i) PlaceShot(2000, 1000 + 40 * i, 90);
    Players[1].Reload = 2;
    Players[2].Reload = 2;
    Players[1].X = 500;
    Players[1].Y = 500;
    Players[2].X = 3500;
    Players[2].Y = 3500;
  };
  PlayRecorded(100, setup, HeldFromStart({kKeyLeftCtrl, kKeyRightCtrl}), 1, rec);
  ASSERT_EQ(rec.size(), 1u);
  EXPECT_EQ(rec[0].shots, 15);
  EXPECT_EQ(rec[0].p2.Ammo, 49);
  EXPECT_EQ(rec[0].p1.Ammo, 50);
  EXPECT_EQ(rec[0].p1.Reload, 2);
  EXPECT_EQ(rec[0].p2.Reload, 1);
}

TEST(Firing, NoAmmunitionNoShot) {
  std::vector<FrameRecord> rec;
  auto setup = [] {
    Players[1].Reload = 2;
    Players[1].Ammo = 0;
  };
  PlayRecorded(20, setup, HeldFromStart({kKeyLeftCtrl}), 3, rec);
  ASSERT_EQ(rec.size(), 3u);
  EXPECT_EQ(rec[2].shots, 0);
  EXPECT_EQ(rec[2].p1.Ammo, 0);
}

TEST(Firing, ShotStartsAtTheMuzzleAndKicksTheTurn) {
  InGame(20, [] {
    PlayerState& p = Players[1];
    p.X = 300;
    p.Y = 300;
    p.Heading = 90;
    p.Reload = 2;
    size_t before = HeadlessTones().size();
    Fire(1);
    ASSERT_EQ(ShotCount, 1);
    EXPECT_NEAR(Shots[1].X, 300, 1e-9);
    EXPECT_NEAR(Shots[1].Y, 315, 1e-9);
    EXPECT_DOUBLE_EQ(Shots[1].Heading, 90);
    EXPECT_EQ(p.Ammo, 49);
    EXPECT_EQ(p.Reload, 0);
    EXPECT_GE(p.TurnRate, -3);
    EXPECT_LE(p.TurnRate, 2);
    EXPECT_EQ(p.TurnRate, std::trunc(p.TurnRate));
    EXPECT_EQ(TonesFrom(before), FireTones());
  });
}

// With the gun against a wall the shot is born inside it; it is resolved
// in the next frame, after its first 13-pixel move.
TEST(Firing, AShotBornInsideAWallIsResolvedAfterItsFirstMove) {
  std::vector<FrameRecord> rec;
  std::vector<int> wall;
  auto setup = [] {
    Players[1].X = 228;  // muzzle at x 243, inside column 7 (240..280)
    Players[1].Y = 100;
    Players[1].Reload = 2;
    CellAt(7, 3) = 5;
  };
  Script s;
  s.Wait(1).KeyDown(kKeyLeftCtrl).Wait(500).KeyUp(kKeyLeftCtrl);
  PlayRecorded(10, setup, s, 2, rec, 7, [&] { wall.push_back(CellAt(7, 3)); });
  ASSERT_EQ(rec.size(), 2u);
  EXPECT_EQ(rec[0].shots, 1);
  EXPECT_EQ(rec[0].explosions, 0);
  EXPECT_EQ(rec[1].shots, 0);
  EXPECT_EQ(wall, (std::vector<int>{5, 4}));
  EXPECT_EQ(Explosions[1].X, 256);
  EXPECT_EQ(Explosions[1].Y, 100);
}

// Firing redraws the panel at once: the shot's ammunition is gone from
// the box on both pages within the frame.
TEST(Firing, TheAmmunitionBoxFollowsEveryShot) {
  std::vector<FrameRecord> rec;
  std::vector<int> shown[2];
  auto setup = [] {
    Players[1].X = 200;
    Players[1].Y = 200;
    Players[1].Reload = 2;
  };
  auto afterFrame = [&] {
    for (int page : {0, 1})
      for (int y = 76; y <= 101; ++y)
        for (int x = 60; x <= 160; ++x) shown[page].push_back(HeadlessPixel(page, x, y));
  };
  Script s;
  s.Wait(1).KeyDown(kKeyLeftCtrl).Wait(500).KeyUp(kKeyLeftCtrl);
  PlayRecorded(10, setup, s, 1, rec, 7, afterFrame);
  ASSERT_EQ(rec.size(), 1u);
  ASSERT_EQ(rec[0].p1.Ammo, 49);
  EXPECT_FALSE(PanelDirty);
  std::vector<int> expected;
  RunHeadless({}, [&] {
    int driver = VGA;
    int mode = VGAMed;
    InitGraph(driver, mode, "");
    SetTextStyle(TriplexFont, HorizDir, 1);
    TextPanel(60, 76, 160, 101, "49 M");
    for (int y = 76; y <= 101; ++y)
      for (int x = 60; x <= 160; ++x) expected.push_back(HeadlessPixel(0, x, y));
  });
  EXPECT_EQ(shown[0], expected);
  EXPECT_EQ(shown[1], expected);
}

TEST(Firing, AFullTableTakesNoMoreShots) {
  InGame(20, [] {
    for (int i = 0; i < 15; ++i) PlaceShot(100, 100, 0);
    size_t before = HeadlessTones().size();
    Fire(1);
    EXPECT_EQ(ShotCount, 15);
    EXPECT_EQ(Players[1].Ammo, 50);
    EXPECT_TRUE(TonesFrom(before).empty());
  });
}

TEST(ShotsAndCells, AStrongWallTakesFiveShots) {
  InGame(10, [] {
    CellAt(5, 5) = 5;
    std::vector<int> codes;
    for (int i = 0; i < 5; ++i) {
      PlaceShot(150, 180, 0);  // the next move ends at x 163, in column 5
      UpdateShots();
      codes.push_back(CellAt(5, 5));
      EXPECT_EQ(ShotCount, 0);
    }
    EXPECT_EQ(codes, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(ExplosionCount, 5);
    EXPECT_EQ(Explosions[1].X, 163);
    EXPECT_EQ(Explosions[1].Y, 180);
    EXPECT_EQ(Explosions[1].Timer, 10);
    // Floor lets the next shot fly on.
    PlaceShot(150, 180, 0);
    UpdateShots();
    EXPECT_EQ(ShotCount, 1);
  });
}

TEST(ShotsAndCells, WaterBecomesAWeakWallThenFloor) {
  InGame(10, [] {
    CellAt(5, 5) = 6;
    PlaceShot(150, 180, 0);
    UpdateShots();
    EXPECT_EQ(CellAt(5, 5), 1);
    PlaceShot(150, 180, 0);
    UpdateShots();
    EXPECT_EQ(CellAt(5, 5), 0);
    EXPECT_EQ(ShotCount, 0);
    EXPECT_EQ(ExplosionCount, 2);
  });
}

TEST(ShotsAndCells, BlocksStopShotsAndStayBlocks) {
  InGame(10, [] {
    CellAt(5, 5) = -1;
    PlaceShot(150, 180, 0);
    UpdateShots();
    EXPECT_EQ(CellAt(5, 5), -1);
    EXPECT_EQ(ShotCount, 0);
    EXPECT_EQ(ExplosionCount, 1);
  });
}

// A shot ending at a pickup or at water stops the frame's shot processing.
TEST(ShotsAndCells, DestroyedPickupLeavesAWallAndStopsTheFrame) {
  const struct {
    int code;
    int after;
  } cases[] = {{-2, 4}, {-3, 4}, {6, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    InGame(10, [&] {
      CellAt(5, 5) = static_cast<int8_t>(c.code);
      PlaceShot(150, 180, 0);
      // Later in the table: neither moves this frame, not even the one a
      // step past the shot that moved down.
      PlaceShot(200, 300, 90);
      PlaceShot(250, 300, 90);
      UpdateShots();
      EXPECT_EQ(CellAt(5, 5), c.after);
      ASSERT_EQ(ShotCount, 2);
      EXPECT_DOUBLE_EQ(Shots[1].X, 200);
      EXPECT_DOUBLE_EQ(Shots[1].Y, 300);
      EXPECT_DOUBLE_EQ(Shots[2].Y, 300);
      EXPECT_EQ(ExplosionCount, 1);
    });
  }
}

TEST(ShotsAndCells, TwoShotsEndingAtWallsBothExplodeAndTheSkippedOneWaits) {
  InGame(10, [] {
    CellAt(5, 5) = 3;
    CellAt(7, 7) = 3;
    PlaceShot(150, 180, 0);  // ends in column 5 at x 163
    PlaceShot(200, 100, 0);  // moves into entry 1 and waits a frame
    PlaceShot(260, 260, 0);  // ends in column 7 at x 273
    UpdateShots();
    EXPECT_EQ(CellAt(5, 5), 2);
    EXPECT_EQ(CellAt(7, 7), 2);
    EXPECT_EQ(ExplosionCount, 2);
    ASSERT_EQ(ShotCount, 1);
    EXPECT_DOUBLE_EQ(Shots[1].X, 200);
    UpdateShots();
    ASSERT_EQ(ShotCount, 1);
    EXPECT_NEAR(Shots[1].X, 213, 1e-9);
  });
}

TEST(ShotsAndCells, LeavingTheMapEndsTheShot) {
  InGame(10, [] {
    PlaceShot(395, 100, 0);
    PlaceShot(100, 5, 270);
    UpdateShots();
    // The first removal lets the second wait one frame.
    EXPECT_EQ(ShotCount, 1);
    UpdateShots();
    EXPECT_EQ(ShotCount, 0);
    EXPECT_EQ(ExplosionCount, 2);
    EXPECT_EQ(Explosions[1].X, 408);
    EXPECT_EQ(Explosions[2].Y, -8);
    size_t before = HeadlessTones().size();
    PlaceShot(395, 100, 0);
    UpdateShots();
    EXPECT_EQ(TonesFrom(before), ImpactTones());
  });
}

TEST(ShotsAndCells, AFullExplosionTableStillEndsTheShot) {
  InGame(10, [] {
    ExplosionCount = 40;
    for (int e = 1; e <= 40; ++e) Explosions[e] = {100, 100, 10};
    CellAt(5, 5) = 2;
    PlaceShot(150, 180, 0);
    UpdateShots();
    EXPECT_EQ(ShotCount, 0);
    EXPECT_EQ(ExplosionCount, 40);
    EXPECT_EQ(CellAt(5, 5), 1);
  });
}

TEST(Hits, TheShooterCanBeHitByItsOwnShot) {
  InGame(20, [] {
    PlayerState& p = Players[1];
    p.X = 300;
    p.Y = 300;
    p.Reload = 2;
    Fire(1);
    // The vehicle runs into its shot's path before the shot moves.
    p.X = 300 + 15 + 13 + 5;
    size_t before = HeadlessTones().size();
    UpdateShots();
    EXPECT_EQ(ShotCount, 0);
    EXPECT_EQ(ExplosionCount, 1);
    EXPECT_LE(p.Energy, 80);
    EXPECT_GE(p.Energy, 71);
    EXPECT_DOUBLE_EQ(p.Speed, 7);
    EXPECT_GE(p.Heading, 0);
    EXPECT_LT(p.Heading, 360);
    EXPECT_EQ(p.Heading, std::trunc(p.Heading));
    EXPECT_TRUE(PanelDirty);
    EXPECT_EQ(Players[2].Energy, 100);
    EXPECT_EQ(TonesFrom(before), Concat(HitTones(), ImpactTones()));
  });
}

TEST(Hits, AHitStopsTheOtherShotsForTheFrame) {
  InGame(20, [] {
    Players[2].X = 500;
    Players[2].Y = 500;
    PlaceShot(490, 500, 0);
    PlaceShot(100, 300, 0);
    UpdateShots();
    EXPECT_LE(Players[2].Energy, 80);
    ASSERT_EQ(ShotCount, 1);
    EXPECT_DOUBLE_EQ(Shots[1].X, 100);
  });
}

// A shot hits a player whose centre is nearer than 13 pixels after its
// move; at exactly 13 it flies on.
TEST(Hits, OnlyNearerThanThirteenPixels) {
  const struct {
    real x, y;
    bool hits;
  } cases[] = {{487, 500, false}, {487.5, 500, true}, {500, 513, false}, {500, 512.9, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    InGame(20, [&] {
      Players[2].X = 500;
      Players[2].Y = 500;
      PlaceShot(c.x - 13, c.y, 0);  // the move brings it to (x, y)
      UpdateShots();
      EXPECT_EQ(ShotCount, c.hits ? 0 : 1);
      EXPECT_EQ(Players[2].Energy < 100, c.hits);
    });
  }
}

// The random amounts of the game take every value of their ranges and no
// other: hit damage 20..29, whole headings after a hit, the recoil kick
// -3..+2, ammunition pickups of 10..19.
TEST(Hits, RandomAmountsCoverTheirWholeRanges) {
  std::set<int> damage, kick, ammo;
  bool wholeHeadings = true;
  int rounds = 0;
  HeadlessOptions options;
  options.IdleLimitMs = 1000000000;  // the sounds take a minute of game time
  RunHeadless({}, [&] {
    StartTestGame(20);
    PlayerState& p = Players[2];
    p.X = 500;
    p.Y = 500;
    for (int i = 0; i < 150; ++i) {
      p.Energy = 1000;
      HitPlayer(2);
      damage.insert(1000 - p.Energy);
      wholeHeadings = wholeHeadings && p.Heading >= 0 && p.Heading < 360 && p.Heading == std::trunc(p.Heading);
      p.TurnRate = 0;
      p.Reload = 2;
      ShotCount = 0;
      Fire(2);
      kick.insert(Round(p.TurnRate));
      const int before = p.Ammo;
      TakePickup(-2, 2);
      ammo.insert(p.Ammo - before);
      ++rounds;
    }
  }, options);
  EXPECT_EQ(rounds, 150);
  EXPECT_EQ(damage, (std::set<int>{20, 21, 22, 23, 24, 25, 26, 27, 28, 29}));
  EXPECT_EQ(kick, (std::set<int>{-3, -2, -1, 0, 1, 2}));
  EXPECT_EQ(ammo, (std::set<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
  EXPECT_TRUE(wholeHeadings);
}

// A last hit on either player ends the game inside its frame and names
// the other player as the winner.
TEST(Hits, TheLastHitNamesTheOtherPlayerTheWinner) {
  for (int target : {1, 2}) {
    SCOPED_TRACE(target);
    int x = 0;
    int w = 0;
    const int y = 174 - 25;
    const std::vector<bool> expected = TextPicture(WinnerText(3 - target), x, y, w);
    std::vector<FrameRecord> rec;
    auto setup = [target] {
      Players[target].X = 300;
      Players[target].Y = 300;
      Players[target].Energy = 1;
      PlaceShot(280, 300, 0);
    };
    // Nobody closes the message: the run stops at its time limit with the
    // box on the screen.
    RunResult r = PlayRecorded(20, setup, {}, 1, rec);
    EXPECT_EQ(r.End, RunEnd::TimeLimit);
    EXPECT_TRUE(rec.empty());
    EXPECT_LE(Players[target].Energy, 0);
    EXPECT_EQ(Players[3 - target].Energy, 100);
    EXPECT_EQ(HeadlessVisualPixel(319, 174 - 80 + 8), 1);  // the box's title bar
    EXPECT_EQ(BlackPixelsShown(x, y, w), expected);
  }
}

// Plays frames with one shot heading for player 1, who starts with the
// given energy; returns the run.
RunResult ShootPlayerOne(int energy, std::vector<FrameRecord>& rec) {
  auto setup = [energy] {
    Players[1].X = 300;
    Players[1].Y = 300;
    Players[1].Energy = static_cast<int16_t>(energy);
    PlaceShot(280, 300, 0);
  };
  Script s;
  s.Wait(3000).Enter();
  return PlayRecorded(20, setup, s, 3, rec);
}

TEST(Hits, AHitToExactlyZeroEndsTheGameWithTheOtherPlayerWinning) {
  std::vector<FrameRecord> rec;
  RunResult first = ShootPlayerOne(100, rec);
  ASSERT_EQ(first.End, RunEnd::Exit);
  EXPECT_EQ(first.Code, 0);
  ASSERT_FALSE(rec.empty());
  int damage = 100 - rec[0].p1.Energy;
  ASSERT_GE(damage, 20);
  ASSERT_LE(damage, 29);

  // The same seed gives the same damage: now it takes the last point.
  RunResult last = ShootPlayerOne(damage, rec);
  EXPECT_TRUE(rec.empty());  // ended inside the first frame
  EXPECT_EQ(last.End, RunEnd::Exit);
  EXPECT_EQ(last.Code, 1);
  EXPECT_EQ(last.Output, " Bue.");
  EXPECT_EQ(Players[1].Energy, 0);
  EXPECT_EQ(GetKeyEventHandler(), nullptr);

  RunResult survives = ShootPlayerOne(damage + 1, rec);
  EXPECT_EQ(survives.Code, 0);
  EXPECT_EQ(survives.Output, "");
}

TEST(Explosions, ShowFramesTenDownToOneThenVanish) {
  InGame(10, [] {
    Players[1].X = 200;
    Players[1].Y = 200;
    ExplosionCount = 1;
    Explosions[1] = {230, 200, 10};
    std::vector<int> shown;
    while (ExplosionCount > 0 && shown.size() < 20) {
      shown.push_back(Explosions[1].Timer);
      SetActivePage(1);
      DrawExplosions();
      // The picture of this frame sits with its left edge at the
      // explosion's x and its top 10 pixels above its y.
      SetActivePage(0);
      PutPicture(0, 0, ExplosionImages[shown.back()]);
      int same = 0;
      for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
          same += HeadlessPixel(1, 160 + 30 + x, 225 - 10 + y) == HeadlessPixel(0, x, y);
      EXPECT_EQ(same, 21 * 21) << shown.back();
    }
    EXPECT_EQ(shown, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  });
}

TEST(Explosions, TenFramesOnScreenFromTheFrameTheShotEnds) {
  std::vector<FrameRecord> rec;
  std::vector<int> shown;  // the explosion picture on the shown page, 0 for none
  auto setup = [] {
    Players[1].X = 200;
    Players[1].Y = 200;
    Players[1].Reload = 2;
    CellAt(7, 6) = 5;  // the shot from x 215 ends in it at x 241
  };
  auto afterFrame = [&] {
    int page = GetVisualPage();
    SetActivePage(page);
    int found = 0;
    for (int j = 1; j <= 10 && found == 0; ++j) {
      // The top-left corner of the page is free to draw on.
      PutPicture(0, 0, ExplosionImages[j]);
      bool same = true;
      for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
          same = same && HeadlessPixel(page, 201 + x, 215 + y) == HeadlessPixel(page, x, y);
      if (same) found = j;
    }
    shown.push_back(found);
  };
  Script s;
  s.Wait(1).KeyDown(kKeyLeftCtrl).Wait(500).KeyUp(kKeyLeftCtrl);
  PlayRecorded(10, setup, s, 14, rec, 7, afterFrame);
  ASSERT_EQ(rec.size(), 14u);
  EXPECT_EQ(rec[0].shots, 1);
  EXPECT_EQ(rec[1].shots, 1);  // at x 228
  EXPECT_EQ(rec[2].shots, 0);  // ended at x 241
  EXPECT_EQ(CellAt(7, 6), 4);
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}));
  EXPECT_EQ(rec[10].explosions, 1);
  EXPECT_EQ(rec[11].explosions, 0);
}

TEST(Explosions, AnEndingExplosionLetsTheNextWaitAFrame) {
  InGame(10, [] {
    ExplosionCount = 3;
    Explosions[1] = {100, 100, 1};
    Explosions[2] = {110, 100, 5};
    Explosions[3] = {120, 100, 7};
    DrawExplosions();
    ASSERT_EQ(ExplosionCount, 2);
    EXPECT_EQ(Explosions[1].Timer, 5);  // moved down, not aged this frame
    EXPECT_EQ(Explosions[2].Timer, 6);
  });
}

// The shot picture is put 5 pixels left of and above the rounded place.
TEST(Explosions, ShotAndExplosionPicturesSitWhereTheyArePut) {
  InGame(10, [] {
    SetActivePage(0);
    ClearDevice();
    PutPicture(0, 0, ShotImage);
    SetActivePage(1);
    SetFillStyle(SolidFill, 13);
    Bar(0, 0, GetMaxX(), GetMaxY());
    DrawShot(100.4, 50.6);  // rounds to (100, 51): the picture at (95, 46)
    int same = 0;
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 7; ++x) same += HeadlessPixel(1, 95 + x, 46 + y) == HeadlessPixel(0, x, y);
    EXPECT_EQ(same, 49);
    for (int i = -1; i <= 7; ++i) {
      EXPECT_EQ(HeadlessPixel(1, 94, 46 + i), 13) << i;
      EXPECT_EQ(HeadlessPixel(1, 102, 46 + i), 13) << i;
      EXPECT_EQ(HeadlessPixel(1, 95 + i, 45), 13) << i;
      EXPECT_EQ(HeadlessPixel(1, 95 + i, 53), 13) << i;
    }
  });
}

TEST(Explosions, DrawnOnlyWithinEightyPixels) {
  InGame(10, [] {
    Players[1].X = 200;
    Players[1].Y = 200;
    Players[2].X = 380;
    Players[2].Y = 380;
    SetActivePage(1);
    ClearDevice();
    ExplosionCount = 2;
    Explosions[1] = {280, 200, 10};  // exactly 80 away: drawn
    Explosions[2] = {200, 281, 10};  // 81 away: not drawn
    DrawExplosions();
    auto nonBlack = [](int x0, int y0) {
      int count = 0;
      for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) count += HeadlessPixel(1, x0 + x, y0 + y) != 0;
      return count;
    };
    EXPECT_GT(nonBlack(160 + 80, 215), 0);
    EXPECT_EQ(nonBlack(160, 225 + 81 - 10), 0);
  });
}

}  // namespace
