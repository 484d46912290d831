// Circles and arcs: roundness in both modes, radii, clipping far off the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/platform_support.h"

namespace {

// Every lit pixel lies within a pixel of the ellipse with radii rx, ry.
void ExpectOnEllipse(const PixelSet& lit, double cx, double cy, double rx, double ry) {
  for (auto [x, y] : lit) {
    double dx = x - cx, dy = y - cy;
    double angle = std::atan2(dy / ry, dx / rx);
    double ex = cx + rx * std::cos(angle), ey = cy + ry * std::sin(angle);
    EXPECT_LE(std::hypot(x - ex, y - ey), 1.0) << x << "," << y;
  }
}

// No lit pixel is without an 8-neighbour (the outline has no gaps that
// leave single pixels) and the pixels fall into one connected run.
bool Connected(const PixelSet& lit) {
  if (lit.empty()) return true;
  PixelSet seen{*lit.begin()};
  std::vector<std::pair<int, int>> todo{*lit.begin()};
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (lit.count({x + dx, y + dy}) && seen.insert({x + dx, y + dy}).second) todo.push_back({x + dx, y + dy});
  }
  return seen.size() == lit.size();
}

TEST(Circle, SquarePixelModeIsRoundAndConnected) {
  for (int r : {1, 2, 5, 10, 37, 200}) {
    RunInMode(VGAHi, [&] {
      SetColor(14);
      Circle(320, 240, r);
      PixelSet lit = LitPixels();
      EXPECT_EQ(GetPixel(320 + r, 240), 14) << r;
      EXPECT_EQ(GetPixel(320 - r, 240), 14) << r;
      EXPECT_EQ(GetPixel(320, 240 - r), 14) << r;
      EXPECT_EQ(GetPixel(320, 240 + r), 14) << r;
      EXPECT_EQ(GetPixel(320, 240), 0) << r;
      ExpectOnEllipse(lit, 320, 240, r, r);
      EXPECT_TRUE(Connected(lit)) << r;
      // Symmetric in both axes.
      for (auto [x, y] : lit) EXPECT_TRUE(lit.count({640 - x, y}) && lit.count({x, 480 - y})) << x << "," << y;
    });
  }
}

TEST(Circle, TwoPageModeIsAspectCorrected) {
  // 640 x 350 on a 4:3 screen: a pixel is 480/350 times taller than wide,
  // so the vertical radius is r * 350 / 480.
  RunInMode(VGAMed, [] {
    SetColor(15);
    Circle(100, 100, 48);
    PixelSet lit = LitPixels();
    EXPECT_EQ(GetPixel(148, 100), 15);
    EXPECT_EQ(GetPixel(52, 100), 15);
    EXPECT_EQ(GetPixel(100, 65), 15);  // 48 * 350 / 480 = 35
    EXPECT_EQ(GetPixel(100, 135), 15);
    int top = 1000;
    for (auto [x, y] : lit) top = std::min(top, y);
    EXPECT_EQ(top, 65);
    ExpectOnEllipse(lit, 100, 100, 48, 35);
    EXPECT_TRUE(Connected(lit));
  });
}

TEST(Circle, TwoPageVerticalRadiusIsRoundedWithHalvesUp) {
  // r * 350 / 480 = r * 35 / 48: 9 gives 6.56, 24 exactly 17.5, 100 72.9.
  struct Case { int r, ry; };
  for (const Case c : {Case{9, 7}, Case{24, 18}, Case{48, 35}, Case{100, 73}, Case{1, 1}}) {
    int top = -1, bottom = -1;
    RunInMode(VGAMed, [&] {
      SetColor(15);
      Circle(320, 175, c.r);
      for (int y = 0; y <= GetMaxY(); ++y)
        if (GetPixel(320, y) != 0) {
          if (top < 0) top = y;
          bottom = y;
        }
    });
    EXPECT_EQ(top, 175 - c.ry) << c.r;
    EXPECT_EQ(bottom, 175 + c.ry) << c.r;
  }
}

TEST(Circle, ZeroAndNegativeRadius) {
  RunInMode(VGAHi, [] {
    SetColor(15);
    Circle(50, 50, -1);
    Circle(60, 60, -100000);
    Arc(70, 70, 0, 360, -4);
    EXPECT_TRUE(LitPixels().empty());
    Circle(50, 50, 0);
    EXPECT_EQ(LitPixels(), PixelSet({{50, 50}}));
  });
}

TEST(Circle, HugeRadiusAndFarCentreAreClipped) {
  RunInMode(VGAHi, [] {
    SetColor(15);
    // The left edge of a huge circle is an almost vertical line at x = 100.
    const int r = 2000000000;
    Circle(100 + r, 240, r);
    PixelSet lit = LitPixels();
    EXPECT_EQ(GetPixel(100, 240), 15);
    EXPECT_FALSE(lit.empty());
    for (auto [x, y] : lit) EXPECT_TRUE(x == 100 || x == 101) << x << "," << y;
    ClearDevice();
    Circle(INT32_MAX, INT32_MIN, INT32_MAX);
    Circle(INT32_MIN, 240, 10);
    EXPECT_TRUE(LitPixels().size() < 2000u);
  });
}

TEST(Arc, DrawsOnlyTheSweptQuarterWithItsEndPoints) {
  RunInMode(VGAHi, [] {
    SetColor(9);
    Arc(200, 200, 0, 90, 30);  // counter-clockwise: right, then up
    PixelSet lit = LitPixels();
    EXPECT_EQ(GetPixel(230, 200), 9);
    EXPECT_EQ(GetPixel(200, 170), 9);
    for (auto [x, y] : lit) {
      EXPECT_GE(x, 200 - 1) << x << "," << y;
      EXPECT_LE(y, 200 + 1) << x << "," << y;
    }
    EXPECT_TRUE(Connected(lit));
    EXPECT_GT(lit.size(), 30u);
  });
}

PixelSet ArcPixels(int start, int end, int mode = VGAHi) {
  PixelSet lit;
  RunInMode(mode, [&] {
    SetColor(15);
    Arc(100, 100, start, end, 20);
    lit = LitPixels();
  });
  return lit;
}

// The full circle that the arcs of ArcPixels are part of.
PixelSet FullCirclePixels() {
  PixelSet full;
  RunInMode(VGAHi, [&] {
    SetColor(15);
    Circle(100, 100, 20);
    full = LitPixels();
  });
  return full;
}

TEST(Arc, AnglesBeyond360AndWrappingSweeps) {
  // Angles past 360 are the same directions; an end below the start
  // sweeps on through 0.
  EXPECT_EQ(ArcPixels(450, 540), ArcPixels(90, 180));
  EXPECT_EQ(ArcPixels(268, 392), ArcPixels(268, 32));
  EXPECT_EQ(ArcPixels(0, 360), ArcPixels(0, 720));
  const PixelSet full = FullCirclePixels();
  EXPECT_EQ(ArcPixels(30, 390), full);
  // The wrapped arc passes through angle 0 (the right end) and not 180.
  PixelSet wrapped = ArcPixels(300, 60);
  EXPECT_TRUE(wrapped.count({120, 100}));
  EXPECT_FALSE(wrapped.count({80, 100}));
}

TEST(Arc, ExtremeAnglesAreSafe) {
  const PixelSet full = FullCirclePixels();
  EXPECT_EQ(ArcPixels(INT32_MIN, INT32_MAX), full);
  EXPECT_FALSE(ArcPixels(INT32_MAX, INT32_MIN).empty());
  EXPECT_EQ(ArcPixels(-270, -180), ArcPixels(90, 180));
}

TEST(Arc, VehicleRimInTheTwoPageMode) {
  // The angles the game uses for its vehicle's rim: 268..392 is the right
  // side of the disc.
  PixelSet rim = ArcPixels(268, 392, VGAMed);
  ASSERT_FALSE(rim.empty());
  for (auto [x, y] : rim) EXPECT_GE(x, 99) << x << "," << y;
  EXPECT_TRUE(rim.count({120, 100}));
}

}  // namespace
