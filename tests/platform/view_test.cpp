// The picture's shape, scaling, mouse mapping and the composed frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/graph.h"
#include "platform/view.h"

namespace {

// The expected height follows the width at four by three, 640 * 3 / 4 = 480, whatever the number
// of rows. So 350 rows are shown stretched, and a mode without width has no height.
TEST(PictureShape, BothModesShowAsFourByThree) {
  EXPECT_EQ(ShownHeight(640, 480), 480);
  EXPECT_EQ(ShownHeight(640, 350), 480);
  EXPECT_EQ(ShownHeight(0, 0), 0);
}

TEST(PictureFit, TheLargestFourByThreeCentredInTheWindow) {
  struct Case {
    int outW, outH;
    PictureRect expected;
  };
  // The side that runs out first decides, the other follows at 4:3 rounded down, and the rest is
  // halved, rounding down again. For 1366 x 768 the width is 768 * 4 / 3 = 1024 and X is (1366 -
  // 1024) / 2 = 171. For 1300 x 1000 the height is 1300 * 3 / 4 = 975 and Y is 25 / 2 = 12.
  const std::vector<Case> cases = {
      {640, 480, {0, 0, 640, 480}},        // whole multiples stay exact
      {1280, 960, {0, 0, 1280, 960}},
      {2560, 1440, {320, 0, 1920, 1440}},
      {1366, 768, {171, 0, 1024, 768}},    // a projector: the height decides
      {1920, 1080, {240, 0, 1440, 1080}},
      {1300, 1000, {0, 12, 1300, 975}},    // the width decides
      {3000, 1000, {833, 0, 1333, 1000}},
      {1279, 959, {0, 0, 1278, 959}},
      {390, 700, {0, 204, 390, 292}},      // a phone upright
      {320, 240, {0, 0, 320, 240}},
      {400, 200, {67, 0, 266, 200}},
      {100, 600, {0, 262, 100, 75}},
  };
  for (const Case& c : cases) {
    const PictureRect r = FitPicture(c.outW, c.outH, 640, 480);
    EXPECT_EQ(r.X, c.expected.X) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.Y, c.expected.Y) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.W, c.expected.W) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.H, c.expected.H) << c.outW << "x" << c.outH;
  }
  const PictureRect none = FitPicture(0, 0, 640, 480);
  EXPECT_EQ(none.W, 0);
  // Rounding down would give 1 * 3 / 4 = 0 lines here, so a window that has any pixels must still
  // get a picture of at least one by one.
  const PictureRect tiny = FitPicture(1, 1, 640, 480);
  EXPECT_GE(tiny.W, 1);
  EXPECT_GE(tiny.H, 1);
}

// Scale 2 needs both 1280 columns and 960 lines. 1279 x 960 misses by one column and 1366 x 740 by
// its height, so both open at 1. The scale stays 1 even for a screen reported as 0 x 0.
TEST(OpeningSize, TwiceTheModeWhenTheScreenHasRoom) {
  EXPECT_EQ(OpeningScale(1920, 1040, 640, 480), 2);
  EXPECT_EQ(OpeningScale(1280, 960, 640, 480), 2);
  EXPECT_EQ(OpeningScale(1279, 960, 640, 480), 1);
  EXPECT_EQ(OpeningScale(1366, 740, 640, 480), 1);
  EXPECT_EQ(OpeningScale(1024, 768, 640, 480), 1);
  EXPECT_EQ(OpeningScale(0, 0, 640, 480), 1);
}

// Every framebuffer row (or column) is reached, in order, and each gets
// its fair share of window lines.
void ExpectEvenCover(int frame, int window, bool vertical, const ViewGeometry& g) {
  // Counts the window lines that land on each framebuffer line. The walk goes along one axis while
  // the other coordinate stays 0.
  std::vector<int> lines(frame, 0);
  int previous = 0;
  for (int w = 0; w < window; ++w) {
    int fx = 0, fy = 0;
    WindowToFrame(g, vertical ? 0 : w, vertical ? w : 0, fx, fy);
    const int f = vertical ? fy : fx;
    // These two must stop the walk rather than just report, because f indexes the vector below.
    // With previous starting at 0, the first check also rules out negative values.
    ASSERT_GE(f, previous);
    ASSERT_LT(f, frame);
    ++lines[f];
    previous = f;
  }
  // The fair share rounded down and up. For 350 rows on 480 lines that is 1 and 829 / 350 = 2, so
  // no row is skipped and none gets three lines. At a whole multiple both bounds are equal and the
  // cover must be exact.
  const int least = window / frame, most = (window + frame - 1) / frame;
  for (int f = 0; f < frame; ++f) {
    EXPECT_GE(lines[f], least) << "line " << f;
    EXPECT_LE(lines[f], most) << "line " << f;
  }
}

TEST(MouseMapping, EveryPixelReachedAtWholeAndStretchedScales) {
  // The windows have no bars along the measured axis. Bar positions are clamped to the first or
  // last framebuffer line, which would push that line's count over the upper bound.
  ExpectEvenCover(640, 1280, false, MakeGeometry(1280, 960, 1280, 960, 640, 480));
  ExpectEvenCover(480, 960, true, MakeGeometry(1280, 960, 1280, 960, 640, 480));
  // 350 rows shown 480 and 960 high.
  ExpectEvenCover(350, 480, true, MakeGeometry(640, 480, 640, 480, 640, 350));
  ExpectEvenCover(350, 960, true, MakeGeometry(1280, 960, 1280, 960, 640, 350));
  // Between whole multiples: a projector's 1024 x 768, a phone's 1170 wide.
  ExpectEvenCover(640, 1024, false, MakeGeometry(1024, 768, 1024, 768, 640, 480));
  ExpectEvenCover(480, 768, true, MakeGeometry(1024, 768, 1024, 768, 640, 480));
  ExpectEvenCover(350, 768, true, MakeGeometry(1024, 768, 1024, 768, 640, 350));
  ExpectEvenCover(640, 1170, false, MakeGeometry(1170, 878, 1170, 878, 640, 480));
}

TEST(MouseMapping, LetterboxAndHighDensityAndClamping) {
  struct Case {
    ViewGeometry g;
    int wx, wy, fx, fy;
  };
  const ViewGeometry wide = MakeGeometry(1400, 960, 1400, 960, 640, 480);  // bars 60 wide
  const ViewGeometry dense = MakeGeometry(640, 480, 1280, 960, 640, 480);  // 2 pixels a point
  const ViewGeometry ega = MakeGeometry(640, 480, 640, 480, 640, 350);
  // In the wide window x = 62 gives (62 - 60) / 2 = 1, while 59 lies in the left bar and 1340 in
  // the right one, so they clamp to 0 and 639. In the dense one, 320 points are 640 pixels and
  // come back as 320. With 350 rows, y = 240 gives 240 * 350 / 480 = 175. The INT_MIN and INT_MAX
  // positions must clamp too, without overflowing on the way.
  const std::vector<Case> cases = {
      {wide, 0, 0, 0, 0},          {wide, 59, 500, 0, 250},      {wide, 60, 0, 0, 0},
      {wide, 61, 1, 0, 0},         {wide, 62, 2, 1, 1},          {wide, 1339, 959, 639, 479},
      {wide, 1340, 959, 639, 479}, {wide, 1399, 959, 639, 479},  {dense, 0, 0, 0, 0},
      {dense, 320, 240, 320, 240}, {dense, 639, 479, 639, 479},  {ega, 639, 479, 639, 349},
      {ega, 320, 240, 320, 175},   {ega, INT_MIN, INT_MAX, 0, 349},
      {ega, INT_MAX, INT_MIN, 639, 0},
  };
  for (const Case& c : cases) {
    // Starting from -1, which no mapping may return, shows whether both results were really
    // written.
    int fx = -1, fy = -1;
    WindowToFrame(c.g, c.wx, c.wy, fx, fy);
    EXPECT_EQ(fx, c.fx) << c.wx << "," << c.wy;
    EXPECT_EQ(fy, c.fy) << c.wx << "," << c.wy;
  }
  // Nothing to map to without a screen or a window.
  int fx = -1, fy = -1;
  WindowToFrame(MakeGeometry(0, 0, 0, 0, 640, 480), 10, 10, fx, fy);
  EXPECT_EQ(fx, 0);
  EXPECT_EQ(fy, 0);
}

TEST(CursorArrow, TipAtTheHotSpotWithAnOutlinedFace) {
  // A cell is 0 where the picture shows through, 1 for the black outline and 2 for the white face.
  // Positions outside the arrow's box also give 0, and the neighbour checks below rely on this at
  // the box's edges.
  EXPECT_EQ(CursorCell(0, 0), 1);
  EXPECT_EQ(CursorCell(1, 2), 2);
  EXPECT_EQ(CursorCell(-1, 0), 0);
  EXPECT_EQ(CursorCell(kCursorW, 0), 0);
  EXPECT_EQ(CursorCell(0, kCursorH), 0);
  // Every face cell is enclosed: its four neighbours are face or outline.
  int face = 0;
  for (int y = 0; y < kCursorH; ++y)
    for (int x = 0; x < kCursorW; ++x) {
      if (CursorCell(x, y) != 2) continue;
      ++face;
      EXPECT_NE(CursorCell(x - 1, y), 0) << x << "," << y;
      EXPECT_NE(CursorCell(x + 1, y), 0) << x << "," << y;
      EXPECT_NE(CursorCell(x, y - 1), 0) << x << "," << y;
      EXPECT_NE(CursorCell(x, y + 1), 0) << x << "," << y;
    }
  // Without this, an arrow with no face cells would pass the loop above having checked nothing.
  EXPECT_GT(face, 30);
}

// A small framebuffer with all 16 colours, refilled before each test. As 24 is not a multiple of
// 16, each row is shifted by 8 colours from the one above, so a mix-up of neighbouring rows shows.
class ComposeTest : public ::testing::Test {
 protected:
  static constexpr int W = 24, H = 20;
  std::vector<uint8_t> pixels = std::vector<uint8_t>(W * H);
  // The filler's top byte is 0x12 while composed pixels have 0xFF there, so a pixel left unwritten
  // cannot pass for a composed one.
  std::vector<uint32_t> out = std::vector<uint32_t>(W * H, 0x12345678u);

  void SetUp() override {
    for (int i = 0; i < W * H; ++i) pixels[i] = static_cast<uint8_t>(i % 16);
  }
  uint32_t Colour(int x, int y) const { return out[y * W + x]; }
  uint32_t Picture(int x, int y) const { return 0xFF000000u | kPalette[pixels[y * W + x]]; }
};

TEST_F(ComposeTest, PaletteColoursWithoutCursor) {
  ComposeFrame(pixels.data(), W, H, false, 5, 5, out.data());
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) ASSERT_EQ(Colour(x, y), Picture(x, y)) << x << "," << y;
  // Picture() reads the same palette as the code under test, so a wrong palette entry would go
  // unseen in the loop. These two written-out values pin the colours and the byte order, alpha
  // first, then red, green and blue.
  EXPECT_EQ(Colour(4, 0), 0xFFAA0000u);  // colour 4 is red
  EXPECT_EQ(Colour(14, 0), 0xFFFFFF55u);
}

TEST_F(ComposeTest, CursorDrawnOverThePictureOnly) {
  // The arrow may appear in the output only. Had it been drawn into the framebuffer, it would
  // remain there when the cursor moves on.
  const std::vector<uint8_t> before = pixels;
  ComposeFrame(pixels.data(), W, H, true, 3, 2, out.data());
  EXPECT_EQ(pixels, before);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int cell = CursorCell(x - 3, y - 2);
      const uint32_t want = cell == 1 ? 0xFF000000u : cell == 2 ? 0xFFFFFFFFu : Picture(x, y);
      ASSERT_EQ(Colour(x, y), want) << x << "," << y;
    }
}

TEST_F(ComposeTest, CursorClippedAtEveryEdge) {
  // The spots cover an arrow cut at the top left and bottom right, one lying just outside on
  // either side, and positions where adding the arrow's size to the spot, or subtracting the spot
  // from a pixel, would overflow an int.
  const int spots[][2] = {{-5, -5}, {W - 2, H - 3}, {-kCursorW, 0}, {W, H}, {INT_MIN, INT_MIN},
                          {INT_MAX, INT_MAX}, {INT_MAX - 3, 0}, {0, INT_MIN + 2}};
  for (const auto& s : spots) {
    ComposeFrame(pixels.data(), W, H, true, s[0], s[1], out.data());
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        // Taken in 64 bits since x - INT_MIN does not fit an int. The range test comes before the
        // casts, so only small values are narrowed.
        const int64_t cx = int64_t(x) - s[0], cy = int64_t(y) - s[1];
        const int cell = (cx < 0 || cy < 0 || cx >= kCursorW || cy >= kCursorH)
                             ? 0
                             : CursorCell(static_cast<int>(cx), static_cast<int>(cy));
        const uint32_t want = cell == 1 ? 0xFF000000u : cell == 2 ? 0xFFFFFFFFu : Picture(x, y);
        ASSERT_EQ(Colour(x, y), want) << s[0] << "," << s[1] << " at " << x << "," << y;
      }
  }
}

TEST_F(ComposeTest, ARectangleIsComposedAsTheWholeFrameWouldBeThereAndNowhereElse) {
  struct Case {
    PictureRect r;
    bool cursor;
    int cx, cy;
  };
  // The rectangles cut the arrow on several sides or reach past the frame: {-5, -5, 8, 8} leaves
  // only the 3 x 3 pixels at the top left corner, and the one at W - 2, H - 2 only 2 x 2.
  const Case cases[] = {
      {{0, 0, W, H}, true, 3, 2},         {{5, 4, 7, 9}, true, 3, 2},
      {{5, 4, 7, 9}, false, 3, 2},        {{0, 0, W, H}, true, W - 4, H - 5},
      {{10, 0, 3, H}, true, 8, 6},        {{-5, -5, 8, 8}, true, -3, -3},
      {{W - 2, H - 2, 10, 10}, true, INT_MIN, INT_MAX},
      {{0, 0, W, H}, true, INT_MAX - 3, INT_MIN + 2},
      {{20, 3, 0, 5}, true, 0, 0},  // empty: nothing written
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r.X << "," << c.r.Y << " " << c.r.W << "x" << c.r.H);
    std::vector<uint32_t> whole(W * H);
    ComposeFrame(pixels.data(), W, H, c.cursor, c.cx, c.cy, whole.data());
    std::vector<uint32_t> part(size_t(W) * H, 0x12345678u);
    ComposeRect(pixels.data(), W, H, c.r, c.cursor, c.cx, c.cy, part.data());
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const bool inside = x >= c.r.X && x < c.r.X + c.r.W && y >= c.r.Y && y < c.r.Y + c.r.H;
        const uint32_t want = inside ? whole[size_t(y) * W + size_t(x)] : 0x12345678u;
        ASSERT_EQ(part[size_t(y) * W + size_t(x)], want) << x << "," << y;
      }
  }
}

TEST(SmoothedRows, EveryRowAsTallAsTheNextAndEachLineItsRowsInProportion) {
  // 7 rows on 10 lines: a line covers 0.7 of a row.
  constexpr int W = 3, Rows = 7, Lines = 10;
  std::vector<uint32_t> src(W * Rows);
  for (int y = 0; y < Rows; ++y)
    for (int x = 0; x < W; ++x) src[size_t(y) * W + size_t(x)] = y % 2 == 0 ? 0xFF000000u : 0xFFFFFFFFu;
  std::vector<uint32_t> dst(W * Lines, 0x12345678u);
  SmoothRows(src.data(), W, Rows, dst.data(), Lines, 0, W, 0, Lines);
  double total[Rows] = {};
  for (int line = 0; line < Lines; ++line) {
    // The exact share of each row in this line, from the line's span.
    const double from = line * 0.7, to = from + 0.7;
    double white = 0;
    for (int y = 0; y < Rows; ++y) {
      const double share = std::max(0.0, std::min(to, y + 1.0) - std::max(from, double(y)));
      total[y] += share;
      if (y % 2 == 1) white += share / 0.7;
    }
    for (int x = 0; x < W; ++x) {
      const uint32_t p = dst[size_t(line) * W + size_t(x)];
      EXPECT_EQ(p >> 24, 0xFFu);
      // Rounding to the nearest level may be off by 0.5; the extra 0.01 is for the floating-point
      // sums.
      EXPECT_NEAR(double(p & 0xFF), 255 * white, 0.51) << line;
      EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF);
    }
  }
  for (int y = 0; y < Rows; ++y) EXPECT_NEAR(total[y], 1.0, 1e-9) << y;
  // A line within one row is that row exactly.
  std::vector<uint32_t> same(W * Lines);
  std::vector<uint32_t> plain(W * Rows, 0xFFAA5500u);
  SmoothRows(plain.data(), W, Rows, same.data(), Lines, 0, W, 0, Lines);
  for (uint32_t p : same) EXPECT_EQ(p, 0xFFAA5500u);
}

TEST(SmoothedRows, TheLinesOfSomeRowsAndOnlyTheirColumns) {
  struct Case {
    int y, count, rows, lines, first, lineCount;
  };
  const Case cases[] = {
      {0, 350, 350, 960, 0, 960}, {0, 1, 350, 960, 0, 3},    {349, 1, 350, 960, 957, 3},
      {100, 10, 350, 480, 137, 14}, {0, 7, 7, 10, 0, 10},    {3, 1, 7, 10, 4, 2},
      {-5, 3, 350, 960, 0, 0},    {340, 50, 350, 960, 932, 28}, {0, 0, 350, 960, 0, 0},
  };
  for (const Case& c : cases) {
    int first = -1, count = -1;
    LinesShowingRows(c.y, c.count, c.rows, c.lines, first, count);
    EXPECT_EQ(first, c.first) << c.y << "+" << c.count;
    EXPECT_EQ(count, c.lineCount) << c.y << "+" << c.count;
    // Every line of the range touches one of the rows, and the lines just
    // outside do not.
    for (int line = first - 1; line <= first + count; ++line) {
      if (line < 0 || line >= c.lines) continue;
      const int64_t a = int64_t(line) * c.rows / c.lines, b = (int64_t(line) * c.rows + c.rows - 1) / c.lines;
      const bool touches = b >= c.y && a < c.y + c.count;
      EXPECT_EQ(touches, line >= first && line < first + count) << c.y << "+" << c.count << " line " << line;
    }
  }
  std::vector<uint32_t> src(4 * 7, 0xFF0000AAu), dst(4 * 10, 7);
  SmoothRows(src.data(), 4, 7, dst.data(), 10, 1, 2, 3, 2);
  for (int line = 0; line < 10; ++line)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(dst[size_t(line) * 4 + size_t(x)], line >= 3 && line < 5 && x >= 1 && x < 3 ? 0xFF0000AAu : 7u)
          << line << "," << x;
}

// Columns of alternating black and white, scaled to width picture
// columns: what each window column shows of each source column.
std::vector<uint32_t> ScaledColumns(int w, int width) {
  std::vector<uint32_t> src(size_t(w) * 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < w; ++x) src[size_t(y) * w + size_t(x)] = x % 2 == 0 ? 0xFF000000u : 0xFFFFFFFFu;
  std::vector<uint32_t> out(size_t(width) * 2, 0x12345678u);
  // The picture is as high as the source, so only the columns are scaled, and passing it twice
  // asks for all of it.
  const PictureRect picture{0, 0, width, 2};
  ScaleArea(src.data(), w, 2, picture, picture, out.data(), width);
  return out;
}

TEST(ScaledColumns, BetweenWholeMultiplesEveryColumnAsWideAsTheNextAndSharp) {
  // 640 columns on 1024 (1366 x 768), 1440 (1920 x 1080), 986 and 1170
  // (a phone's device pixels) window columns, and two whole multiples.
  for (int width : {640, 1280, 1024, 1440, 986, 1170, 1333}) {
    SCOPED_TRACE(width);
    constexpr int W = 640;
    const std::vector<uint32_t> out = ScaledColumns(W, width);
    std::vector<double> share(W, 0.0);
    std::vector<int> pure(W, 0), touched(W, 0);
    for (int i = 0; i < width; ++i) {
      const uint32_t p = out[size_t(i)];
      ASSERT_EQ(p >> 24, 0xFFu);
      ASSERT_EQ(out[size_t(width) + size_t(i)], p);  // the second line alike
      // The exact share of each source column in this window column.
      const double from = double(i) * W / width, to = double(i + 1) * W / width;
      double white = 0;
      for (int x = int(from); x < W && x < to; ++x) {
        const double s = std::min(to, x + 1.0) - std::max(from, double(x));
        if (s <= 0) continue;
        share[size_t(x)] += s;
        ++touched[size_t(x)];
        // Counts window columns lying wholly within one source column, which therefore show its
        // colour unmixed.
        if (s * width / W > 1 - 1e-9) ++pure[size_t(x)];
        if (x % 2 == 1) white += s * width / W;
      }
      EXPECT_NEAR(double(p & 0xFF), 255 * white, 0.51) << i;
      EXPECT_EQ(p & 0xFF, (p >> 16) & 0xFF);
    }
    const int least = *std::min_element(touched.begin(), touched.end());
    const int most = *std::max_element(touched.begin(), touched.end());
    EXPECT_LE(most - least, 1);  // at most one mixed column wider than another
    for (int x = 0; x < W; ++x) EXPECT_NEAR(share[size_t(x)], 1.0, 1e-9) << x;
    if (width % W == 0) {
      for (int x = 0; x < W; ++x) EXPECT_EQ(pure[size_t(x)], width / W) << x;  // exact repeats
    }
    // A source column at least two window columns wide can lose part of one at each end, yet keeps
    // width / W - 1 whole ones: at 1333 it is 2.08 wide and keeps at least one.
    if (width >= 2 * W) {
      for (int x = 0; x < W; ++x) EXPECT_GE(pure[size_t(x)], width / W - 1) << x;
    }
  }
}

TEST(ScaledColumns, NarrowerThanTheSourceEachColumnAtItsMiddle) {
  // Window column i has its middle at source column 2 * i + 1, always a white one. Averaging the
  // two columns it covers would give grey instead.
  const std::vector<uint32_t> out = ScaledColumns(640, 320);
  for (int i = 0; i < 320; ++i) EXPECT_EQ(out[size_t(i)], 0xFFFFFFFFu) << i;  // odd columns
}

TEST(ChangedPixels, TheSmallestRectangleHoldingEveryChange) {
  constexpr int W = 16, H = 12;
  struct Case {
    std::vector<std::pair<int, int>> changed;
    PictureRect expected;
  };
  // Sides are inclusive: changes at (3, 7) and (9, 2) give a width of 9 - 3 + 1 = 7 and a height
  // of 7 - 2 + 1 = 6. In the last case the left side is set by a middle row, so looking at the
  // first and last changed rows is not enough.
  const std::vector<Case> cases = {
      {{}, {0, 0, 0, 0}},
      {{{0, 0}}, {0, 0, 1, 1}},
      {{{W - 1, H - 1}}, {W - 1, H - 1, 1, 1}},
      {{{3, 7}, {9, 2}}, {3, 2, 7, 6}},
      {{{0, 5}, {W - 1, 5}}, {0, 5, W, 1}},
      {{{4, 0}, {4, H - 1}, {2, 6}}, {2, 0, 3, H}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> before(W * H, 3), now = before;
    for (const auto& [x, y] : c.changed) now[size_t(y) * W + size_t(x)] = 9;
    const PictureRect r = ChangedRect(now.data(), before.data(), W, H);
    EXPECT_EQ((std::vector<int>{r.X, r.Y, r.W, r.H}),
              (std::vector<int>{c.expected.X, c.expected.Y, c.expected.W, c.expected.H}))
        << c.changed.size() << " changed";
  }
}

TEST(ChangedPixels, RectanglesUniteAndTheCursorsIsClipped) {
  const auto v = [](const PictureRect& r) { return std::vector<int>{r.X, r.Y, r.W, r.H}; };
  // The right ends are 6 and 12 and the bottoms 8 and 3, so the union runs from (2, 1) to (12, 8).
  // An empty rectangle must add nothing; counted as a point at the origin, it would stretch the
  // union to there.
  EXPECT_EQ(v(UniteRects({2, 3, 4, 5}, {10, 1, 2, 2})), (std::vector<int>{2, 1, 10, 7}));
  EXPECT_EQ(v(UniteRects({}, {10, 1, 2, 2})), (std::vector<int>{10, 1, 2, 2}));
  EXPECT_EQ(v(UniteRects({2, 3, 4, 5}, {})), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(v(CursorRect(100, 50, 640, 480)), (std::vector<int>{100, 50, kCursorW, kCursorH}));
  EXPECT_EQ(v(CursorRect(635, 470, 640, 480)), (std::vector<int>{635, 470, 5, 10}));
  EXPECT_EQ(v(CursorRect(-3, -4, 640, 480)), (std::vector<int>{0, 0, kCursorW - 3, kCursorH - 4}));
  EXPECT_EQ(CursorRect(640, 0, 640, 480).W, 0);
  EXPECT_EQ(CursorRect(INT_MIN, INT_MIN, 640, 480).W, 0);
  EXPECT_EQ(CursorRect(INT_MAX, INT_MAX, 640, 480).W, 0);
}

TEST(ShownPictureOf, PaletteColoursAtTheShapeTheWindowShows) {
  std::vector<uint8_t> page(640 * 480);
  for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>(i * 7 % 16);
  const std::vector<uint32_t> full = ShownPicture(page.data(), 640, 480);
  ASSERT_EQ(full.size(), page.size());
  for (size_t i = 0; i < page.size(); ++i) ASSERT_EQ(full[i], kPalette[page[i]]) << i;

  // 350 rows become 480 lines; every row shows, in order.
  std::vector<uint8_t> rows(640 * 350);
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) rows[y * 640 + x] = static_cast<uint8_t>(y % 16);
  const std::vector<uint32_t> tall = ShownPicture(rows.data(), 640, 350);
  ASSERT_EQ(tall.size(), 640u * 480u);
  std::vector<int> linesOfRow(350, 0);
  for (int line = 0; line < 480; ++line) {
    const int row = (2 * line + 1) * 350 / 960;
    ++linesOfRow[row];
    for (int x = 0; x < 640; x += 97) ASSERT_EQ(tall[line * 640 + x], kPalette[row % 16]) << line;
  }
  for (int row = 0; row < 350; ++row) {
    EXPECT_GE(linesOfRow[row], 1) << row;
    EXPECT_LE(linesOfRow[row], 2) << row;
  }
  EXPECT_TRUE(ShownPicture(nullptr, 640, 480).empty());
  EXPECT_TRUE(ShownPicture(page.data(), 0, 0).empty());
}

}  // namespace
