// Lines, rectangles and bars: the stepped line, dashes, thickness, clipping, colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "tests/platform/platform_support.h"

namespace {

// An independent stepping line: the error-term form of the rule that pixel
// i from the start lies at round(i * minor / major), halves rounded up. A
// solid line starts from its left (then upper) end.
PixelSet SteppedLine(long long x1, long long y1, long long x2, long long y2, int w, int h) {
  PixelSet s;
  // Halves round in the direction of travel, so the starting end decides which pixel a tie picks.
  // Swapping the ends first gives one result for both directions.
  if (x2 < x1 || (x2 == x1 && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  long long dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
  int sx = x2 > x1 ? 1 : x2 < x1 ? -1 : 0, sy = y2 > y1 ? 1 : y2 < y1 ? -1 : 0;
  bool xMajor = dx >= dy;
  long long major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  // Starting at major, half of the threshold 2 * major, is what rounds halves up. From (3, 2) to
  // (9, 5), major is 6 and minor 3: err goes from 6 to 12 after one step, so y moves at i = 1,
  // where the exact offset is 0.5.
  long long x = x1, y = y1, err = major;  // 2 * major * fraction + major
  for (long long i = 0; i <= major; ++i) {
    // Pixels off the screen are skipped but still stepped over, so clipping cannot shift the
    // visible part.
    if (x >= 0 && y >= 0 && x < w && y < h) s.insert({int(x), int(y)});
    if (xMajor) x += sx; else y += sy;
    err += 2 * minor;
    // One test is enough, since minor never exceeds major. For a single point both are 0 and the
    // test passes, but sx and sy are 0 too, so nothing moves.
    if (err >= 2 * major) {
      err -= 2 * major;
      if (xMajor) y += sy; else x += sx;
    }
  }
  return s;
}

TEST(Line, MatchesSteppedLineIncludingEndPointsAndClipping) {
  struct Case { int x1, y1, x2, y2; };
  const Case cases[] = {
      {10, 10, 10, 10},    {10, 10, 20, 10},   {20, 10, 10, 10},   {10, 10, 10, 30},   {5, 5, 25, 12},
      {25, 12, 5, 5},      {5, 40, 12, 3},     {0, 0, 639, 479},   {639, 0, 0, 479},   {-50, -20, 700, 500},
      {-3000, 240, 3000, 250}, {320, -2000, 330, 2500}, {700, 10, 900, 400}, {-1000, 100, 1000, -200},
      {100, 478, 2100, 481}, {1, 1, 3, 2},
  };
  for (const Case& c : cases) {
    // The pixels are copied out of the mode and compared as a set, so missing and extra pixels
    // both fail.
    PixelSet got;
    RunInMode(VGAHi, [&] {
      SetColor(15);
      Line(c.x1, c.y1, c.x2, c.y2);
      got = LitPixels();
    });
    EXPECT_EQ(got, SteppedLine(c.x1, c.y1, c.x2, c.y2, 640, 480))
        << "Line(" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2 << ")";
  }
}

TEST(Line, RandomLinesMatchTheSteppedLine) {
  std::mt19937 gen(7);
  // The seed is fixed, but the standard leaves the distribution's algorithm open, so another
  // standard library may draw other lines. The failure message therefore prints the coordinates.
  std::uniform_int_distribution<int> coord(-2500, 3100);
  for (int n = 0; n < 40; ++n) {
    int x1 = coord(gen), y1 = coord(gen), x2 = coord(gen), y2 = coord(gen);
    if (n % 4 == 0) x1 = std::uniform_int_distribution<int>(0, 639)(gen);  // some start on the screen
    PixelSet got;
    RunInMode(VGAMed, [&] {
      SetColor(15);
      Line(x1, y1, x2, y2);
      got = LitPixels();
    });
    ASSERT_EQ(got, SteppedLine(x1, y1, x2, y2, 640, 350)) << "Line(" << x1 << ", " << y1 << ", " << x2 << ", " << y2 << ")";
  }
}

TEST(Line, BothEndPointsAreDrawn) {
  RunInMode(VGAHi, [] {
    SetColor(4);
    Line(3, 7, 100, 41);
    EXPECT_EQ(GetPixel(3, 7), 4);
    EXPECT_EQ(GetPixel(100, 41), 4);
  });
}

TEST(Line, SolidLineIsTheSameFromEitherEnd) {
  PixelSet forward, backward;
  RunInMode(VGAHi, [&] {
    SetColor(15);
    // Offsets of 3 rows over 6 columns hit a half at every odd column. At x = 8 the exact y is
    // 4.5: from the left it rounds to 5, while stepping from the right would give 4.
    Line(3, 2, 9, 5);
    forward = LitPixels();
    ClearDevice();
    Line(9, 5, 3, 2);
    backward = LitPixels();
  });
  EXPECT_EQ(forward, backward);
}

TEST(Line, ExtremeCoordinatesAreSafeAndCrossTheScreenCorrectly) {
  RunInMode(VGAHi, [] {
    SetColor(15);
    // Horizontal and vertical lines through the screen from the far ends
    // of the 32-bit range.
    Line(INT32_MIN, 100, INT32_MAX, 100);
    // The ends are 2^32 - 1 apart, more than a 32-bit int can hold, so the differences need a
    // wider type.
    Line(200, INT32_MAX, 200, INT32_MIN);
    for (int x = 0; x < 640; ++x) ASSERT_EQ(GetPixel(x, 100), 15) << x;
    for (int y = 0; y < 480; ++y) ASSERT_EQ(GetPixel(200, y), 15) << y;
    ClearDevice();
    // The diagonal through the origin of slope 1 from far away.
    Line(-2000000000, -2000000000, 2000000000, 2000000000);
    for (int i = 0; i < 480; ++i) ASSERT_EQ(GetPixel(i, i), 15) << i;
    // The diagonal leaves through the bottom at y = 479, which leaves 480 pixels although the
    // screen is 640 wide.
    EXPECT_EQ(LitPixels().size(), 480u);
    ClearDevice();
    // Entirely off the screen: nothing.
    Line(INT32_MIN, INT32_MIN, INT32_MIN + 5, INT32_MAX);
    Line(INT32_MAX, -5, INT32_MAX, 5);
    // This line spans all the columns but runs one row above the screen, so only the y test
    // rejects it.
    Line(-10, -1, 700, -1);
    EXPECT_TRUE(LitPixels().empty());
  });
}

TEST(Line, FarSteepLineStaysWithinHalfAPixel) {
  RunInMode(VGAHi, [] {
    SetColor(15);
    // Doubles hold these coordinates exactly and keep the product below from overflowing an int.
    const double x1 = -1500000000.0, y1 = -7, x2 = 1500000000.0, y2 = 900;
    Line(int(x1), int(y1), int(x2), int(y2));
    PixelSet lit = LitPixels();
    ASSERT_FALSE(lit.empty());
    for (auto [x, y] : lit) {
      double ideal = y1 + (x - x1) * (y2 - y1) / (x2 - x1);
      // At x = 0 the ideal y is -7 + 453.5 = 446.5, a true half, so the limit must admit 0.5
      // itself. The small extra absorbs floating-point error.
      EXPECT_LE(std::abs(y - ideal), 0.5 + 1e-6) << x << "," << y;
    }
  });
}

TEST(LineStyle, DashedPatternRepeatsFromTheStartPoint) {
  // The dashed mask is 0xF8F8: 5 pixels on, 3 off, starting at the first
  // end point.
  RunInMode(VGAHi, [] {
    SetColor(15);
    SetLineStyle(DashedLn, 0, NormWidth);
    Line(0, 10, 31, 10);
    // The dash must begin at 40, the first end point given. A dashed line thus cannot have its
    // ends swapped as a solid one can.
    Line(40, 20, 9, 20);  // drawn right to left
    Line(5, 30, 5, 61);   // vertical
    for (int i = 0; i < 32; ++i) {
      bool on = (i % 8) < 5;
      EXPECT_EQ(GetPixel(i, 10), on ? 15 : 0) << "i=" << i;
      EXPECT_EQ(GetPixel(40 - i, 20), on ? 15 : 0) << "i=" << i;
      EXPECT_EQ(GetPixel(5, 30 + i), on ? 15 : 0) << "i=" << i;
    }
    SetLineStyle(SolidLn, 0, NormWidth);
    Line(0, 40, 31, 40);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(GetPixel(i, 40), 15);
  });
}

TEST(LineStyle, DashedIgnoresThePatternArgumentAndUserBitsUseIt) {
  RunInMode(VGAHi, [] {
    SetColor(15);
    // 5000 is 0x1388, whose top bit is clear. If it were used as the mask, pixel 0 would be dark.
    SetLineStyle(DashedLn, 5000, NormWidth);
    Line(0, 0, 15, 0);
    // Bits are taken from the highest down: 0xA000 starts 1010, which lights pixels 0 and 2 of the
    // sixteen.
    SetLineStyle(UserBitLn, 0xA000, NormWidth);
    Line(0, 1, 15, 1);
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(GetPixel(i, 0), (i % 8) < 5 ? 15 : 0) << i;
      EXPECT_EQ(GetPixel(i, 1), (i == 0 || i == 2) ? 15 : 0) << i;
    }
  });
}

TEST(LineStyle, ClippedDashedLineKeepsItsPhase) {
  // A dashed line starting off the screen shows the same dashes as the
  // corresponding part of the whole line.
  RunInMode(VGAHi, [] {
    SetColor(15);
    SetLineStyle(DashedLn, 0, NormWidth);
    // At x = 0 the line is 1003 pixels old, and 1003 % 8 = 3, so only x = 0 and 1 remain of that
    // dash. A pattern restarted at the screen edge would light 0..4.
    Line(-1003, 5, 50, 5);
    for (int x = 0; x <= 50; ++x) EXPECT_EQ(GetPixel(x, 5), ((x + 1003) % 8) < 5 ? 15 : 0) << x;
  });
}

TEST(Rectangle, OutlineWithCornersAndClipping) {
  RunInMode(VGAHi, [] {
    SetColor(2);
    Rectangle(10, 20, 15, 23);
    PixelSet expected;
    // The corners are inserted by both loops, and the set keeps them once.
    for (int x = 10; x <= 15; ++x) expected.insert({x, 20}), expected.insert({x, 23});
    for (int y = 20; y <= 23; ++y) expected.insert({10, y}), expected.insert({15, y});
    EXPECT_EQ(LitPixels(), expected);
    ClearDevice();
    Rectangle(-5, -5, 639 + 5, 10);  // only the bottom edge is on the screen
    PixelSet bottom;
    for (int x = 0; x < 640; ++x) bottom.insert({x, 10});
    EXPECT_EQ(LitPixels(), bottom);
  });
}

TEST(Bar, CornersInAnyOrderFillTheSameInclusiveArea) {
  struct Case { int x1, y1, x2, y2; };
  const Case orders[] = {{4, 6, 9, 8}, {9, 8, 4, 6}, {4, 8, 9, 6}, {9, 6, 4, 8}};
  for (const Case& c : orders) {
    RunInMode(VGAHi, [&] {
      SetFillStyle(SolidFill, 13);
      Bar(c.x1, c.y1, c.x2, c.y2);
      PixelSet expected;
      for (int y = 6; y <= 8; ++y)
        for (int x = 4; x <= 9; ++x) expected.insert({x, y});
      EXPECT_EQ(LitPixels(), expected) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
      // LitPixels gives positions only, so the colour needs its own check.
      EXPECT_EQ(GetPixel(4, 6), 13);
    });
  }
}

TEST(Bar, ClipsHugeAreasAndEmptyFillPaintsBlack) {
  RunInMode(VGAHi, [] {
    SetFillStyle(SolidFill, 7);
    Bar(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    EXPECT_EQ(LitPixels().size(), 640u * 480u);
    // The empty fill paints colour 0 and ignores the 7 passed with it.
    SetFillStyle(EmptyFill, 7);
    Bar(100, 100, 109, 109);
    EXPECT_EQ(GetPixel(100, 100), 0);
    EXPECT_EQ(GetPixel(109, 109), 0);
    EXPECT_EQ(GetPixel(110, 110), 7);
    // Colour 1 differs from the 7 already there, so a bar wrongly clamped onto the corner would
    // show.
    SetFillStyle(SolidFill, 1);
    Bar(-20, -20, -1, -1);  // off the screen
    EXPECT_EQ(GetPixel(0, 0), 7);
  });
}

TEST(Colour, NumbersAreTakenModulo16) {
  RunInMode(VGAHi, [] {
    PutPixel(1, 1, 17);
    // -1 has to become 15, its low four bits; the % operator alone would leave it at -1.
    SetColor(-1);
    EXPECT_EQ(GetColor(), 15);
    PutPixel(2, 1, 30);
    PutPixel(-1, 0, 5);  // off the screen: ignored
    PutPixel(640, 0, 5);
    EXPECT_EQ(GetPixel(1, 1), 1);
    EXPECT_EQ(GetPixel(2, 1), 14);
    EXPECT_EQ(GetPixel(-1, 0), 0);
    EXPECT_EQ(LitPixels().size(), 2u);
  });
}

TEST(LineStyle, ThickLinesAreThreePixelsAcrossTheMajorAxis) {
  RunInMode(VGAHi, [] {
    SetColor(15);
    SetLineStyle(SolidLn, 0, ThickWidth);
    Line(10, 10, 20, 10);
    Line(50, 10, 50, 20);
    for (int x = 10; x <= 20; ++x)
      for (int dy = -1; dy <= 1; ++dy) EXPECT_EQ(GetPixel(x, 10 + dy), 15) << x;
    for (int y = 10; y <= 20; ++y)
      for (int dx = -1; dx <= 1; ++dx) EXPECT_EQ(GetPixel(50 + dx, y), 15) << y;
    // Each line is 11 pixels long and 3 across, 33 in all, so thickness adds nothing beyond the
    // end points.
    EXPECT_EQ(LitPixels().size(), 2u * 33u);
  });
}

}  // namespace
