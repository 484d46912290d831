// The two views drawn each frame: the cells around each player, water
// animation, masks and frames, the vehicles and the shots in sight.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tests/duel/duel_support.h"

namespace {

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

// Draws the scene on page 1 and shows that page.
void DrawSceneOnPageOne() {
  SetActivePage(1);
  ClearDevice();
  DrawScene();
  SetVisualPage(1);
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
      EXPECT_EQ(CountColour(CaptureRect(x0, y0, x1, y1), 0), (x1 - x0 + 1) * (y1 - y0 + 1));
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
    EXPECT_GT(CountColour(CaptureRect(150, 219, 169, 231), 0), 60);
    EXPECT_GT(CountColour(CaptureRect(450, 219, 469, 231), 0), 60);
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
      int black = CountColour(CaptureRect(sx - 10, sy - 6, sx + 9, sy + 6), 0);
      int sx2 = Round(460 - c.dx);
      int sy2 = Round(225 - c.dy);
      int black2 = CountColour(CaptureRect(sx2 - 10, sy2 - 6, sx2 + 9, sy2 + 6), 0);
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
      int yellow = CountColour(CaptureRect(sx - 6, sy - 6, sx + 6, sy + 6), 14);
      if (c.seen)
        EXPECT_GT(yellow, 0);
      else
        EXPECT_EQ(yellow, 0);
    });
  }
}

}  // namespace
