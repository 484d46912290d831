// Vehicle movement through the frame loop and MovePlayer on hand-built maps.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/duel/duel_support.h"

namespace {

TEST(Thrust, SpeedSettlesAtTwoAndThreePixelsPerFrame) {
  std::vector<FrameRecord> rec;
  auto setup = [] {
    Players[1].X = 100;
    Players[1].Y = 100;
    Players[2].X = 100;
    Players[2].Y = 500;
  };
  RunResult r = PlayRecorded(30, setup, HeldFromStart({kKeyW, kKeyUp}), 20, rec);
  ASSERT_EQ(r.End, RunEnd::Exit);
  ASSERT_EQ(rec.size(), 20u);
  // First frame: +1, moved by 1, decayed to 2/3.
  EXPECT_DOUBLE_EQ(rec[0].p1.X, 101);
  EXPECT_NEAR(rec[0].p1.Speed, 1 / 1.5, 1e-12);
  EXPECT_NEAR(rec[19].p1.Speed, 2, 1e-3);
  EXPECT_NEAR(rec[19].p2.Speed, 2, 1e-3);
  EXPECT_NEAR(rec[19].p1.X - rec[18].p1.X, 3, 1e-3);
  EXPECT_NEAR(rec[19].p2.X - rec[18].p2.X, 3, 1e-3);
  EXPECT_DOUBLE_EQ(rec[19].p1.Y, 100);
  EXPECT_EQ(rec[19].p1.Energy, 100);
}

TEST(Thrust, TurnSettlesAtTenAndTwoThirdsDegrees) {
  std::vector<FrameRecord> rec;
  PlayRecorded(20, nullptr, HeldFromStart({kKeyD, kKeyLeft}), 25, rec);
  ASSERT_EQ(rec.size(), 25u);
  EXPECT_DOUBLE_EQ(rec[0].p1.Heading, 4);
  EXPECT_DOUBLE_EQ(rec[0].p2.Heading, -4);
  EXPECT_NEAR(rec[24].p1.Heading - rec[23].p1.Heading, 32.0 / 3, 1e-3);
  EXPECT_NEAR(rec[24].p2.Heading - rec[23].p2.Heading, -32.0 / 3, 1e-3);
  // Turning alone never moves the vehicle.
  EXPECT_DOUBLE_EQ(rec[24].p1.X, 60);
}

TEST(Thrust, BothBrakeAndThrustKeysActInTheSameFrame) {
  std::vector<FrameRecord> rec;
  auto setup = [] {
    Players[2].X = 300;
    Players[2].Y = 300;
  };
  PlayRecorded(20, setup, HeldFromStart({kKeyUp, kKeyDown, kKeyW, kKeyS}), 3, rec);
  ASSERT_EQ(rec.size(), 3u);
  // Player 2: +1 - 0.5; player 1: +1 - 1.
  EXPECT_DOUBLE_EQ(rec[0].p2.X, 300.5);
  EXPECT_NEAR(rec[0].p2.Speed, 0.5 / 1.5, 1e-12);
  EXPECT_DOUBLE_EQ(rec[0].p1.Speed, 0);
  EXPECT_DOUBLE_EQ(rec[2].p1.X, 60);
}

// A vehicle at (x, 100) in cell column 3, row 3 of a 10 x 10 floor map.
struct BumpCase {
  const char* name;
  real x;
  real speed;
  int wallColumn;
  int wallCode;
  int energyCost;
  real speedAfter;
};

TEST(Bump, ReversesAndHalvesTheSpeedAndCostsEnergy) {
  const BumpCase cases[] = {
      {"speed 3", 108, 3, 4, 5, 1, -1.5},
      {"speed 7 after a hit", 108, 7, 4, 5, 1, -3.5},
      {"speed 7.5", 108, 7.5, 4, -1, 2, -3.75},
      {"speed 2 costs nothing", 108, 2, 4, 1, 0, -1},
      {"backwards", 92, -3, 2, 5, 1, 1.5},
      {"backwards into a block", 92, -7.5, 2, -1, 2, 3.75},
  };
  for (const BumpCase& c : cases) {
    SCOPED_TRACE(c.name);
    InGame(10, [&] {
      CellAt(c.wallColumn, 3) = static_cast<int8_t>(c.wallCode);
      PlayerState& p = Players[1];
      p.X = c.x;
      p.Y = 100;
      p.Speed = c.speed;
      MovePlayer(1, c.speed, 0);
      EXPECT_DOUBLE_EQ(p.X, c.x);
      EXPECT_DOUBLE_EQ(p.Y, 100);
      EXPECT_EQ(p.Energy, 100 - c.energyCost);
      EXPECT_DOUBLE_EQ(p.Speed, c.speedAfter);
      EXPECT_TRUE(PanelDirty);
      EXPECT_EQ(CellAt(c.wallColumn, 3), c.wallCode);
    });
  }
}

TEST(Bump, FloorAheadLetsTheVehicleMove) {
  InGame(10, [] {
    CellAt(4, 3) = 5;
    PlayerState& p = Players[1];
    p.X = 106;
    p.Y = 100;
    p.Speed = 3;
    MovePlayer(1, 3, 0);  // look-ahead 119: still in column 3
    EXPECT_DOUBLE_EQ(p.X, 109);
    EXPECT_EQ(p.Energy, 100);
    EXPECT_FALSE(PanelDirty);
  });
}

// The look-ahead point lies 10 pixels ahead along x and 6 along y: one
// pixel short of the wall's cell the vehicle moves, at the cell it bumps.
TEST(Bump, LookAheadReachesTenPixelsAlongXAndSixAlongY) {
  struct Case {
    const char* name;
    real x, y, dx, dy;
    int wallColumn, wallRow;
    bool bumps;
  };
  const Case cases[] = {
      {"right, short", 106, 100, 3, 0, 4, 3, false}, {"right, at", 107, 100, 3, 0, 4, 3, true},
      {"left, short", 93, 100, -3, 0, 2, 3, false},  {"left, at", 92, 100, -3, 0, 2, 3, true},
      {"down, short", 100, 110, 0, 3, 3, 4, false},  {"down, at", 100, 111, 0, 3, 3, 4, true},
      {"up, short", 100, 89, 0, -3, 3, 2, false},    {"up, at", 100, 88, 0, -3, 3, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InGame(10, [&] {
      CellAt(c.wallColumn, c.wallRow) = 5;
      PlayerState& p = Players[1];
      p.X = c.x;
      p.Y = c.y;
      p.Speed = 3;
      MovePlayer(1, c.dx, c.dy);
      EXPECT_DOUBLE_EQ(p.X, c.bumps ? c.x : c.x + c.dx);
      EXPECT_DOUBLE_EQ(p.Y, c.bumps ? c.y : c.y + c.dy);
      EXPECT_DOUBLE_EQ(p.Speed, c.bumps ? -1.5 : 3);
      EXPECT_EQ(p.Energy, c.bumps ? 99 : 100);
    });
  }
}

TEST(Bump, OnBothAxesQuartersTheSpeedAndCostsTwice) {
  InGame(10, [] {
    CellAt(4, 3) = 5;
    CellAt(3, 4) = 5;
    PlayerState& p = Players[1];
    p.X = 108;
    p.Y = 108;
    p.Heading = 45;
    p.Speed = 10;
    real d = 10 * std::cos(DegToRad(45));
    MovePlayer(1, d, d);
    EXPECT_DOUBLE_EQ(p.X, 108);
    EXPECT_DOUBLE_EQ(p.Y, 108);
    // |Round(10 / 5)| then |Round(-5 / 5)|.
    EXPECT_EQ(p.Energy, 97);
    EXPECT_DOUBLE_EQ(p.Speed, 2.5);
  });
}

TEST(Bump, OnlyTheYStepBumpsInACorner) {
  InGame(10, [] {
    CellAt(3, 4) = 5;
    PlayerState& p = Players[1];
    p.X = 108;
    p.Y = 108;
    p.Speed = 10;
    real d = 10 * std::cos(DegToRad(45));
    MovePlayer(1, d, d);
    EXPECT_DOUBLE_EQ(p.X, 108 + d);
    EXPECT_DOUBLE_EQ(p.Y, 108);
    EXPECT_EQ(p.Energy, 98);
    EXPECT_DOUBLE_EQ(p.Speed, -5);
  });
}

TEST(Bump, MapEdgeStopsSilently) {
  InGame(3, [] {
    // A hand-built map whose edge cells are floor.
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) CellAt(i, j) = 0;
    PlayerState& p = Players[1];
    p.X = 115;
    p.Y = 4;
    p.Speed = 3;
    MovePlayer(1, 3, -3);  // x look-ahead 128 beyond 120; y look-ahead -5
    EXPECT_DOUBLE_EQ(p.X, 115);
    EXPECT_DOUBLE_EQ(p.Y, 4);
    EXPECT_EQ(p.Energy, 100);
    EXPECT_DOUBLE_EQ(p.Speed, 3);
  });
}

// A look-ahead point exactly on the map's edge is outside too.
TEST(Bump, LookAheadExactlyOnTheEdgeStopsSilently) {
  struct Case {
    real x, y, dx, dy;
  };
  const Case cases[] = {{107, 60, 3, 0}, {13, 60, -3, 0}, {60, 111, 0, 3}, {60, 9, 0, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    InGame(3, [&] {
      for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) CellAt(i, j) = 0;
      PlayerState& p = Players[1];
      p.X = c.x;
      p.Y = c.y;
      p.Speed = 3;
      MovePlayer(1, c.dx, c.dy);
      EXPECT_DOUBLE_EQ(p.X, c.x);
      EXPECT_DOUBLE_EQ(p.Y, c.y);
      EXPECT_DOUBLE_EQ(p.Speed, 3);
      EXPECT_FALSE(PanelDirty);
    });
  }
}

TEST(Bump, DrivingBackwardsIntoTheBorderThroughTheFrameLoop) {
  std::vector<FrameRecord> rec;
  auto setup = [] {
    Players[1].X = 70;
    Players[1].Y = 60;
  };
  PlayRecorded(10, setup, HeldFromStart({kKeyS}), 12, rec);
  ASSERT_EQ(rec.size(), 12u);
  size_t bump = 0;
  while (bump < rec.size() && rec[bump].p1.Energy == 100) ++bump;
  ASSERT_LT(bump, rec.size());
  ASSERT_GT(bump, 0u);
  EXPECT_EQ(rec[bump].p1.Energy, 99);
  EXPECT_DOUBLE_EQ(rec[bump].p1.X, rec[bump - 1].p1.X);
  EXPECT_GT(rec[bump].p1.Speed, 0);  // bounced forwards
  EXPECT_LT(rec[bump - 1].p1.Speed, 0);
  for (const FrameRecord& f : rec) EXPECT_GE(f.p1.X, 50);
}

TEST(Water, ThrowsThePlayerOntoTheOnlyFloorCell) {
  InGame(6, [] {
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 6; ++j) CellAt(i, j) = 5;
    CellAt(4, 3) = 6;
    CellAt(5, 5) = 0;
    PlayerState& p = Players[1];
    p.X = 108;
    p.Y = 100;
    p.Heading = 0;
    p.Speed = 3;
    p.TurnRate = 1.5;
    size_t before = HeadlessTones().size();
    MovePlayer(1, 3, 0);
    // The centre of the floor cell, then this frame's step from there.
    EXPECT_DOUBLE_EQ(p.X, 183);
    EXPECT_DOUBLE_EQ(p.Y, 180);
    EXPECT_DOUBLE_EQ(p.Speed, 3);
    EXPECT_DOUBLE_EQ(p.TurnRate, 1.5);
    EXPECT_EQ(p.Energy, 100);
    EXPECT_EQ(CellAt(4, 3), 6);
    EXPECT_EQ(TonesFrom(before), WaterTones());
  });
}

// Driving into water with thrust held: the water sound, then the vehicle
// goes on from the centre of a random floor cell by this frame's step.
TEST(Water, DrivingIntoWaterThrowsTheVehicleOntoAFloorCell) {
  std::vector<FrameRecord> rec;
  size_t toneCount = 0;
  auto setup = [&] {
    Players[1].X = 100;
    Players[1].Y = 100;
    CellAt(4, 3) = 6;  // x 120..160
    toneCount = HeadlessTones().size();
  };
  PlayRecorded(10, setup, HeldFromStart({kKeyW}), 8, rec);
  ASSERT_EQ(rec.size(), 8u);
  size_t jump = 1;
  while (jump < rec.size() && std::abs(rec[jump].p1.X - rec[jump - 1].p1.X) < 4 &&
         rec[jump].p1.Y == rec[jump - 1].p1.Y)
    ++jump;
  ASSERT_LT(jump, rec.size());
  const PlayerState& before = rec[jump - 1].p1;
  const PlayerState& after = rec[jump].p1;
  EXPECT_LT(before.X + 10, 120);
  // Heading 0: the step is along x only, so y is a cell centre.
  const real step = before.Speed + 1;
  const real centreX = after.X - step;
  EXPECT_NEAR(std::fmod(centreX + 20, 40), 0, 1e-9);
  EXPECT_DOUBLE_EQ(std::fmod(after.Y + 20, 40), 0);
  EXPECT_EQ(CellCodeAt(after.X, after.Y), 0);
  EXPECT_EQ(after.Energy, 100);
  EXPECT_EQ(CellAt(4, 3), 6);
  EXPECT_EQ(TonesFrom(toneCount), WaterTones());
}

TEST(Water, WithoutAnyFloorThePlayerStaysAndBumps) {
  InGame(6, [] {
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 6; ++j) CellAt(i, j) = 5;
    CellAt(4, 3) = 6;
    PlayerState& p = Players[1];
    p.X = 108;
    p.Y = 100;
    p.Speed = 3;
    size_t before = HeadlessTones().size();
    MovePlayer(1, 3, 0);
    EXPECT_DOUBLE_EQ(p.X, 108);
    EXPECT_DOUBLE_EQ(p.Y, 100);
    // The x step bumps at the water; the y step, testing the player's own
    // wall cell, bumps again at half the speed (costing nothing more).
    EXPECT_EQ(p.Energy, 99);
    EXPECT_DOUBLE_EQ(p.Speed, 0.75);
    EXPECT_EQ(TonesFrom(before), WaterTones());
  });
}

TEST(Water, AJumpToTheEdgeNeverLooksBeyondTheMap) {
  InGame(4, [] {
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) CellAt(i, j) = 5;
    CellAt(2, 2) = 6;
    CellAt(4, 2) = 0;  // the only floor, at the right edge
    PlayerState& p = Players[1];
    p.X = 60;
    p.Y = 60;
    p.Speed = 12;
    // x look-ahead 82 is water; after the jump to (140, 60) it is 162,
    // outside the map, which stops the vehicle like a block.
    MovePlayer(1, 12, 0);
    EXPECT_DOUBLE_EQ(p.X, 140);
    EXPECT_DOUBLE_EQ(p.Y, 60);
    EXPECT_EQ(p.Energy, 100 - 2);
    EXPECT_DOUBLE_EQ(p.Speed, -6);
  });
}

TEST(Pickup, CountersStopAtTheirLargestValue) {
  InGame(10, [] {
    PlayerState& p = Players[1];
    p.X = 100;
    p.Y = 100;
    p.Ammo = 32760;
    p.Energy = 32765;
    CellAt(3, 3) = -2;
    MovePlayer(1, 0, 0);
    CellAt(3, 3) = -3;
    MovePlayer(1, 0, 0);
    EXPECT_EQ(p.Ammo, 32767);
    EXPECT_EQ(p.Energy, 32767);
  });
}

TEST(Pickup, TakenAtTheNextMoveEvenStandingStill) {
  std::vector<FrameRecord> rec;
  size_t toneCount = 0;
  auto setup = [&] {
    Players[1].X = 100;
    Players[1].Y = 100;
    Players[2].X = 300;
    Players[2].Y = 300;
    CellAt(3, 3) = -3;
    CellAt(8, 8) = -2;
    toneCount = HeadlessTones().size();
  };
  PlayRecorded(10, setup, {}, 2, rec);
  ASSERT_EQ(rec.size(), 2u);
  EXPECT_EQ(rec[0].p1.Energy, 110);
  EXPECT_EQ(rec[0].p1.Ammo, 50);
  EXPECT_GE(rec[0].p2.Ammo, 60);
  EXPECT_LE(rec[0].p2.Ammo, 69);
  EXPECT_EQ(rec[0].p2.Energy, 100);
  EXPECT_EQ(rec[1].p1.Energy, 110);
  EXPECT_EQ(rec[1].p2.Ammo, rec[0].p2.Ammo);
  EXPECT_EQ(CellAt(3, 3), 0);
  EXPECT_EQ(CellAt(8, 8), 0);
  EXPECT_DOUBLE_EQ(rec[1].p1.X, 100);
  EXPECT_EQ(TonesFrom(toneCount), Concat(PickupTones(), PickupTones()));
}

TEST(Pickup, DrivingOntoAPickupTakesItAndMovesOn) {
  InGame(10, [] {
    CellAt(4, 3) = -2;
    PlayerState& p = Players[1];
    p.X = 108;
    p.Y = 100;
    p.Speed = 3;
    size_t before = HeadlessTones().size();
    MovePlayer(1, 3, 0);  // look-ahead 121, in the pickup's cell
    EXPECT_DOUBLE_EQ(p.X, 111);
    EXPECT_GE(p.Ammo, 60);
    EXPECT_LE(p.Ammo, 69);
    EXPECT_EQ(p.Energy, 100);
    EXPECT_DOUBLE_EQ(p.Speed, 3);
    EXPECT_EQ(CellAt(4, 3), 0);
    EXPECT_EQ(TonesFrom(before), PickupTones());
  });
}

TEST(Pickup, EnergyHasNoUpperLimit) {
  InGame(10, [] {
    PlayerState& p = Players[1];
    p.X = 100;
    p.Y = 100;
    for (int i = 0; i < 3; ++i) {
      CellAt(3, 3) = -3;
      MovePlayer(1, 0, 0);
    }
    EXPECT_EQ(p.Energy, 130);
    EXPECT_EQ(CellAt(3, 3), 0);
  });
}

// The body picture is put with its top left 10 pixels left of and 6 above
// the rounded centre; the gun is a black line from 10 to 15 pixels out
// along x and from 7.5 to 12.75 along y.
TEST(Vehicle, BodyAroundItsCentreAndTheGunAlongTheHeading) {
  struct Case {
    real heading;
    std::vector<std::pair<int, int>> gun;     // offsets from the centre, black
    std::vector<std::pair<int, int>> beyond;  // offsets just past the gun, untouched
  };
  const Case cases[] = {
      {0, {{10, 0}, {12, 0}, {15, 0}}, {{16, 0}}},
      {90, {{0, 8}, {0, 10}, {0, 13}}, {{0, 7}, {0, 14}}},  // Round(7.5) = 8
      {180, {{-11, 0}, {-15, 0}}, {{-16, 0}}},
      {270, {{0, -7}, {0, -13}}, {{0, -14}}},  // Round(92.5) = 93
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    InGame(10, [&] {
      // The picture alone at (0, 0) for comparison, then the vehicle on a
      // plain ground centred at (200.4, 100): the picture at (190, 94).
      SetActivePage(0);
      ClearDevice();
      PutPicture(0, 0, BodyImage);
      SetActivePage(1);
      SetFillStyle(SolidFill, 13);
      Bar(0, 0, GetMaxX(), GetMaxY());
      DrawBody(200.4, 100, c.heading);
      int same = 0;
      for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 20; ++x) {
          if (c.heading == 180 && x == 0 && y == 6) continue;  // the gun's first pixel
          same += HeadlessPixel(1, 190 + x, 94 + y) == HeadlessPixel(0, x, y);
        }
      EXPECT_EQ(same, c.heading == 180 ? 259 : 260);
      // Nothing else above or below the picture (the gun's column aside).
      for (int x = 189; x <= 210; ++x) {
        if (x == 200) continue;
        EXPECT_EQ(HeadlessPixel(1, x, 93), 13) << x;
        EXPECT_EQ(HeadlessPixel(1, x, 107), 13) << x;
      }
      for (auto [dx, dy] : c.gun) EXPECT_EQ(HeadlessPixel(1, 200 + dx, 100 + dy), 0) << dx << "," << dy;
      for (auto [dx, dy] : c.beyond) EXPECT_EQ(HeadlessPixel(1, 200 + dx, 100 + dy), 13) << dx << "," << dy;
    });
  }
}

TEST(Helpers, SignDistanceAndDegrees) {
  EXPECT_EQ(Sign(0.001), 1);
  EXPECT_EQ(Sign(-2), -1);
  EXPECT_EQ(Sign(0), 0);
  EXPECT_DOUBLE_EQ(Distance(0, 0, 3, 4), 5);
  EXPECT_DOUBLE_EQ(DegToRad(180), std::numbers::pi);
}

}  // namespace
