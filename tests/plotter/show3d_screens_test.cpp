// The 3D view checked pixel for pixel against pictures built here from the
// view's own formulas (projection, levels, legend, progress bar) with the
// plain graphics calls, driven through Function/3D, its boxes and keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/crt.h"
#include "plotter/shell/messages.h"
#include "plotter/plot/view.h"
#include "plotter/surface3d/surfaceview.h"
#include "tests/plotter/plotter_support.h"

namespace {

constexpr real Pi = 3.14159265358979323846;
constexpr int MaxX = 639, MaxY = 479;

// Halves away from zero, by hand.
int RoundAway(real v) { return v < 0 ? -static_cast<int>(std::floor(-v + 0.5)) : static_cast<int>(std::floor(v + 0.5)); }

struct Angles {
  real turn = 45, tilt = 45, ppu = 30, sx = 0, sy = 0;
};

int PX(const Angles& v, real x, real y, real z) {
  (void)z;
  const real u = y * std::cos(v.turn) - x * std::sin(v.turn);
  return MaxX / 2 + RoundAway(v.ppu * u + v.sx);
}
int PY(const Angles& v, real x, real y, real z) {
  const real w = x * std::cos(v.turn) + y * std::sin(v.turn);
  return MaxY / 2 - RoundAway(v.sy - v.ppu * (std::sin(v.tilt) * w - std::cos(v.tilt) * z));
}

// What a run of the command left: sizes, heights, range.
struct Grid {
  int N = 15, n = 50, f = 5;
  std::vector<std::vector<int>> H;
  int minH = 0, maxH = 0;
  real X(int i) const { return i * (static_cast<real>(N) / n) - static_cast<real>(N) / 2; }
  real Z(int i, int j) const { return H[i][j] / 100.0; }
};

Grid TakeGrid() {
  Grid g;
  g.N = Surface.FieldSide;
  g.n = Surface.Divisions;
  g.f = Surface.PreviewStride;
  g.H.assign(111, std::vector<int>(111, 0));
  for (int i = 0; i <= 110; i++)
    for (int j = 0; j <= 110; j++) g.H[i][j] = Surface.Heights[i][j];
  g.minH = Surface.MinHeight;
  g.maxH = Surface.MaxHeight;
  return g;
}

// A picture drawn with the plain graphics calls in a run of its own.
Screen Render(const std::function<void()>& draw) {
  Screen s;
  RunHeadless(Script{}, [&] {
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    draw();
    s = CaptureScreen();
    CloseGraph();
  });
  return s;
}

void Clear(int colour) {
  SetFillStyle(SolidFill, colour);
  Bar(0, 0, MaxX, MaxY);
}

struct Inks {
  int background = Black, axis = LightGray, grid = DarkGray, surface = LightGreen;
};
const Inks Style1{};
const Inks Style2{White, Blue, LightBlue, Green};  // slot 3 in style 2

void Axes(const Grid& g, const Angles& v, const Inks& k) {
  const real h = g.N / 2.0;
  SetColor(k.grid);
  Line(PX(v, 0, 0, 0), PY(v, 0, 0, 0), PX(v, h, 0, 0), PY(v, h, 0, 0));
  Line(PX(v, 0, 0, 0), PY(v, 0, 0, 0), PX(v, 0, h, 0), PY(v, 0, h, 0));
  Line(PX(v, 0, 0, 0), PY(v, 0, 0, 0), PX(v, 0, 0, h), PY(v, 0, 0, h));
  SetColor(k.axis);
  OutTextXY(PX(v, h, 0, 0), PY(v, h, 0, 0), "X");
  OutTextXY(PX(v, 0, h, 0), PY(v, 0, h, 0), "Y");
  OutTextXY(PX(v, 0, 0, h), PY(v, 0, 0, h), "Z");
}

void Points(const Grid& g, const Angles& v, const Inks& k) {
  const int m = (g.n - 1) / g.f;
  for (int a = 0; a <= m; a++)
    for (int b = 0; b <= m; b++) {
      const int i = a * g.f, j = b * g.f;
      const real x = g.X(i), y = g.X(j), z = g.Z(i, j);
      PutPixel(PX(v, x, y, z), PY(v, x, y, z), k.surface);
    }
  Axes(g, v, k);
}

int Level(const Grid& g, int h) {
  static const int colours[10] = {0, DarkGray, LightGray, Blue, LightBlue, Green, LightGreen, Yellow, White, White};
  if (g.maxH == g.minH) return colours[1];  // a flat surface: the lowest level
  int level = static_cast<int>(std::trunc((h - g.minH) * 8.0 / (g.maxH - g.minH))) + 1;
  return colours[std::clamp(level, 1, 9)];
}

void Legend() {
  static const int colours[8] = {DarkGray, LightGray, Blue, LightBlue, Green, LightGreen, Yellow, White};
  for (int k = 0; k <= 7; k++) {
    SetFillStyle(SolidFill, colours[k]);
    Bar(2, MaxY - RoundAway(MaxY * k / 8.0), 10, MaxY - RoundAway(MaxY * (k + 1) / 8.0));
  }
}

void Wireframe(const Grid& g, const Angles& v, const Inks& k, bool coloured) {
  Axes(g, v, k);
  auto corner = [&](int i, int j, int& x, int& y) {
    x = PX(v, g.X(i), g.X(j), g.Z(i, j));
    y = PY(v, g.X(i), g.X(j), g.Z(i, j));
  };
  for (int i = 0; i < g.n; i++)
    for (int j = 0; j < g.n; j++) {
      if (g.H[i][j] == 32000 || g.H[i + 1][j] == 32000 || g.H[i + 1][j + 1] == 32000 || g.H[i][j + 1] == 32000)
        continue;
      SetColor(coloured ? Level(g, g.H[i][j]) : k.surface);
      int ax, ay, bx, by, cx, cy, dx, dy;
      corner(i, j, ax, ay);
      corner(i + 1, j, bx, by);
      corner(i + 1, j + 1, cx, cy);
      corner(i, j + 1, dx, dy);
      Line(ax, ay, bx, by);
      Line(cx, cy, bx, by);
      Line(cx, cy, dx, dy);
      Line(ax, ay, dx, dy);
    }
  Legend();
}

// The text in slot 3, current; more runs after, when given.
std::function<void()> Slot3(const std::string& text, std::function<void()> more = {}) {
  return [text, more] {
    SetFunctions({{3, text}});
    if (more) more();
  };
}

// Function/3D with three answers ("" keeps the box's default), then time
// for the sampling (a millisecond a point).
Script Open(const std::string& N, const std::string& n, const std::string& f, int points, bool style2 = false) {
  Script s;
  if (style2) ChooseMenu(s, MenuStyles, ItemChangeStyle);
  ChooseMenu(s, MenuFunction, Item3D);
  for (const std::string* a : {&N, &n, &f}) {
    if (a->empty()) {
      s.Enter().Wait(SettleMs);
    } else {
      TypeIntoBox(s, *a);
    }
  }
  s.Wait(static_cast<unsigned>(points) + 200);
  return s;
}

// Every height against the text's value at the grid point.
void ExpectHeights(const Grid& g, const std::function<real(real, real)>& fn) {
  for (int i = 0; i <= g.n; i++)
    for (int j = 0; j <= g.n; j++) {
      const real x = i * static_cast<real>(g.N) / g.n - g.N / 2.0;
      const real y = j * static_cast<real>(g.N) / g.n - g.N / 2.0;
      ASSERT_EQ(g.H[i][j], RoundAway(100 * fn(x, y))) << i << "," << j;
    }
}

// The range is the sampled one widened by one seed point, tried at
// i, j = Random(N) - N div 2 with the grid formula (stored as a height);
// fn gives NaN where the text has no value.
void ExpectSeededRange(const Grid& g, const std::function<real(real, real)>& fn) {
  int lo = 32767, hi = -32768;
  for (int i = 0; i <= g.n; i++)
    for (int j = 0; j <= g.n; j++)
      if (g.H[i][j] != 32000) {
        lo = std::min(lo, g.H[i][j]);
        hi = std::max(hi, g.H[i][j]);
      }
  bool found = false;
  for (int i = -(g.N / 2); i <= g.N - 1 - g.N / 2 && !found; i++)
    for (int j = -(g.N / 2); j <= g.N - 1 - g.N / 2 && !found; j++) {
      const real z = fn(i * static_cast<real>(g.N) / g.n - g.N / 2.0, j * static_cast<real>(g.N) / g.n - g.N / 2.0);
      if (std::isnan(z)) continue;  // no value there: never the seed
      const int s = std::clamp(RoundAway(100 * z), -31999, 31999);
      found = g.minH == std::min(lo, s) && g.maxH == std::max(hi, s);
    }
  EXPECT_TRUE(found) << g.minH << ".." << g.maxH << " sampled " << lo << ".." << hi;
}

real Paraboloid(real x, real y) { return x * x + y * y; }
real Bowl(real x, real y) { return x * x / 4 - y; }

// ---- Boxes, sampling and heights -------------------------------------------

TEST(Show3DScreens, EnterKeepsTheDefaults15And50And5) {
  RunPlotter(Open("", "", "", 51 * 51).Esc().Esc(), Slot3("x*x/4-y"));
  const Grid g = TakeGrid();
  EXPECT_EQ(g.N, 15);
  EXPECT_EQ(g.n, 50);
  EXPECT_EQ(g.f, 5);
  EXPECT_DOUBLE_EQ(Surface.GridStep, 0.3);
  ExpectHeights(g, Bowl);
  ExpectSeededRange(g, Bowl);
}

TEST(Show3DScreens, GridPointsOfAnOddSideAndHalfHundredths) {
  // N = 7: x from -3.5 to 3.5 in halves.
  RunPlotter(Open("7", "14", "3", 15 * 15).Esc().Esc(), Slot3("10*x+y"));
  Grid g = TakeGrid();
  EXPECT_DOUBLE_EQ(Surface.GridStep, 0.5);
  ExpectHeights(g, [](real x, real y) { return 10 * x + y; });
  EXPECT_EQ(g.H[0][0], -3850);
  EXPECT_EQ(g.H[14][14], 3850);
  // x / 200 at x = -5..5: 100 z = -2.5, -2, ..., 2.5; halves go away from 0.
  RunPlotter(Open("10", "10", "5", 11 * 11).Esc().Esc(), Slot3("x/200"));
  g = TakeGrid();
  const int expected[11] = {-3, -2, -2, -1, -1, 0, 1, 1, 2, 2, 3};
  for (int i = 0; i <= 10; i++) EXPECT_EQ(g.H[i][4], expected[i]) << i;
}

TEST(Show3DScreens, SeedPointMayWidenTheRangeForAnyGenerator) {
  // N = 15, n = 10: the tried points lie at x, y = i * 1.5 - 7.5 for
  // i = -7..7, mostly outside the region; their heights reach the 31999 hold.
  for (uint32_t seed : {1u, 7u, 12345u, 99991u}) {
    HeadlessOptions o;
    o.Seed = seed;
    RunPlotter(Open("15", "10", "5", 121).Esc().Esc(), Slot3("x*x+y*y"), o);
    const Grid g = TakeGrid();
    ExpectHeights(g, Paraboloid);
    EXPECT_EQ(g.minH, 0) << seed;
    ExpectSeededRange(g, Paraboloid);
    RunPlotter(Open("", "", "", 51 * 51).Esc().Esc(), Slot3("x*x+y*y"), o);
    const Grid d = TakeGrid();
    EXPECT_GE(d.maxH, 11250);
    EXPECT_LE(d.maxH, 18432);
    ExpectSeededRange(d, Paraboloid);
  }
}

TEST(Show3DScreens, ProgressPanelAndBarHalfWayThroughTheSampling) {
  // Style 2: panel white, ink blue. The run is stopped some way into the
  // sampling; the heights tell which point was the last one.
  const auto marked = Slot3("x", [] {
    for (auto& row : Surface.Heights)
      for (auto& h : row) h = 12345;
  });
  Script s;
  ChooseMenu(s, MenuStyles, ItemChangeStyle);
  ChooseMenu(s, MenuFunction, Item3D);
  TypeIntoBox(s, "15");
  TypeIntoBox(s, "50");
  TypeIntoBox(s, "5");
  const RunResult whole = RunPlotter(s, marked);  // ends in the preview's key wait
  ASSERT_EQ(whole.End, RunEnd::ScriptUsedUp);
  for (unsigned back : {1000u, 2200u, 60u}) {
    HeadlessOptions o;
    o.TimeLimitMs = whole.ClockMs - back;
    const RunResult r = RunPlotter(s, marked, o);
    ASSERT_EQ(r.End, RunEnd::TimeLimit);
    const Screen screen = CaptureScreen();
    int k = -1;  // i * n + j of the last point sampled
    for (int i = 0; i <= 50; i++)
      for (int j = 0; j <= 50; j++)
        if (Surface.Heights[i][j] != 12345) k = i * 50 + j;
    ASSERT_GT(k, 0);
    ASSERT_LT(k, 2550);
    const int right = RoundAway(k / 2500.0 * MaxX) + 1;
    int wrong = 0;
    for (int y = MaxY - 20; y <= MaxY; y++)
      for (int x = 0; x <= MaxX; x++) {
        int want = White;
        if (y == MaxY - 20 || y == MaxY || x == 0 || x == MaxX) want = Blue;
        if (y >= MaxY - 18 && y <= MaxY - 2 && x >= 1 && x <= right) want = Blue;
        wrong += screen.At(x, y) != want;
      }
    EXPECT_EQ(wrong, 0) << "k = " << k << ", bar to x = " << right;
  }
}

// True when the centred box shows the prompt (the box's text row is 15
// pixels above the centre).
bool BoxShows(const std::string& prompt) {
  const int x = MaxX / 2 - 8 * static_cast<int>(prompt.size()) / 2;
  return RegionMatchesText(CaptureScreen(), x, MaxY / 2 - 15, prompt, LightGray);
}

TEST(Show3DScreens, PromptsInRussianAndInLatinLetters) {
  // Slot 52 is 35 characters long in both: the stored text loses its colon.
  // Slot 53 in Russian begins with a Latin capital C.
  struct Case {
    int changes;
    const char *field, *breaks, *fast;
  };
  for (Case c : {Case{1, "Сторона квадратной области (NxN):", "Кол-во разбиений стороны (0<n<111)",
                      "Cкорость чернового просмотра:"},
                 Case{2, "Storona kvadratno` oblasti (NxN):", "Kol-vo razbieni` storoni (0<n<111)",
                      "Scorost` chernovogo prosmotra:"}}) {
    Script s;
    ChooseMenu(s, MenuStyles, ItemChangeLanguage);
    if (c.changes == 2) {
      // The Russian "Styles" title spans x = 486..536 (the titles before
      // it are 7, 3, 8, 12 and 17 characters wide).
      s.Click(511, 10).Wait(SettleMs);
      s.MouseMove(506, MenuItemRow(ItemChangeLanguage)).Wait(SettleMs);
      s.Click(506, MenuItemRow(ItemChangeLanguage)).Wait(SettleMs);
    }
    ChooseMenu(s, MenuFunction, Item3D);
    RunPlotter(s, Slot3("x"));
    EXPECT_TRUE(BoxShows(Utf8ToCp866(c.field))) << c.changes;
    TypeIntoBox(s, "15");
    RunPlotter(s, Slot3("x"));
    EXPECT_TRUE(BoxShows(Utf8ToCp866(c.breaks))) << c.changes;
    TypeIntoBox(s, "50");
    RunPlotter(s, Slot3("x"));
    EXPECT_TRUE(BoxShows(Utf8ToCp866(c.fast))) << c.changes;
  }
}

// ---- The preview ------------------------------------------------------------

TEST(Show3DScreens, PreviewScreenAtTheStartInBothStyles) {
  for (bool style2 : {false, true}) {
    const RunResult r = RunPlotter(Open("15", "50", "5", 51 * 51, style2), Slot3("x*x/4-y"));
    ASSERT_EQ(r.End, RunEnd::ScriptUsedUp);
    const Screen got = CaptureScreen();
    const Grid g = TakeGrid();
    ExpectHeights(g, Bowl);
    const Inks k = style2 ? Style2 : Style1;
    const Screen want = Render([&] {
      Clear(k.background);
      Points(g, Angles{}, k);
    });
    EXPECT_EQ(ScreenDifference(got, want), 0) << "style " << (style2 ? 2 : 1);
    EXPECT_EQ(HeadlessMouseShowCount(), -1);  // the cursor stays hidden in the view
  }
}

TEST(Show3DScreens, StrideAndSizesOfThePreview) {
  struct Case {
    const char *N, *n, *f;
  };
  for (Case c : {Case{"15", "50", "1"}, Case{"9", "20", "3"}, Case{"15", "50", "60"}, Case{"4", "1", "1"}}) {
    const int n = std::stoi(c.n);
    RunPlotter(Open(c.N, c.n, c.f, (n + 1) * (n + 1)), Slot3("x*x/4-y"));
    const Screen got = CaptureScreen();
    const Grid g = TakeGrid();
    const Screen want = Render([&] {
      Clear(Black);
      Points(g, Angles{}, Style1);
    });
    EXPECT_EQ(ScreenDifference(got, want), 0) << c.N << " " << c.n << " " << c.f;
  }
}

TEST(Show3DScreens, EveryKeyOfTheTableMovesTheViewByItsStep) {
  // Arrows come as 0 and a scan code; the capitals act the same; the
  // keypad digits shift; everything else only redraws.
  Script s = Open("15", "50", "5", 51 * 51);
  s.Extended(kScanRight).Extended(kScanRight).Type("K").Extended(kScanDown).Type("HHP");
  s.Type("++-").Type("6646882").Type("pmhkxq5013");
  s.Extended(kScanHome).Extended(kScanPgUp).Extended(kScanDel).Extended(kScanLeft);
  const RunResult r = RunPlotter(s, Slot3("x*x/4-y"));
  ASSERT_EQ(r.End, RunEnd::ScriptUsedUp);
  const Screen got = CaptureScreen();
  const real step = Pi / 40;
  Angles v;
  v.turn = 45;
  v.turn += step;
  v.turn += step;
  v.turn -= step;
  v.tilt = 45;
  v.tilt += step;
  v.tilt -= step;
  v.tilt -= step;
  v.tilt += step;
  v.ppu = 30 * 1.3;
  v.ppu = v.ppu * 1.3;
  v.ppu = v.ppu / 1.3;
  v.sx = 20 + 20 - 20 + 20;
  v.sy = 20 + 20 - 20;
  v.turn -= step;
  EXPECT_EQ(Surface.Turn, v.turn);
  EXPECT_EQ(Surface.Tilt, v.tilt);
  EXPECT_EQ(Surface.PixelsPerUnit, v.ppu);
  EXPECT_EQ(Surface.ShiftX, 40);
  EXPECT_EQ(Surface.ShiftY, 20);
  const Grid g = TakeGrid();
  const Screen want = Render([&] {
    Clear(Black);
    Points(g, v, Style1);
  });
  EXPECT_EQ(ScreenDifference(got, want), 0);
}

TEST(Show3DScreens, ShiftYUpMovesThePictureUpAndTiltTurnsZ) {
  // Single keys from the start: where the top of the Z axis lands.
  struct Case {
    std::string keys;
    Angles v;
  };
  Angles up, right, tilted, turned, zoomed;
  up.sy = 20;
  right.sx = 20;
  tilted.tilt = 45 + Pi / 40;
  turned.turn = 45 - Pi / 40;
  zoomed.ppu = 30 / 1.3;
  for (const Case& c : {Case{"8", up}, Case{"6", right}, Case{"P", tilted}, Case{"K", turned}, Case{"-", zoomed}}) {
    Script s = Open("15", "10", "5", 121);
    s.Type(c.keys);
    RunPlotter(s, Slot3("0"));
    const Screen got = CaptureScreen();
    const Grid g = TakeGrid();
    const Screen want = Render([&] {
      Clear(Black);
      Points(g, c.v, Style1);
    });
    EXPECT_EQ(ScreenDifference(got, want), 0) << c.keys;
  }
  // "8" raises the picture: the Z letter is 20 pixels higher.
  EXPECT_EQ(PY(up, 0, 0, 7.5), PY(Angles{}, 0, 0, 7.5) - 20);
}

// ---- The full picture -------------------------------------------------------

real Funnel(real x, real y) { return std::log(x * x + y * y - 9); }

TEST(Show3DScreens, ColouredPictureThenPreviewOnTopThenCleared) {
  // No value inside the radius 3: those cells are left out.
  Script s = Open("15", "10", "5", 121);
  s.Type(" ").Wait(100 + 100);
  const RunResult r = RunPlotter(s, Slot3("ln(x*x+y*y-9)"));
  ASSERT_EQ(r.End, RunEnd::ScriptUsedUp);  // waiting for the key after the picture
  const Screen picture = CaptureScreen();
  const Grid g = TakeGrid();
  for (int i = 0; i <= 10; i++)
    for (int j = 0; j <= 10; j++) {
      const real x = g.X(i), y = g.X(j);
      if (x * x + y * y <= 9)
        ASSERT_EQ(g.H[i][j], 32000) << i << "," << j;
      else
        ASSERT_NEAR(g.H[i][j], 100 * Funnel(x, y), 0.5 + 1e-6) << i << "," << j;
    }
  ExpectSeededRange(g, [](real x, real y) {
    const real q = x * x + y * y - 9;
    return q <= 0 ? std::nan("") : std::log(q);
  });
  const Screen want = Render([&] {
    Clear(Black);
    Wireframe(g, Angles{}, Style1, true);
  });
  EXPECT_EQ(ScreenDifference(picture, want), 0);

  // The key after the picture is dropped; the preview is drawn over it.
  s.Type("q");
  RunPlotter(s, Slot3("ln(x*x+y*y-9)"));
  const Screen gotOver = CaptureScreen();
  EXPECT_EQ(Surface.Turn, 45);
  const Screen over = Render([&] {
    Clear(Black);
    Wireframe(g, Angles{}, Style1, true);
    Points(g, Angles{}, Style1);
  });
  EXPECT_EQ(ScreenDifference(gotOver, over), 0);

  // The next key clears the screen: the preview alone.
  s.Type("q");
  RunPlotter(s, Slot3("ln(x*x+y*y-9)"));
  const Screen gotAlone = CaptureScreen();
  const Screen alone = Render([&] {
    Clear(Black);
    Points(g, Angles{}, Style1);
  });
  EXPECT_EQ(ScreenDifference(gotAlone, alone), 0);
}

TEST(Show3DScreens, PlainPictureInTheFunctionColourStyle2) {
  Script s = Open("15", "12", "4", 13 * 13, true);
  s.Type("M").Enter().Wait(144 + 100);
  RunPlotter(s, Slot3("x*x/4-y"));
  const Screen got = CaptureScreen();
  const Grid g = TakeGrid();
  ExpectHeights(g, Bowl);
  Angles v;
  v.turn += Pi / 40;
  const Screen want = Render([&] {
    Clear(White);
    Wireframe(g, v, Style2, false);
  });
  EXPECT_EQ(ScreenDifference(got, want), 0);
}

TEST(Show3DScreens, FlatSurfaceIsAllTheLowestLevel) {
  Script s = Open("15", "8", "4", 81);
  s.Type(" ").Wait(64 + 100);
  RunPlotter(s, Slot3("1"));
  const Screen got = CaptureScreen();
  const Grid g = TakeGrid();
  EXPECT_EQ(g.minH, 100);
  EXPECT_EQ(g.maxH, 100);
  const Screen want = Render([&] {
    Clear(Black);
    Wireframe(g, Angles{}, Style1, true);
  });
  EXPECT_EQ(ScreenDifference(got, want), 0);
}

TEST(Show3DScreens, BlankTypedDuringThePictureStopsItBeforeAnyCell) {
  // The second blank is read at the first cell: only the axes were drawn,
  // no legend and no key wait, so the "M" turns the view at once.
  Script s = Open("15", "10", "5", 121);
  s.Type("  M");
  RunPlotter(s, Slot3("x*x/4-y"));
  const Screen got = CaptureScreen();
  EXPECT_EQ(Surface.Turn, 45 + Pi / 40);
  const Grid g = TakeGrid();
  Angles v;
  v.turn += Pi / 40;
  const Screen want = Render([&] {
    Clear(Black);
    Points(g, v, Style1);
  });
  EXPECT_EQ(ScreenDifference(got, want), 0);
  // Without the "M": the stopped picture (axes only) under the preview.
  Script t = Open("15", "10", "5", 121);
  t.Type("  ");
  RunPlotter(t, Slot3("x*x/4-y"));
  const Screen gotStopped = CaptureScreen();
  const Screen stopped = Render([&] {
    Clear(Black);
    Axes(g, Angles{}, Style1);
    Points(g, Angles{}, Style1);
  });
  EXPECT_EQ(ScreenDifference(gotStopped, stopped), 0);
}

// ---- The way back -----------------------------------------------------------

// The main screen after View/Refresh, with the mouse parked at (600, 300).
Screen RefreshedMainScreen(const std::string& text) {
  Script s;
  ChooseMenu(s, MenuView, ItemRefresh);
  s.MouseMove(600, 300).Wait(SettleMs);
  RunPlotter(s, Slot3(text));
  return CaptureScreen();
}

TEST(Show3DScreens, EscInThePreviewRedrawsTheMainScreenAtOnce) {
  // Space first draws the graph; the 3D view's way back redraws over it.
  Script s;
  s.Type(" ").Wait(1000);
  const Script v = Open("15", "10", "5", 121);
  s.steps.insert(s.steps.end(), v.steps.begin(), v.steps.end());
  s.Esc().Wait(100);
  Script zoom = s;
  s.MouseMove(600, 300).Wait(SettleMs);
  RunPlotter(s, Slot3("sin(x)"));
  const Screen back = CaptureScreen();
  EXPECT_EQ(HeadlessMouseShowCount(), 0);
  EXPECT_EQ(ScreenDifference(back, RefreshedMainScreen("sin(x)")), 0);
  // A "+" right after the Esc reaches the main loop: it zooms the 2D view.
  zoom.Type("+").Wait(100).MouseMove(600, 300).Wait(SettleMs);
  RunPlotter(zoom, Slot3("sin(x)"));
  EXPECT_DOUBLE_EQ(ViewScale, 0.02);
  EXPECT_EQ(Surface.PixelsPerUnit, 30);
  const Screen got = CaptureScreen();
  Script z;
  ChooseMenu(z, MenuView, ItemRefresh);
  z.Type("+").Wait(100).MouseMove(600, 300).Wait(SettleMs);
  RunPlotter(z, Slot3("sin(x)"));
  EXPECT_EQ(ScreenDifference(got, CaptureScreen()), 0);
}

TEST(Show3DScreens, EscDuringThePictureEndsAfterItsKeyWait) {
  // Esc is read while the picture draws; the "+" after it is the picture's
  // dropped key, so neither the 3D zoom nor the main zoom happens.
  const Screen main = RefreshedMainScreen("x*x/4-y");
  Script s = Open("15", "10", "5", 121);
  s.Type(" ").Esc().Wait(300).Type("+").Wait(100).MouseMove(600, 300).Wait(SettleMs);
  const RunResult r = RunPlotter(s, Slot3("x*x/4-y"));
  EXPECT_EQ(r.End, RunEnd::ScriptUsedUp);  // back in the main loop
  EXPECT_EQ(Surface.PixelsPerUnit, 30);
  EXPECT_DOUBLE_EQ(ViewScale, 0.03);
  EXPECT_EQ(ScreenDifference(CaptureScreen(), main), 0);
  EXPECT_EQ(HeadlessMouseShowCount(), 0);
}

TEST(Show3DScreens, ParametricTextStillEndsInARedraw) {
  // No box opens; the dispatcher's redraw wipes the curve that Space drew.
  const Screen main = RefreshedMainScreen("cos(t);sin(t)");
  Script s;
  s.Type(" ").Wait(SettleMs).Enter().Wait(SettleMs).Enter().Wait(SettleMs).Enter().Wait(3000);
  ChooseMenu(s, MenuFunction, Item3D);
  s.MouseMove(600, 300).Wait(SettleMs);
  const RunResult r = RunPlotter(s, Slot3("cos(t);sin(t)"));
  EXPECT_EQ(r.End, RunEnd::ScriptUsedUp);
  EXPECT_EQ(ScreenDifference(CaptureScreen(), main), 0);
}

}  // namespace
