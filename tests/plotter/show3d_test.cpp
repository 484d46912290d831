// The 3D command driven through Function/3D as a user does: the three
// boxes, the sampling with its progress bar, the view keys, the full
// picture and the way back to the main screen.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "platform/crt.h"
#include "plotter/shell/messages.h"
#include "plotter/surface3d/surfaceview.h"
#include "tests/plotter/plotter_support.h"

namespace {

// Slot 3 is light green in style 1, apart from the axis (light grey), the
// grid (dark grey) and the background (black).
constexpr int Slot = 3;
constexpr int Green3 = LightGreen;
constexpr int Background = Black;
constexpr int AxisInk = LightGray;
constexpr int GridInk = DarkGray;
constexpr real Pi = 3.14159265358979323846;

// The text in slot 3, current; more, when given, runs after.
std::function<void()> InSlot3(const std::string& text, std::function<void()> more = {}) {
  return [text, more] {
    SetFunctions({{Slot, text}});
    if (more) more();
  };
}

// Function/3D, the three answers, then time for the sampling: every point
// polls the keyboard once, and each poll is a millisecond.
Script Open3D(const std::string& side, const std::string& divisions, const std::string& stride,
              int points) {
  Script s;
  ChooseMenu(s, MenuFunction, Item3D);
  TypeIntoBox(s, side);
  TypeIntoBox(s, divisions);
  TypeIntoBox(s, stride);
  s.Wait(static_cast<unsigned>(points) + 200);
  return s;
}

Script OpenDefault3D(int n = 50) {
  return Open3D("15", std::to_string(n), "5", (n + 1) * (n + 1));
}

// The projection as the view defines it, for the tests' own expectations.
int RoundHalfAway(real v) { return static_cast<int>(std::round(v)); }
std::pair<int, int> Pixel(real x, real y, real z, real turn = 45, real tilt = 45, real ppu = 30,
                          real sx = 0, real sy = 0) {
  const real u = y * std::cos(turn) - x * std::sin(turn);
  const real w = x * std::cos(turn) + y * std::sin(turn);
  return {319 + RoundHalfAway(ppu * u + sx),
          239 - RoundHalfAway(sy - ppu * (std::sin(tilt) * w - std::cos(tilt) * z))};
}

bool Near(const Screen& s, int x, int y, int colour) {
  for (int dy = -1; dy <= 1; dy++)
    for (int dx = -1; dx <= 1; dx++)
      if (s.At(x + dx, y + dy) == colour) return true;
  return false;
}

// Pixels of a colour right of the legend's bars (x >= 20).
int Count(const Screen& s, int colour) { return CountColour(s, 20, 0, s.X2, s.Y2, colour); }

// The level colour of a height as the picture colours it, for the range
// the run ended with.
int LevelOf(int h) {
  const int colours[10] = {0, DarkGray, LightGray, Blue, LightBlue, Green, LightGreen, Yellow, White, White};
  const int span = Surface.MaxHeight - Surface.MinHeight;
  const int level = span <= 0 ? 1 : (h - Surface.MinHeight) * 8 / span + 1;
  return colours[level];
}

// ---- The command's start ----------------------------------------------------

TEST(Show3D, ParametricTextReturnsWithoutABox) {
  // A box would take the Esc as text and the run would wait for ever.
  Script s;
  ChooseMenu(s, MenuFunction, Item3D);
  s.Esc();
  RunResult r = RunPlotter(s, InSlot3("1;2", [] { Surface.Divisions = 7; }));
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(Surface.Divisions, 7);  // nothing was asked or sampled
}

TEST(Show3D, EmptyListDoesNothing) {
  Script s;
  ChooseMenu(s, MenuFunction, Item3D);
  s.Esc();
  EXPECT_EQ(RunPlotter(s).End, RunEnd::Exit);
}

// True when the box in the middle of the screen shows the prompt.
bool BoxShows(const std::string& prompt) {
  const int x = 319 - 8 * static_cast<int>(prompt.size()) / 2;
  return RegionMatchesText(CaptureScreen(), x, 239 - 15, prompt, LightGray);
}

TEST(Show3D, BoxesAskInTheCurrentLanguage) {
  // The script ends while a box waits, so the box is on the screen.
  Script s;
  ChooseMenu(s, MenuFunction, Item3D);
  RunPlotter(s, InSlot3("x"));
  EXPECT_TRUE(BoxShows("Take field NxN:"));
  TypeIntoBox(s, "15");
  RunPlotter(s, InSlot3("x"));
  EXPECT_TRUE(BoxShows("Number of breakes (0<n<111):"));
  TypeIntoBox(s, "50");
  RunPlotter(s, InSlot3("x"));
  EXPECT_TRUE(BoxShows("\"Fast resolution\":"));
  // After Styles/Change language the prompts are Russian (the Function
  // title still starts at x = 10 and covers x = 47).
  Script russian;
  ChooseMenu(russian, MenuStyles, ItemChangeLanguage);
  ChooseMenu(russian, MenuFunction, Item3D);
  RunPlotter(russian, InSlot3("x"));
  EXPECT_TRUE(BoxShows(Utf8ToCp866("Сторона квадратной области (NxN):")));
}

TEST(Show3D, LargeGridIsCappedAt110) {
  RunResult r = RunPlotter(Open3D("15", "200", "5", 111 * 111).Esc().Esc(), InSlot3("x"));
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(Surface.Divisions, 110);
  EXPECT_DOUBLE_EQ(Surface.GridStep, 15.0 / 110);
  EXPECT_EQ(Surface.Heights[110][110], 750);  // x = 7.5 at the far corner
  EXPECT_EQ(Surface.Heights[0][110], -750);
}

TEST(Show3D, DefaultGridIs51By51PointsFromMinus7_5To7_5) {
  // 10x + y holds every point's place: 100 z is a whole number there.
  RunResult r = RunPlotter(OpenDefault3D().Esc().Esc(), InSlot3("10*x+y", [] {
                             Surface.Heights[51][0] = 1234;
                             Surface.Heights[0][51] = 1234;
                           }));
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(Surface.FieldSide, 15);
  EXPECT_EQ(Surface.Divisions, 50);
  EXPECT_EQ(Surface.PreviewStride, 5);
  EXPECT_DOUBLE_EQ(Surface.GridStep, 0.3);
  for (int i = 0; i <= 50; i++)
    for (int j = 0; j <= 50; j++) {
      const real x = i * 0.3 - 7.5, y = j * 0.3 - 7.5;
      ASSERT_EQ(Surface.Heights[i][j], RoundHalfAway(100 * (10 * x + y))) << i << "," << j;
    }
  EXPECT_EQ(Surface.Heights[0][0], -8250);
  EXPECT_EQ(Surface.Heights[50][50], 8250);
  EXPECT_EQ(Surface.Heights[51][0], 1234);  // outside the grid: untouched
  EXPECT_EQ(Surface.Heights[0][51], 1234);
}

TEST(Show3D, HeightsOfTheParaboloid) {
  RunResult r = RunPlotter(OpenDefault3D().Esc().Esc(), InSlot3("x*x+y*y"));
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(Surface.Heights[25][25], 0);
  EXPECT_EQ(Surface.Heights[0][0], 11250);
  EXPECT_EQ(Surface.Heights[50][0], 11250);
  EXPECT_EQ(Surface.Heights[0][25], 5625);
  EXPECT_EQ(Surface.MinHeight, 0);
  // The seed point may lie outside the region: up to 18432 with these sizes.
  EXPECT_GE(Surface.MaxHeight, 11250);
  EXPECT_LE(Surface.MaxHeight, 18432);
}

TEST(Show3D, SpaceWhenSamplingStartsMovesTheRestOfTheRowToRowN) {
  // A blank waiting when the first point is read: row 0 keeps only j = 0,
  // the rest of that pass goes to row n (x = 7.5), rows 1..n-1 and the
  // point (n, 0) keep what they held.
  Script s;
  ChooseMenu(s, MenuFunction, Item3D);
  TypeIntoBox(s, "15");
  TypeIntoBox(s, "10");
  for (int i = 0; i < 40; i++) s.Byte(8);
  s.Type("5").Enter().Type(" ").Wait(300).Esc().Esc();
  RunResult r = RunPlotter(s, InSlot3("x", [] {
                             for (auto& row : Surface.Heights)
                               for (auto& h : row) h = 777;
                           }));
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(Surface.Heights[0][0], -750);
  for (int j = 1; j <= 10; j++) EXPECT_EQ(Surface.Heights[0][j], 777) << j;
  for (int i = 1; i <= 9; i++)
    for (int j = 0; j <= 10; j++) EXPECT_EQ(Surface.Heights[i][j], 777) << i << "," << j;
  EXPECT_EQ(Surface.Heights[10][0], 777);
  for (int j = 1; j <= 10; j++) EXPECT_EQ(Surface.Heights[10][j], 750) << j;
}

TEST(Show3D, SpaceDuringARowFollowsTheRowNRule) {
  // The blank arrives some way into the sampling; wherever it lands (row
  // r, column c), rows before r are whole, row r is filled up to c, row n
  // from c + 1 on, and everything else keeps its old value.
  Script s;
  ChooseMenu(s, MenuFunction, Item3D);
  TypeIntoBox(s, "15");
  TypeIntoBox(s, "10");
  for (int i = 0; i < 40; i++) s.Byte(8);
  s.Type("5").Enter().Wait(100).Type(" ").Wait(300).Esc().Esc();
  RunPlotter(s, InSlot3("x", [] {
               for (auto& row : Surface.Heights)
                 for (auto& h : row) h = 777;
             }));
  const int n = 10;
  auto sampled = [](int i) { return RoundHalfAway(100 * (i * 15.0 / 10 - 7.5)); };
  int r = 0;
  while (r < n && Surface.Heights[r][n] != 777) r++;
  ASSERT_GT(r, 0);
  ASSERT_LT(r, n);  // the blank came inside the grid
  int c = 0;
  while (c < n && Surface.Heights[r][c + 1] != 777) c++;
  for (int i = 0; i < r; i++)
    for (int j = 0; j <= n; j++) EXPECT_EQ(Surface.Heights[i][j], sampled(i)) << i << "," << j;
  for (int j = 0; j <= c; j++) EXPECT_EQ(Surface.Heights[r][j], sampled(r)) << j;
  for (int j = c + 1; j <= n; j++) EXPECT_EQ(Surface.Heights[r][j], 777) << j;
  for (int i = r + 1; i < n; i++)
    for (int j = 0; j <= n; j++) EXPECT_EQ(Surface.Heights[i][j], 777) << i << "," << j;
  for (int j = 0; j <= c; j++) EXPECT_EQ(Surface.Heights[n][j], 777) << j;
  for (int j = c + 1; j <= n; j++) EXPECT_EQ(Surface.Heights[n][j], 750) << j;
}

TEST(Show3D, TextWithoutYIsConstantAlongY) {
  RunPlotter(OpenDefault3D().Esc().Esc(), InSlot3("sin(x)"));
  for (int i = 0; i <= 50; i += 7)
    for (int j = 1; j <= 50; j++) ASSERT_EQ(Surface.Heights[i][j], Surface.Heights[i][0]) << i;
}

// ---- The preview -------------------------------------------------------------

// The screen pixels of the preview points (a, b) for a, b in 0..m, stride f,
// of the plane z = 5 with n = 50 and N = 15.
std::set<std::pair<int, int>> PreviewPixels(int f, int m) {
  std::set<std::pair<int, int>> pixels;
  for (int a = 0; a <= m; a++)
    for (int b = 0; b <= m; b++) pixels.insert(Pixel(a * f * 0.3 - 7.5, b * f * 0.3 - 7.5, 5));
  return pixels;
}

void ExpectPreviewIs(const Screen& screen, const std::set<std::pair<int, int>>& expected) {
  int shown = 0;
  for (int y = 0; y <= screen.Y2; y++)
    for (int x = 0; x <= screen.X2; x++)
      if (screen.At(x, y) == Green3) {
        EXPECT_TRUE(expected.count({x, y})) << "a point at " << x << "," << y;
        shown++;
      }
  // A point under an axis line or letter is drawn over by it; points
  // above the top edge are clipped.
  int onScreen = 0;
  for (auto [x, y] : expected) {
    const int c = screen.At(x, y);
    if (c < 0) continue;
    onScreen++;
    EXPECT_TRUE(c == Green3 || c == AxisInk || c == GridInk) << x << "," << y << " has " << c;
  }
  EXPECT_GE(shown, onScreen * 9 / 10);
  EXPECT_GE(onScreen, static_cast<int>(expected.size()) * 3 / 4);
}

TEST(Show3DPreview, StrideFiveShowsIndices0To45) {
  RunPlotter(OpenDefault3D(), InSlot3("5"));  // the script ends with the preview shown
  const Screen screen = CaptureScreen();
  ExpectPreviewIs(screen, PreviewPixels(5, 9));
  // Index 50 (x or y = 7.5) is never in the preview.
  for (auto [a, b] : {std::pair{50, 50}, {50, 0}, {0, 50}, {50, 25}}) {
    auto [x, y] = Pixel(a * 0.3 - 7.5, b * 0.3 - 7.5, 5);
    EXPECT_NE(screen.At(x, y), Green3) << a << "," << b;
  }
}

TEST(Show3DPreview, StrideOneShowsIndices0To49) {
  RunPlotter(Open3D("15", "50", "1", 51 * 51), InSlot3("5"));
  const Screen screen = CaptureScreen();
  ExpectPreviewIs(screen, PreviewPixels(1, 49));
  auto [x, y] = Pixel(7.5, 7.5, 5);
  EXPECT_NE(screen.At(x, y), Green3);
}

TEST(Show3DPreview, PointWithoutValueIsDrawnAtHeight320) {
  // 1/x has no value on the column x = 0 (index 25): those points stand
  // at z = 320, far above the screen; the others are in their places.
  RunPlotter(OpenDefault3D(), InSlot3("1/x"));
  EXPECT_EQ(Surface.Heights[25][10], NoHeight);
  const Screen screen = CaptureScreen();
  auto [x, y] = Pixel(0, 10 * 0.3 - 7.5, 320);
  EXPECT_LT(y, 0);  // off the screen
  auto [x1, y1] = Pixel(3, 0, Surface.Heights[35][25] / 100.0);  // x = 3, y = 0
  EXPECT_EQ(screen.At(x1, y1), Green3);
}

// The letters X, Y, Z at the projections of the axes' ends, (0, 0) the
// origin, for a view after some keys.
struct View {
  real turn = 45, tilt = 45, ppu = 30, sx = 0, sy = 0;
};

void ExpectAxesAt(const Screen& s, const View& v, const std::string& what) {
  auto at = [&](real x, real y, real z) { return Pixel(x, y, z, v.turn, v.tilt, v.ppu, v.sx, v.sy); };
  auto [xx, xy] = at(7.5, 0, 0);
  auto [yx, yy] = at(0, 7.5, 0);
  auto [zx, zy] = at(0, 0, 7.5);
  EXPECT_TRUE(RegionMatchesText(s, xx, xy, "X", AxisInk)) << what << " X at " << xx << "," << xy;
  EXPECT_TRUE(RegionMatchesText(s, yx, yy, "Y", AxisInk)) << what << " Y at " << yx << "," << yy;
  EXPECT_TRUE(RegionMatchesText(s, zx, zy, "Z", AxisInk)) << what << " Z at " << zx << "," << zy;
  auto [ox, oy] = at(0, 0, 0);
  EXPECT_EQ(s.At(ox, oy), GridInk) << what;
}

TEST(Show3DPreview, AxesAndLettersAtTheStartAngles) {
  RunPlotter(Open3D("15", "10", "5", 121), InSlot3("0"));
  const Screen s = CaptureScreen();
  // Hand-computed: cos 45 = 0.525, sin 45 = 0.851 (radians).
  EXPECT_TRUE(RegionMatchesText(s, 128, 340, "X", AxisInk));
  EXPECT_TRUE(RegionMatchesText(s, 437, 402, "Y", AxisInk));
  EXPECT_TRUE(RegionMatchesText(s, 319, 121, "Z", AxisInk));
  // The three lines from the origin (319, 239) in the grid colour.
  EXPECT_EQ(s.At(319, 239), GridInk);
  EXPECT_EQ(s.At(319, 180), GridInk);  // the vertical Z line
  EXPECT_TRUE(Near(s, (319 + 128) / 2, (239 + 340) / 2, GridInk));
  EXPECT_TRUE(Near(s, (319 + 437) / 2, (239 + 402) / 2, GridInk));
}

TEST(Show3DPreview, KeysTurnTiltZoomAndShift) {
  const real step = Pi / 40;
  struct Case {
    const char* name;
    Script keys;
    View view;
  };
  Case cases[] = {
      {"Right", Script().Extended(kScanRight), {45 + step, 45, 30, 0, 0}},
      {"M", Script().Type("M"), {45 + step, 45, 30, 0, 0}},
      {"Left", Script().Extended(kScanLeft), {45 - step, 45, 30, 0, 0}},
      {"K", Script().Type("K"), {45 - step, 45, 30, 0, 0}},
      {"Down", Script().Extended(kScanDown), {45, 45 + step, 30, 0, 0}},
      {"P", Script().Type("P"), {45, 45 + step, 30, 0, 0}},
      {"Up", Script().Extended(kScanUp), {45, 45 - step, 30, 0, 0}},
      {"H", Script().Type("H"), {45, 45 - step, 30, 0, 0}},
      {"+", Script().Type("+"), {45, 45, 30 * 1.3, 0, 0}},
      {"-", Script().Type("-"), {45, 45, 30 / 1.3, 0, 0}},
      {"6", Script().Type("6"), {45, 45, 30, 20, 0}},
      {"4", Script().Type("4"), {45, 45, 30, -20, 0}},
      {"8", Script().Type("8"), {45, 45, 30, 0, 20}},
      {"2", Script().Type("2"), {45, 45, 30, 0, -20}},
      {"MMH+66", Script().Type("MMH+66"), {45 + 2 * step, 45 - step, 30 * 1.3, 40, 0}},
      {"other keys only redraw", Script().Type("az7"), {}},
  };
  for (Case& c : cases) {
    Script s = Open3D("15", "10", "5", 121);
    for (const ScriptStep& step : c.keys.steps) s.steps.push_back(step);
    RunResult r = RunPlotter(s, InSlot3("0"));
    EXPECT_EQ(r.End, RunEnd::ScriptUsedUp) << c.name;  // the loop waits for the next key
    const Screen screen = CaptureScreen();
    ExpectAxesAt(screen, c.view, c.name);
    EXPECT_NEAR(Surface.Turn, c.view.turn, 1e-12) << c.name;
    EXPECT_NEAR(Surface.Tilt, c.view.tilt, 1e-12) << c.name;
    EXPECT_NEAR(Surface.PixelsPerUnit, c.view.ppu, 1e-12) << c.name;
    EXPECT_EQ(Surface.ShiftX, c.view.sx) << c.name;
    EXPECT_EQ(Surface.ShiftY, c.view.sy) << c.name;
  }
  // Hand-computed pixels of X after the keys.
  Script s = Open3D("15", "10", "5", 121);
  s.Type("M");
  RunPlotter(s, InSlot3("0"));
  EXPECT_TRUE(RegionMatchesText(CaptureScreen(), 119, 326, "X", AxisInk));
  s = Open3D("15", "10", "5", 121);
  s.Type("+");
  RunPlotter(s, InSlot3("0"));
  EXPECT_TRUE(RegionMatchesText(CaptureScreen(), 70, 370, "X", AxisInk));
  s = Open3D("15", "10", "5", 121);
  s.Type("8");
  RunPlotter(s, InSlot3("0"));
  EXPECT_TRUE(RegionMatchesText(CaptureScreen(), 128, 320, "X", AxisInk));
}

TEST(Show3DPreview, EachPassClearsTheScreen) {
  // After a turn the old preview is gone: the previous letter place is
  // background now.
  Script s = Open3D("15", "10", "5", 121);
  s.Type("MMMM");
  RunPlotter(s, InSlot3("0"));
  const Screen screen = CaptureScreen();
  EXPECT_FALSE(RegionHasColour(screen, 128, 340, 135, 347, AxisInk));
  EXPECT_EQ(screen.At(5, 5), Background);
}

// ---- The full picture --------------------------------------------------------

TEST(Show3DPicture, CellTouchingAPointWithoutValueIsLeftOut) {
  // 1/(x*x+y*y) on N = 4, n = 4 (grid point (i, j) at x = i - 2, y = j - 2)
  // has no value at the centre (2, 2): the four cells around it are left
  // out, so none of the four edges ending there is drawn, while the edges
  // of the other twelve cells are.
  Script s = Open3D("4", "4", "1", 25);
  s.Enter().Wait(100);  // the plain picture; the script ends in its key wait
  RunPlotter(s, InSlot3("1/(x*x+y*y)"));
  ASSERT_EQ(Surface.Heights[2][2], NoHeight);
  const Screen screen = CaptureScreen();
  auto point = [](int i, int j, real z) { return Pixel(i - 2.0, j - 2.0, z); };
  auto height = [](int i, int j) { return Surface.Heights[i][j] / 100.0; };
  // A third of the way along the edge from (i, j) to (k, l); an edge to
  // (2, 2) runs towards the point at the first end's height.
  auto along = [&](int i, int j, int k, int l) {
    auto [x1, y1] = point(i, j, height(i, j));
    auto [x2, y2] = point(k, l, Surface.Heights[k][l] == NoHeight ? height(i, j) : height(k, l));
    return std::pair{x1 + (x2 - x1) / 3, y1 + (y2 - y1) / 3};
  };
  for (auto [i, j, k, l] : {std::array{1, 1, 1, 2}, {1, 2, 1, 3}, {0, 2, 1, 2}, {3, 2, 4, 2},
                            {2, 3, 2, 4}, {2, 0, 2, 1}, {1, 1, 2, 1}, {3, 3, 2, 3}}) {
    auto [x, y] = along(i, j, k, l);
    EXPECT_TRUE(Near(screen, x, y, Green3)) << i << "," << j << " to " << k << "," << l;
  }
  for (auto [i, j] : {std::pair{1, 2}, {3, 2}, {2, 1}, {2, 3}}) {
    auto [x, y] = along(i, j, 2, 2);
    EXPECT_FALSE(Near(screen, x, y, Green3)) << i << "," << j << " to the centre";
    // Nor towards the centre at the no-value height 320, as a cell drawn
    // with the mark as a height would run.
    auto [x1, y1] = point(i, j, height(i, j));
    auto [x2, y2] = point(2, 2, 320);
    for (real t : {0.02, 0.05, 0.1}) {
      const int xt = x1 + static_cast<int>(std::lround((x2 - x1) * t));
      const int yt = y1 + static_cast<int>(std::lround((y2 - y1) * t));
      EXPECT_FALSE(Near(screen, xt, yt, Green3)) << i << "," << j << " up to the centre, " << t;
    }
  }
}

TEST(Show3DPicture, ColouredPictureHasTheEightBarLegend) {
  Script s = Open3D("10", "20", "5", 21 * 21);
  s.Type(" ").Wait(600);
  RunPlotter(s, InSlot3("x"));
  const Screen screen = CaptureScreen();
  // Bars 8 pixels wide at x = 2..10, level 1 at the bottom, 8 at the top;
  // the rows are 479 - Round(479 k / 8).
  const int middles[8] = {449, 389, 329, 269, 209, 150, 90, 30};
  const int colours[8] = {DarkGray, LightGray, Blue, LightBlue, Green, LightGreen, Yellow, White};
  for (int k = 0; k < 8; k++) {
    EXPECT_EQ(screen.At(2, middles[k]), colours[k]) << k;
    EXPECT_EQ(screen.At(10, middles[k]), colours[k]) << k;
    EXPECT_EQ(screen.At(11, middles[k]), Background) << k;
  }
  EXPECT_EQ(screen.At(6, 479), DarkGray);
  EXPECT_EQ(screen.At(6, 0), White);
  EXPECT_EQ(screen.At(6, 420), DarkGray);  // level 2's bar starts at 419, level 1 drawn first
  // The plane z = x is coloured by height: each cell in the level of its
  // first corner, from the range the sampling found (the seed may widen it).
  for (int i : {0, 5, 10, 15, 19}) {
    const real x = i * 0.5 - 5 + 0.25;  // the middle of an edge along x
    auto [px, py] = Pixel(x, 0, x);
    EXPECT_TRUE(Near(screen, px, py, LevelOf(Surface.Heights[i][10]))) << i;
  }
  EXPECT_EQ(LevelOf(Surface.Heights[19][10]), White);
}

TEST(Show3DPicture, PlainPictureIsInTheFunctionColourWithLegend) {
  Script s = Open3D("10", "20", "5", 21 * 21);
  s.Enter().Wait(600);
  RunPlotter(s, InSlot3("x"));
  const Screen screen = CaptureScreen();
  EXPECT_GT(Count(screen, Green3), 1000);
  EXPECT_EQ(Count(screen, White) + Count(screen, Yellow) + Count(screen, Blue), 0);  // no levels
  EXPECT_EQ(screen.At(6, 449), DarkGray);  // the legend in both modes
  EXPECT_EQ(screen.At(6, 30), White);
}

TEST(Show3DPicture, SpaceStopsThePictureAtOnceWithoutLegendOrWait) {
  // The full picture of 50 x 50 cells polls once per cell; a blank after
  // about 300 cells stops it. The Esc typed with the blank then reaches
  // the view loop at once: no key wait swallowed it.
  Script s = Open3D("10", "50", "5", 51 * 51);
  s.Enter().Wait(300).Type(" ").Esc().Esc();
  RunResult r = RunPlotter(s, InSlot3("x"));
  EXPECT_EQ(r.End, RunEnd::Exit);

  Script part = Open3D("10", "50", "5", 51 * 51);
  part.Enter().Wait(300).Type(" ");
  RunPlotter(part, InSlot3("x"));
  const Screen stopped = CaptureScreen();
  for (int y : {449, 389, 30}) EXPECT_EQ(stopped.At(6, y), Background) << y;

  Script full = Open3D("10", "50", "5", 51 * 51);
  full.Enter().Wait(3000);
  RunPlotter(full, InSlot3("x"));
  const Screen whole = CaptureScreen();
  EXPECT_GT(Count(stopped, Green3), 100);
  EXPECT_LT(Count(stopped, Green3), Count(whole, Green3) / 2);
}

TEST(Show3DPicture, EscDuringThePictureEndsAfterItsKeyWait) {
  // Esc while drawing is stored; the picture and its legend are finished,
  // the next key closes the picture, and the command ends.
  Script s = Open3D("10", "50", "5", 51 * 51);
  s.Enter().Wait(300).Esc().Wait(3000).Type("q").Wait(50).Esc();
  RunResult r = RunPlotter(s, InSlot3("x"));
  EXPECT_EQ(r.End, RunEnd::Exit);
  // The main loop's Esc ended the program; the 3D view had ended before.
  Script stays = Open3D("10", "50", "5", 51 * 51);
  stays.Enter().Wait(300).Esc().Wait(3000);
  RunPlotter(stays, InSlot3("x"));
  const Screen picture = CaptureScreen();
  EXPECT_EQ(picture.At(6, 449), DarkGray);  // the legend was drawn
}

// ---- Back to the main screen -----------------------------------------------

TEST(Show3D, EscReturnsToTheRedrawnMainScreen) {
  Script plain;
  plain.MouseMove(600, 300).Wait(SettleMs).Esc();
  RunPlotter(plain, InSlot3("x*x+y*y"));
  const Screen main = CaptureScreen();

  Script s = OpenDefault3D();
  s.Type("MM+").Enter().Wait(3000).Type("q").Esc().MouseMove(600, 300).Wait(SettleMs).Esc();
  RunResult r = RunPlotter(s, InSlot3("x*x+y*y"));
  EXPECT_EQ(r.End, RunEnd::Exit);
  const Screen after = CaptureScreen();
  EXPECT_EQ(ScreenDifference(after, main), 0);
  // The menu bar, the axes and the status line are there.
  EXPECT_TRUE(RegionMatchesText(after, 47, 479 - 11, "f3(x,y) = x*x+y*y", LightGray));
  EXPECT_EQ(after.At(320, 100), AxisInk);  // the y-axis
  EXPECT_EQ(after.At(100, 239), AxisInk);  // the x-axis
}

// ---- Values the boxes refuse or bound -------------------------------------

TEST(Show3DInput, ZeroOrNegativeValuesAreAskedAgain) {
  // Each box opens again, showing the refused value, until it is positive.
  Script s;
  ChooseMenu(s, MenuFunction, Item3D);
  TypeIntoBox(s, "0");
  TypeIntoBox(s, "12");
  TypeIntoBox(s, "-5");
  TypeIntoBox(s, "40000");  // wraps to -25536 in 16 bits: refused too
  TypeIntoBox(s, "20");
  TypeIntoBox(s, "0");
  TypeIntoBox(s, "-1");
  TypeIntoBox(s, "3");
  s.Wait(21 * 21 + 200).Esc().Esc();
  RunResult r = RunPlotter(s, InSlot3("x"));
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(Surface.FieldSide, 12);
  EXPECT_EQ(Surface.Divisions, 20);
  EXPECT_EQ(Surface.PreviewStride, 3);
  EXPECT_DOUBLE_EQ(Surface.GridStep, 0.6);
}

TEST(Show3DInput, RefusedValueOpensTheBoxAgainFromTheDefault) {
  // The box is 300 x 80 around (319, 239); its text starts at
  // (169 + 15 + 5, 239 + 5 + 6).
  struct Case {
    int box;  // 0 N, 1 n, 2 f
    const char* shown;
  };
  for (Case c : {Case{0, "15"}, Case{1, "50"}, Case{2, "5"}}) {
    Script s;
    ChooseMenu(s, MenuFunction, Item3D);
    for (int b = 0; b < c.box; b++) TypeIntoBox(s, "10");
    TypeIntoBox(s, "0");
    RunPlotter(s, InSlot3("x"));
    EXPECT_TRUE(RegionMatchesText(CaptureScreen(), 189, 250, c.shown, LightGray)) << c.box;
  }
}

TEST(Show3DInput, StrideLargerThanTheGridShowsOnePoint) {
  // m = (n - 1) div f = 0: only grid point (0, 0).
  RunPlotter(Open3D("15", "10", "30000", 121), InSlot3("-10"));
  const Screen screen = CaptureScreen();
  auto [x, y] = Pixel(-7.5, -7.5, -10);
  EXPECT_EQ(screen.At(x, y), Green3);
  EXPECT_EQ(Count(screen, Green3), 1);
}

TEST(Show3DInput, LargeFieldStaysWithinRange) {
  // N = 32767: grid coordinates up to 16383.5, pixels far off the screen.
  Script s = Open3D("32767", "10", "1", 121);
  s.Enter().Wait(300).Type("q").Wait(10).Esc().Esc();
  RunResult r = RunPlotter(s, InSlot3("x/1000"));
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(Surface.Heights[10][0], RoundHalfAway(100 * 16.3835));
}

// ---- Open points: seeds, heights, zoom and angles ---------------------------

TEST(Show3DOpenPoints, NoSeedFoundTakesTheRangeFromTheSamples) {
  // ln(x) has no value at any tried point (all near x = -7.5): the range
  // comes from the sampled points, x = 0.3 .. 7.5.
  RunResult r = RunPlotter(OpenDefault3D().Esc().Esc(), InSlot3("ln(x)"));
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(Surface.Heights[25][0], NoHeight);  // x = 0
  EXPECT_EQ(Surface.Heights[26][0], RoundHalfAway(100 * std::log(0.3)));
  EXPECT_EQ(Surface.MinHeight, RoundHalfAway(100 * std::log(0.3)));  // -120
  EXPECT_EQ(Surface.MaxHeight, RoundHalfAway(100 * std::log(7.5)));  // 201
}

TEST(Show3DOpenPoints, NoValueAnywhereGivesAnEmptyPicture) {
  Script s = Open3D("15", "20", "5", 21 * 21);
  s.Type(" ").Wait(600);
  RunResult r = RunPlotter(s, InSlot3("ln(x-100)"));
  EXPECT_EQ(r.End, RunEnd::ScriptUsedUp);  // the picture waits for its key
  EXPECT_EQ(Surface.MinHeight, 0);
  EXPECT_EQ(Surface.MaxHeight, 0);
  const Screen screen = CaptureScreen();
  EXPECT_EQ(Count(screen, Green3), 0);
  EXPECT_EQ(screen.At(6, 449), DarkGray);  // the legend alone
  // Closing the picture and leaving works.
  s.Type("q").Esc().Esc();
  EXPECT_EQ(RunPlotter(s, InSlot3("ln(x-100)")).End, RunEnd::Exit);
}

TEST(Show3DOpenPoints, FlatSurfaceIsAllLevelOne) {
  Script s = Open3D("10", "20", "5", 21 * 21);
  s.Type(" ").Wait(600);
  RunPlotter(s, InSlot3("1"));
  EXPECT_EQ(Surface.MinHeight, 100);
  EXPECT_EQ(Surface.MaxHeight, 100);
  const Screen screen = CaptureScreen();
  auto [x, y] = Pixel(0.25, 0, 1);  // on a cell edge along x
  EXPECT_TRUE(Near(screen, x, y, DarkGray));
  // No other level colour in the picture beside the legend.
  int coloured = 0;
  for (int yy = 0; yy < 480; yy++)
    for (int xx = 20; xx < 640; xx++) {
      int c = screen.At(xx, yy);
      coloured += c == Blue || c == LightBlue || c == Green || c == LightGreen || c == Yellow || c == White;
    }
  EXPECT_EQ(coloured, 0);
}

TEST(Show3DOpenPoints, HeightsBeyond16BitsAreHeldAt319_99) {
  // 100 * z beyond the 16-bit range, and z = 320 exactly, would clash with
  // the no-value mark: they are held at +-31999 and still drawn.
  RunPlotter(OpenDefault3D().Esc().Esc(), InSlot3("x*1000"));
  EXPECT_EQ(Surface.Heights[50][0], 31999);
  EXPECT_EQ(Surface.Heights[0][0], -31999);
  EXPECT_EQ(Surface.Heights[25][0], 0);
  EXPECT_EQ(Surface.MaxHeight, 31999);
  EXPECT_EQ(Surface.MinHeight, -31999);

  Script s = Open3D("10", "10", "5", 121);
  s.Enter().Wait(300);
  RunPlotter(s, InSlot3("320"));
  EXPECT_EQ(Surface.Heights[3][3], 31999);
  // Zoomed out, the plane at 319.99 comes onto the screen: its cells are
  // drawn, not left out as points without a value.
  Script out = Open3D("10", "10", "5", 121);
  out.Type(std::string(12, '-')).Enter().Wait(300);
  RunPlotter(out, InSlot3("320"));
  EXPECT_GT(Count(CaptureScreen(), Green3), 100);
}

TEST(Show3DOpenPoints, ZoomIsBoundedBothWays) {
  // "+" beyond about 834,000 pixels per unit and "-" below 1e-4 change
  // nothing; the picture is still drawn and the command still ends.
  Script in = Open3D("15", "10", "5", 121);
  in.Type(std::string(60, '+')).Enter().Wait(300).Type("q").Wait(10).Esc().Esc();
  EXPECT_EQ(RunPlotter(in, InSlot3("x*y")).End, RunEnd::Exit);
  EXPECT_NEAR(Surface.PixelsPerUnit, 30 * std::pow(1.3, 39), 1e-3);
  EXPECT_LE(Surface.PixelsPerUnit, MaxPixelsPerUnit);

  Script out = Open3D("15", "10", "5", 121);
  out.Type(std::string(100, '-')).Enter().Wait(300).Type("q").Wait(10).Esc().Esc();
  EXPECT_EQ(RunPlotter(out, InSlot3("x*y")).End, RunEnd::Exit);
  EXPECT_NEAR(Surface.PixelsPerUnit, 30 / std::pow(1.3, 48), 1e-12);
  EXPECT_GE(Surface.PixelsPerUnit, MinPixelsPerUnit);
}

TEST(Show3DOpenPoints, FarShiftsAndManyTurnsStayWellDefined) {
  // 300 shifts move the picture 6000 pixels away; 300 turns add 300 steps
  // to the angle, which is not reduced.
  Script s = Open3D("15", "10", "5", 121);
  s.Type(std::string(300, '6')).Type(std::string(300, 'M')).Enter().Wait(300);
  RunResult r = RunPlotter(s, InSlot3("x"));
  EXPECT_EQ(r.End, RunEnd::ScriptUsedUp);
  EXPECT_EQ(Surface.ShiftX, 6000);
  real turn = 45;
  for (int i = 0; i < 300; i++) turn += Pi / 40;
  EXPECT_EQ(Surface.Turn, turn);
  const Screen screen = CaptureScreen();
  EXPECT_EQ(Count(screen, Green3), 0);  // all off the screen
}

TEST(Show3DOpenPoints, HeightsTableKeepsItsRowsBetweenRuns) {
  // x sampled in full, then PgUp selects y, whose sampling is stopped at
  // once: rows 1..n-1 still hold the heights of x.
  Script s = OpenDefault3D();
  s.Esc().Wait(SettleMs).Extended(kScanPgUp).Wait(SettleMs);
  ChooseMenu(s, MenuFunction, Item3D);
  TypeIntoBox(s, "15");
  TypeIntoBox(s, "50");
  for (int i = 0; i < 40; i++) s.Byte(8);
  s.Type("5").Enter().Type(" ").Wait(300).Esc().Wait(SettleMs).Esc();
  RunResult r = RunPlotter(s, WithFunctions({{3, "x"}, {4, "y"}}));
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(CurrentFunction, 4);
  EXPECT_EQ(Surface.Heights[0][0], -750);               // y = -7.5
  EXPECT_EQ(Surface.Heights[50][50], 750);              // y = 7.5, in row n
  EXPECT_EQ(Surface.Heights[10][10], -450);             // x = -4.5, from the first run
  EXPECT_EQ(Surface.Heights[40][3], 450);               // x = 4.5
}

}  // namespace
