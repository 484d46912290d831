// The pictures built at start-up: their sizes, characteristic pixels, and
// the noise that makes the four variants differ.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "duel/kit.h"
#include "duel/sprites.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"

namespace {

constexpr int Background = 13;  // a colour no picture uses

// A picture as put on a page: its pixels inside its bounding box.
struct Picture {
  int width = 0, height = 0;
  std::vector<int> pixels;
  int At(int x, int y) const { return pixels[y * width + x]; }
  int Count(int colour) const {
    int n = 0;
    for (int p : pixels) n += p == colour;
    return n;
  }
};

// Puts the image at (100, 100) on a page of background and reads back the
// box of every pixel that changed.
Picture Read(const ImageBuffer& image) {
  SetFillStyle(SolidFill, Background);
  Bar(0, 0, GetMaxX(), GetMaxY());
  PutPicture(100, 100, image);
  int right = 99, bottom = 99;
  for (int y = 90; y < 200; y++)
    for (int x = 90; x < 200; x++)
      if (GetPixel(x, y) != Background) {
        EXPECT_GE(x, 100);
        EXPECT_GE(y, 100);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  Picture p;
  p.width = right - 99;
  p.height = bottom - 99;
  for (int y = 0; y < p.height; y++)
    for (int x = 0; x < p.width; x++) p.pixels.push_back(GetPixel(100 + x, 100 + y));
  return p;
}

// Every picture, read once after BuildSprites in one headless run.
struct Built {
  Picture cells[8][5];
  Picture medkit, ammo, body, shot;
  Picture explosions[11];
  Picture drawn[8];  // DrawCell results for codes -3..4 (variant 1)
  bool invalidDrawsNothing = false;
  int drawnOutsideCorner = -1;  // pixels BuildSprites changed beyond (59, 59)
};

const Built& Sprites() {
  static Built b;
  static bool done = false;
  if (done) return b;
  done = true;
  RunResult r = RunHeadless(Script{}, [] {
    ResetKit();
    ResetSprites();
    int driver = VGA, mode = VGAMed;
    InitGraph(driver, mode, "");
    SetFillStyle(SolidFill, Background);
    Bar(0, 0, GetMaxX(), GetMaxY());
    BuildSprites();
    b.drawnOutsideCorner = 0;
    for (int y = 0; y < 350; y++)
      for (int x = 0; x < 640; x++)
        if ((x > 59 || y > 59) && GetPixel(x, y) != Background) b.drawnOutsideCorner++;
    for (int row = 0; row <= 7; row++)
      for (int c = 1; c <= 4; c++) b.cells[row][c] = Read(CellImages[row][c]);
    b.medkit = Read(MedkitImage);
    b.ammo = Read(AmmoImage);
    b.body = Read(BodyImage);
    b.shot = Read(ShotImage);
    for (int j = 1; j <= 10; j++) b.explosions[j] = Read(ExplosionImages[j]);
    for (int code = -3; code <= 4; code++) {
      SetFillStyle(SolidFill, Background);
      Bar(0, 0, GetMaxX(), GetMaxY());
      DrawCell(100, 100, code, 1);
      ImageBuffer copy(ImageSize(100, 100, 140, 140));
      GetImage(100, 100, 140, 140, copy.data());
      b.drawn[code + 3] = Read(copy);
    }
    SetFillStyle(SolidFill, Background);
    Bar(0, 0, GetMaxX(), GetMaxY());
    DrawCell(100, 100, 7, 1);
    DrawCell(100, 100, -4, 1);
    DrawCell(100, 100, 0, 0);
    DrawCell(100, 100, 0, 5);
    b.invalidDrawsNothing = GetPixel(100, 100) == Background && GetPixel(120, 120) == Background;
  });
  EXPECT_EQ(r.End, RunEnd::Exit);
  return b;
}

void ExpectSize(const Picture& p, int w, int h, const std::string& name) {
  EXPECT_EQ(p.width, w) << name;
  EXPECT_EQ(p.height, h) << name;
}

bool OnlyColours(const Picture& p, int x1, int y1, int x2, int y2, std::initializer_list<int> colours) {
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++) {
      bool ok = false;
      for (int c : colours) ok = ok || p.At(x, y) == c;
      if (!ok) return false;
    }
  return true;
}

TEST(Sprites, EveryPictureHasItsCapturedSize) {
  const Built& b = Sprites();
  for (int r = 0; r <= 7; r++)
    for (int c = 1; c <= 4; c++) ExpectSize(b.cells[r][c], 41, 41, "cell " + std::to_string(r) + "/" + std::to_string(c));
  ExpectSize(b.medkit, 41, 41, "medkit");
  ExpectSize(b.ammo, 41, 41, "ammo");
  ExpectSize(b.body, 20, 13, "body");
  ExpectSize(b.shot, 7, 7, "shot");
  for (int j = 1; j <= 10; j++) ExpectSize(b.explosions[j], 21, 21, "explosion " + std::to_string(j));
}

// The pictures are 41 x 41 at most, but the outer water rings and the last
// ammunition stripes reach a little beyond.
TEST(Sprites, BuildingDrawsOnlyInTheTopLeftCorner) { EXPECT_EQ(Sprites().drawnOutsideCorner, 0); }

TEST(Sprites, FramedCellsHaveTheRaisedBevelAndFloorHasNone) {
  const Built& b = Sprites();
  // Codes -1, 1..6 and both pickups are framed; the green dots of the walls
  // of codes 1..4 come after the frame and may lie on it.
  struct Framed {
    const Picture* p;
    bool greenDots;
  };
  std::vector<Framed> framed = {{&b.medkit, false}, {&b.ammo, false}};
  for (int c = 1; c <= 4; c++) {
    for (int r : {0, 6, 7}) framed.push_back({&b.cells[r][c], false});
    for (int r = 2; r <= 5; r++) framed.push_back({&b.cells[r][c], true});
  }
  for (const Framed& f : framed) {
    auto expect = [&](int x, int y, int colour) {
      const int p = f.p->At(x, y);
      EXPECT_TRUE(p == colour || (f.greenDots && p == 2)) << x << "," << y << " = " << p;
    };
    expect(0, 0, 7);
    expect(20, 0, 7);
    expect(1, 1, 15);
    expect(1, 20, 15);
    expect(39, 20, 8);
    expect(20, 39, 8);
    expect(40, 20, 0);
    expect(20, 40, 0);
    expect(40, 40, 0);
  }
  for (int c = 1; c <= 4; c++) {
    const Picture& floor = b.cells[1][c];
    EXPECT_TRUE(OnlyColours(floor, 0, 0, 40, 40, {2, 3})) << c;
    EXPECT_GE(floor.Count(3), 150) << c;  // 200..449 dots, a few on the same place
    // No dot on the last column or row.
    EXPECT_TRUE(OnlyColours(floor, 40, 0, 40, 40, {2})) << c;
    EXPECT_TRUE(OnlyColours(floor, 0, 40, 40, 40, {2})) << c;
  }
}

TEST(Sprites, WallsGetGreenerAsTheyWeaken) {
  const Built& b = Sprites();
  for (int c = 1; c <= 4; c++) {
    EXPECT_TRUE(OnlyColours(b.cells[0][c], 3, 3, 37, 37, {7, 15})) << "block " << c;
    EXPECT_GT(b.cells[0][c].Count(15), 400) << c;
    EXPECT_TRUE(OnlyColours(b.cells[6][c], 3, 3, 37, 37, {8, 6})) << "wall 5 " << c;
    EXPECT_GT(b.cells[6][c].Count(6), 600) << c;
    int previousGreen = 1 << 30;
    for (int w = 2; w <= 5; w++) {
      const Picture& wall = b.cells[w][c];
      const int green = wall.Count(2);
      EXPECT_LT(green, previousGreen) << "code " << w - 1 << " variant " << c;
      EXPECT_GT(green, 0) << w;
      previousGreen = green;
    }
  }
}

// The amounts of noise. Dots fall on 40 x 40 places, so k dots cover
// 1 - e^(-k/1600) of the inner 35 x 35 pixels inside the frame; a later
// dot hides an earlier one. Means over the four variants.
double Covered(double dots) { return 1225 * (1 - std::exp(-dots / 1600)); }

double InnerMean(const Built& b, int row, int colour) {
  double sum = 0;
  for (int c = 1; c <= 4; c++) {
    const Picture& p = b.cells[row][c];
    for (int y = 3; y <= 37; y++)
      for (int x = 3; x <= 37; x++) sum += p.At(x, y) == colour;
  }
  return sum / 4;
}

TEST(Sprites, NoiseAmountsOfBlocksAndWalls) {
  const Built& b = Sprites();
  EXPECT_NEAR(InnerMean(b, 0, 15), Covered(1000), 0.08 * Covered(1000)) << "block";
  EXPECT_NEAR(InnerMean(b, 6, 6), Covered(1800), 0.08 * Covered(1800)) << "wall 5";
  for (int w = 2; w <= 5; w++) {
    SCOPED_TRACE(w - 1);
    // 100 w brown dots before the frame, then 3000 - 500 w green ones.
    const double green = 3000 - 500 * w;
    const double brown = Covered(100 * w) * std::exp(-green / 1600);
    EXPECT_NEAR(InnerMean(b, w, 2), Covered(green), 0.08 * Covered(green));
    EXPECT_NEAR(InnerMean(b, w, 6), brown, 0.25 * brown);
  }
  // Floor dots reach the first column and row too (never the last ones).
  int firstColumn = 0, firstRow = 0;
  for (int c = 1; c <= 4; c++)
    for (int i = 0; i <= 40; i++) {
      firstColumn += b.cells[1][c].At(0, i) == 3;
      firstRow += b.cells[1][c].At(i, 0) == 3;
    }
  EXPECT_GT(firstColumn, 0);
  EXPECT_GT(firstRow, 0);
}

TEST(Sprites, EnergyPickupShowsARedCrossWithAShadow) {
  const Picture& m = Sprites().medkit;
  EXPECT_TRUE(OnlyColours(m, 16, 16, 24, 24, {4, 12}));  // centre of the cross
  EXPECT_TRUE(OnlyColours(m, 5, 15, 34, 24, {4, 12}));   // its arms, the last row and column undotted
  EXPECT_EQ(m.At(36, 22), 0);                            // shadow right of the arm
  EXPECT_EQ(m.At(22, 36), 0);                            // shadow below the arm
  EXPECT_EQ(m.At(37, 22), 0);                            // the shadow's last column
  EXPECT_EQ(m.At(22, 37), 0);                            // and last row
  EXPECT_TRUE(OnlyColours(m, 3, 3, 12, 12, {15, 7}));    // white ground with grey dots
  EXPECT_GT(m.Count(12), 100);
}

TEST(Sprites, AmmoPickupHasStripesAndAButton) {
  const Picture& a = Sprites().ammo;
  for (int x = 4; x <= 32; x += 4) {
    EXPECT_EQ(a.At(x, 6), 15) << x;
    EXPECT_EQ(a.At(x + 1, 6), 7) << x;
    EXPECT_EQ(a.At(x + 2, 6), 8) << x;
    EXPECT_EQ(a.At(x + 3, 6), 0) << x;
  }
  EXPECT_EQ(a.At(13, 13), 7);  // the "M" button's bevel
  EXPECT_EQ(a.At(14, 14), 15);
  EXPECT_EQ(a.At(25, 25), 0);
  int black = 0;
  for (int y = 15; y <= 23; y++)
    for (int x = 15; x <= 23; x++) black += a.At(x, y) == 0;
  EXPECT_GT(black, 5);  // the letter
}

TEST(Sprites, WaterRingsMoveInwardsOnePixelPerVariant) {
  const Built& b = Sprites();
  for (int v = 1; v <= 3; v++) {
    const Picture& now = b.cells[7][v];
    const Picture& next = b.cells[7][v + 1];
    EXPECT_TRUE(OnlyColours(now, 3, 3, 37, 37, {15, 9, 1, 0})) << v;
    for (int colour : {15, 9, 1, 0}) EXPECT_GT(now.Count(colour), 100) << v << " colour " << colour;
    for (int x = 27; x <= 37; x++) EXPECT_EQ(next.At(x - 1, 20), now.At(x, 20)) << "variant " << v << " x " << x;
    for (int x = 4; x <= 13; x++) EXPECT_EQ(next.At(x + 1, 20), now.At(x, 20)) << "variant " << v << " x " << x;
  }
}

TEST(Sprites, TheFourVariantsDifferByNoise) {
  const Built& b = Sprites();
  for (int r = 0; r <= 7; r++)
    for (int c = 1; c <= 4; c++)
      for (int d = c + 1; d <= 4; d++)
        EXPECT_NE(b.cells[r][c].pixels, b.cells[r][d].pixels) << "row " << r << " variants " << c << ", " << d;
}

TEST(Sprites, BodyIsADiscCutFlatAtTopAndBottom) {
  const Picture& body = Sprites().body;
  // Corners lie outside the disc: grass.
  for (auto [x, y] : {std::pair{0, 0}, {19, 0}, {0, 12}, {19, 12}}) {
    const int p = body.At(x, y);
    EXPECT_TRUE(p == 2 || p == 3) << x << "," << y << " = " << p;
  }
  // The disc reaches beyond the top and bottom rows (screen y 1..19 against
  // rows 4..16): both edge rows are covered across their middle.
  for (int y : {0, 12})
    for (int x = 7; x <= 12; x++) {
      const int p = body.At(x, y);
      EXPECT_TRUE(p != 2 && p != 3) << x << "," << y << " = " << p;
    }
  // The disc of radius 9 reaches the picture's left edge at its middle row.
  EXPECT_EQ(body.At(0, 6), 0);
  // Grey dome with a white highlight up and left, blue rim on the right.
  EXPECT_EQ(body.At(5, 3), 15);  // screen (6, 7)
  EXPECT_GT(body.Count(7), 5);
  EXPECT_GT(body.Count(8), 10);
  EXPECT_GT(body.Count(1), 5);
  int blueLeft = 0;
  for (int y = 0; y < 13; y++)
    for (int x = 0; x < 9; x++) blueLeft += body.At(x, y) == 1;
  EXPECT_EQ(blueLeft, 0);
  int blueEdge = 0;  // the rim of radius 8 around (12, 10) reaches screen x 20
  for (int y = 0; y < 13; y++) blueEdge += body.At(19, y) == 1;
  EXPECT_GE(blueEdge, 3);
  EXPECT_GT(body.Count(0), 40);
}

TEST(Sprites, ShotIsRingsOnAWall) {
  const Picture& s = Sprites().shot;
  // Capture (2, 2)-(8, 8) of circles around (5, 5): image (3, 3) is the
  // centre. Circles are squashed to the pixel aspect of the 350-line mode,
  // so the outer green ring shows only at top and bottom.
  EXPECT_EQ(s.At(4, 3), 15);  // radius 1
  EXPECT_EQ(s.At(5, 3), 14);  // radius 2
  EXPECT_EQ(s.At(6, 3), 12);  // radius 3
  EXPECT_EQ(s.At(0, 3), 12);
  EXPECT_EQ(s.At(3, 1), 12);
  EXPECT_EQ(s.At(3, 5), 12);
  EXPECT_EQ(s.At(3, 0), 2);  // radius 4
  EXPECT_EQ(s.At(3, 6), 2);
}

TEST(Sprites, ExplosionsFadeFromFlashToSmoke) {
  const Built& b = Sprites();
  for (int j = 1; j <= 10; j++) {
    const Picture& e = b.explosions[j];
    // Spray counts of 0 or less leave the ground untouched.
    if (j <= 5)
      EXPECT_EQ(e.Count(15), 0) << j;
    else
      EXPECT_GT(e.Count(15), 0) << j;
    if (j >= 6)
      EXPECT_EQ(e.Count(4), 0) << j;
    else
      EXPECT_GT(e.Count(4), 0) << j;
    if (j <= 2) {
      EXPECT_EQ(e.Count(14), 0) << j;
    } else {
      EXPECT_GT(e.Count(14), 0) << j;
    }
    if (j <= 3) {
      EXPECT_GT(e.Count(7), 0) << j;
      // Only the dark grey smoke reaches beyond 10 pixels from the centre.
      int far = 0;
      for (int y = 0; y <= 20; y++)
        for (int x = 0; x <= 20; x++)
          if ((x - 10) * (x - 10) + (y - 10) * (y - 10) > 100) far += e.At(x, y) == 8;
      EXPECT_GT(far, 0) << j;
    }
    if (j >= 4) {
      EXPECT_EQ(e.Count(7), 0) << j;  // 100 - 27j < 0
    }
    if (j >= 6) {
      EXPECT_EQ(e.Count(8), 0) << j;
    }
    // Nothing is sprayed farther than 11 pixels from (10, 10).
    for (auto [x, y] : {std::pair{0, 0}, {20, 0}, {0, 20}, {20, 20}, {2, 2}}) {
      const int p = e.At(x, y);
      EXPECT_TRUE(p == 2 || p == 3) << j << " at " << x << "," << y;
    }
  }
  EXPECT_GT(b.explosions[10].Count(14), 80);  // a bright yellow flash
  EXPECT_GT(b.explosions[1].Count(4), 40);    // dark red smoke
  EXPECT_GT(b.explosions[1].Count(8), 20);
}

TEST(Sprites, DrawCellPicksThePictureOfACodeAndIgnoresUnknownOnes) {
  const Built& b = Sprites();
  EXPECT_EQ(b.drawn[0].pixels, b.medkit.pixels);
  EXPECT_EQ(b.drawn[1].pixels, b.ammo.pixels);
  for (int code = -1; code <= 4; code++) EXPECT_EQ(b.drawn[code + 3].pixels, b.cells[code + 1][1].pixels) << code;
  EXPECT_TRUE(b.invalidDrawsNothing);
}

TEST(Sprites, FillNoiseAndSprayDrawNothingForCountsBelowOne) {
  bool untouched = false;
  RunHeadless(Script{}, [&] {
    int driver = VGA, mode = VGAMed;
    InitGraph(driver, mode, "");
    FillNoise(10, 10, 30, 30, 5, 14, -3);
    Spray(50, 50, 5, 14, 0);
    Spray(50, 50, 5, 14, -10);
    Spray(50, 50, -2, 14, 10);
    int yellow = 0, magenta = 0;
    for (int y = 0; y < 80; y++)
      for (int x = 0; x < 80; x++) {
        yellow += GetPixel(x, y) == 14;
        magenta += GetPixel(x, y) == 5;
      }
    untouched = yellow == 0 && magenta == 21 * 21;
  });
  EXPECT_TRUE(untouched);
}

TEST(Sprites, SprayStaysWithinItsRadius) {
  int outside = -1, inside = 0;
  RunHeadless(Script{}, [&] {
    int driver = VGA, mode = VGAMed;
    InitGraph(driver, mode, "");
    Spray(50, 50, 6, 14, 400);
    outside = 0;
    for (int y = 30; y <= 70; y++)
      for (int x = 30; x <= 70; x++)
        if (GetPixel(x, y) == 14) {
          ((x - 50) * (x - 50) + (y - 50) * (y - 50) > 36 ? outside : inside)++;
        }
  });
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, 50);
}

}  // namespace
