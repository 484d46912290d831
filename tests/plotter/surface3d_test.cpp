// The 3D view's projection, height colours, stored heights, quadrilaterals
// and the progress bar of the sampling, on a bare headless screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/crt.h"
#include "platform/graph.h"
#include "plotter/plot/colours.h"
#include "plotter/surface3d/projection.h"
#include "plotter/surface3d/sampling.h"
#include "plotter/surface3d/surfacedraw.h"
#include "plotter/surface3d/surfaceview.h"
#include "tests/plotter/plotter_support.h"
#include "uikit/panels.h"

namespace {

// A fresh 640 x 480 screen, the start view (N = 15, n = 50), black panels
// with light grey ink, then the body.
RunResult OnScreen(const std::function<void()>& body, const Script& script = {}) {
  return RunHeadless(script, [&] {
    ResetSurface();
    ResetUiKit();
    PanelFill = Black;
    PanelInk = LightGray;
    AxisColour = LightGray;
    GridColour = DarkGray;
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    body();
  });
}

TEST(SurfaceProjection, KnownPointsAtTheStartAndAfterKeys) {
  // Worked by hand: cos 45 = 0.5253, sin 45 = 0.8509 (radians); the screen
  // centre is (319, 239).
  const real step = 3.14159265358979323846 / 40;
  struct Case {
    const char* name;
    real turn, tilt, ppu, sx, sy;
    real x, y, z;
    int px, py;
  };
  const Case cases[] = {
      {"origin", 45, 45, 30, 0, 0, 0, 0, 0, 319, 239},
      {"x end", 45, 45, 30, 0, 0, 7.5, 0, 0, 128, 340},
      {"y end", 45, 45, 30, 0, 0, 0, 7.5, 0, 437, 402},
      {"z end", 45, 45, 30, 0, 0, 0, 0, 7.5, 319, 121},
      {"a point", 45, 45, 30, 0, 0, 2, -3, 1.5, 221, 177},
      {"turned right", 45 + step, 45, 30, 0, 0, 7.5, 0, 0, 119, 326},
      {"turned left", 45 - step, 45, 30, 0, 0, 7.5, 0, 0, 137, 352},
      {"tilted down", 45, 45 + step, 30, 0, 0, 0, 0, 7.5, 319, 136},
      {"tilted up", 45, 45 - step, 30, 0, 0, 0, 0, 7.5, 319, 106},
      {"zoomed in", 45, 45, 39, 0, 0, 0, 7.5, 0, 473, 451},
      {"zoomed out", 45, 45, 30 / 1.3, 0, 0, 2, -3, 1.5, 243, 191},
      {"shifted right", 45, 45, 30, 20, 0, 7.5, 0, 0, 148, 340},
      {"shifted left", 45, 45, 30, -20, 0, 2, -3, 1.5, 201, 177},
      {"shifted up", 45, 45, 30, 0, 20, 0, 7.5, 0, 437, 382},
      {"shifted down", 45, 45, 30, 0, -20, 0, 0, 7.5, 319, 141},
  };
  OnScreen([&] {
    for (const Case& c : cases) {
      Surface.Turn = c.turn;
      Surface.Tilt = c.tilt;
      Surface.PixelsPerUnit = c.ppu;
      Surface.ShiftX = c.sx;
      Surface.ShiftY = c.sy;
      EXPECT_EQ(ProjectX(c.x, c.y, c.z), c.px) << c.name;
      EXPECT_EQ(ProjectY(c.x, c.y, c.z), c.py) << c.name;
    }
  });
}

TEST(SurfaceProjection, HalvesRoundAwayFromZero) {
  // Turn 0: u = y, w = x; tilt 0: cos = 1, so ProjectY = 239 - Round(sy + 30 z).
  OnScreen([] {
    Surface.Turn = 0;
    Surface.Tilt = 0;
    Surface.PixelsPerUnit = 1;
    EXPECT_EQ(ProjectX(0, 2.5, 0), 319 + 3);
    EXPECT_EQ(ProjectX(0, -2.5, 0), 319 - 3);
    EXPECT_EQ(ProjectY(0, 0, 2.5), 239 - 3);
    EXPECT_EQ(ProjectY(0, 0, -2.5), 239 + 3);
  });
}

TEST(SurfaceProjection, FarPixelsAreHeldWithinTheLimit) {
  OnScreen([] {
    Surface.PixelsPerUnit = MaxPixelsPerUnit;
    Surface.ShiftX = 1e300;
    EXPECT_EQ(ProjectX(0, 0, 0), 319 + SurfacePixelLimit);
    Surface.ShiftX = -std::numeric_limits<real>::infinity();
    EXPECT_EQ(ProjectX(0, 0, 0), 319 - SurfacePixelLimit);
    Surface.ShiftY = std::numeric_limits<real>::quiet_NaN();
    EXPECT_EQ(ProjectY(0, 0, 0), 239 + SurfacePixelLimit);  // off the screen, not at its centre
    Surface.ShiftY = 0;
    EXPECT_EQ(ProjectY(16383.5, 16383.5, 320), 239 + SurfacePixelLimit);
    EXPECT_EQ(ProjectY(-16383.5, -16383.5, 320), 239 - SurfacePixelLimit);
  });
}

TEST(SurfaceColours, LevelColourTable) {
  const int expected[] = {DarkGray, DarkGray, LightGray, Blue, LightBlue, Green, LightGreen, Yellow,
                          White,    White,    White};
  for (int level = 0; level <= 10; level++) EXPECT_EQ(LevelColour(level), expected[level]) << level;
  EXPECT_EQ(LevelColour(-5), DarkGray);
}

TEST(SurfaceColours, HeightColourLevels) {
  struct Case {
    int16_t min, max;
    int h;
    int colour;
  };
  const Case cases[] = {
      {0, 800, 0, DarkGray},        // level 1
      {0, 800, 99, DarkGray},       // trunc(0.99) + 1
      {0, 800, 100, LightGray},     // level 2
      {0, 800, 600, Yellow},        // level 7
      {0, 800, 700, White},         // level 8
      {0, 800, 799, White},         // level 8 = trunc(7.99) + 1
      {0, 800, 800, White},         // only the top reaches level 9
      {-100, 100, -100, DarkGray},
      {-100, 100, 0, Green},        // level 5
      {-100, 100, -1, LightBlue},   // trunc(3.96) + 1 = 4
      {-32768, 32767, -32768, DarkGray},  // no overflow for the widest range
      {-32768, 32767, 32767, White},
      {-32768, 32767, 0, Green},    // 32768 * 8 / 65535 = 4.0001: level 5
      {100, 100, 100, DarkGray},    // a flat surface: level 1, no division by zero
      {100, 100, 5000, DarkGray},
      {0, 800, -500, DarkGray},     // heights kept from an earlier run lie outside: nearest level
      {0, 800, 5000, White},
  };
  OnScreen([&] {
    for (const Case& c : cases) {
      Surface.MinHeight = c.min;
      Surface.MaxHeight = c.max;
      EXPECT_EQ(HeightColour(c.h), c.colour) << c.min << ".." << c.max << " h " << c.h;
    }
  });
}

TEST(SurfaceHeights, StoredHeightInHundredths) {
  struct Case {
    real z;
    int h;
  };
  const Case cases[] = {
      {0, 0},          {1.234, 123},     {0.005, 1},   {-0.005, -1},  // halves away from zero
      {319.99, 31999}, {320, 31999},     {400, 31999}, {-400, -31999},
      {1e300, 31999},  {-1999999999, -31999},
  };
  for (const Case& c : cases) EXPECT_EQ(StoredHeight(c.z), c.h) << c.z;
  EXPECT_EQ(StoredHeight(std::numeric_limits<real>::quiet_NaN()), NoHeight);
}

TEST(SurfaceGrid, GridPointsWithAnOddSide) {
  // N = 15 and n = 3: GridStep 5, the edge at -7.5; z of NoHeight is 320.
  OnScreen([] {
    Surface.FieldSide = 15;
    Surface.Divisions = 3;
    Surface.GridStep = 5;
    EXPECT_EQ(GridX(0), -7.5);
    EXPECT_EQ(GridX(3), 7.5);
    EXPECT_EQ(GridY(1), -2.5);
    Surface.Heights[1][2] = NoHeight;
    EXPECT_EQ(GridZ(1, 2), 320);
    Surface.Heights[1][2] = -250;
    EXPECT_EQ(GridZ(1, 2), -2.5);
  });
}

TEST(SurfaceDrawing, QuadDrawsItsFourSides) {
  OnScreen([] {
    SetColor(Yellow);
    DrawQuad(100, 100, 200, 100, 200, 150, 100, 150);
  });
  const Screen s = CaptureScreen();
  EXPECT_EQ(CountColour(s, 100, 100, 200, 100, Yellow), 101);  // top
  EXPECT_EQ(CountColour(s, 200, 100, 200, 150, Yellow), 51);   // right
  EXPECT_EQ(CountColour(s, 100, 150, 200, 150, Yellow), 101);  // bottom
  EXPECT_EQ(CountColour(s, 100, 100, 100, 150, Yellow), 51);   // left
  EXPECT_EQ(CountColour(s, Yellow), 300);
}

TEST(SurfaceDrawing, AxesInTheGridColourLettersInTheAxisColour) {
  OnScreen([] { DrawAxes3D(); });
  const Screen s = CaptureScreen();
  EXPECT_TRUE(RegionMatchesText(s, 128, 340, "X", LightGray));
  EXPECT_TRUE(RegionMatchesText(s, 437, 402, "Y", LightGray));
  EXPECT_TRUE(RegionMatchesText(s, 319, 121, "Z", LightGray));
  EXPECT_EQ(CountColour(s, 319, 130, 319, 239, DarkGray), 110);  // the z line below Z's box
  EXPECT_EQ(s.At(319, 239), DarkGray);
}

TEST(SurfaceDrawing, SpaceStopsTheFullPictureAndReportsIt) {
  // 50 x 50 cells, one poll each: the blank after 100 polls stops it.
  PlotResult r;
  OnScreen([&] { r = DrawSurface(false); }, Script().Wait(100).Type(" "));
  EXPECT_EQ(r.End, PlotStoppedByKey);
  EXPECT_TRUE(r.KeyRead);
  EXPECT_EQ(r.Key, ' ');
  EXPECT_EQ(CaptureScreen().At(6, 449), Black);  // no legend
  // Another key is read and drawing goes on to the legend.
  OnScreen([&] { r = DrawSurface(false); }, Script().Wait(100).Type("a"));
  EXPECT_EQ(r.End, PlotFinished);
  EXPECT_TRUE(r.KeyRead);
  EXPECT_EQ(r.Key, 'a');
  EXPECT_EQ(CaptureScreen().At(6, 449), DarkGray);
}

TEST(SurfaceSampling, ProgressPanelAndBar) {
  // n = 4: the bar of point (i, j), k = i n + j, spans columns
  // Round((k - 1) / 16 * 639) + 1 to Round(k / 16 * 639) + 1, rows
  // GetMaxY - 18 .. GetMaxY - 2, in the panel's ink.
  OnScreen([] {
    for (auto& row : Surface.Heights)
      for (auto& h : row) h = 777;
    Surface.Divisions = 4;
    Surface.GridStep = 15.0 / 4;
    DrawProgressPanel();
    SampleSurface("x", true);
  }, Script().Wait(6).Type(" "));
  const Screen s = CaptureScreen();
  // The frame around the filled panel.
  EXPECT_EQ(CountColour(s, 0, 459, 639, 459, LightGray), 640);
  EXPECT_EQ(CountColour(s, 0, 479, 639, 479, LightGray), 640);
  EXPECT_EQ(s.At(0, 470), LightGray);
  EXPECT_EQ(s.At(639, 470), LightGray);
  EXPECT_EQ(s.At(600, 460), Black);
  EXPECT_EQ(s.At(600, 478), Black);
  // The blank stopped the sampling after point (i, j) of the normal order;
  // the rest of that pass, in row 4 (k = 17..20), lies right of the screen.
  int i = 0, j = 0;
  while (!(Surface.Heights[i][j] != 777 && (j == 4 ? Surface.Heights[i + 1][0] == 777
                                                    : Surface.Heights[i][j + 1] == 777))) {
    if (++j > 4) {
      j = 0;
      ASSERT_LT(++i, 3);
    }
  }
  const int end = static_cast<int>(std::round((i * 4 + j) / 16.0 * 639)) + 1;
  ASSERT_LT(end, 600);
  EXPECT_EQ(CountColour(s, 1, 461, end, 477, LightGray), end * 17);
  EXPECT_EQ(CountColour(s, end + 1, 461, 638, 477, LightGray), 0);
  EXPECT_EQ(CountColour(s, 1, 478, 638, 478, LightGray), 0);
}

TEST(SurfaceSampling, SeedSearchIsBounded) {
  // ln(x) at the tried points (x from -9.6 to -5.4) has no value: the
  // search gives up and leaves the range alone; sampling then seeds it.
  OnScreen([] {
    Surface.MinHeight = 5;
    Surface.MaxHeight = 7;
    EXPECT_FALSE(SeedHeightRange("ln(x)"));
    EXPECT_EQ(Surface.MinHeight, 5);
    EXPECT_TRUE(SeedHeightRange("x"));
    EXPECT_EQ(Surface.MinHeight, Surface.MaxHeight);
    EXPECT_LE(Surface.MaxHeight, -300);  // i from -7 to 7: x = 0.3 i - 7.5 <= -5.4
  });
}

}  // namespace
