// The picture's shape, scaling, mouse mapping and the composed frame.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/graph.h"
#include "platform/view.h"

namespace {

TEST(PictureShape, BothModesShowAsFourByThree) {
  EXPECT_EQ(ShownHeight(640, 480), 480);
  EXPECT_EQ(ShownHeight(640, 350), 480);
  EXPECT_EQ(ShownHeight(0, 0), 0);
}

TEST(PictureFit, WholeMultiplesCentredInTheWindow) {
  struct Case {
    int outW, outH;
    PictureRect expected;
  };
  const std::vector<Case> cases = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {1300, 1000, {10, 20, 1280, 960}},
      {1920, 1080, {320, 60, 1280, 960}},  // height decides
      {3000, 1000, {860, 20, 1280, 960}},
      {1279, 959, {319, 239, 640, 480}},   // just short of 2
      {2560, 1440, {320, 0, 1920, 1440}},  // 3
      // Smaller than one multiple: the largest picture of the same shape.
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
  const PictureRect tiny = FitPicture(1, 1, 640, 480);
  EXPECT_GE(tiny.W, 1);
  EXPECT_GE(tiny.H, 1);
}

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
  std::vector<int> lines(frame, 0);
  int previous = 0;
  for (int w = 0; w < window; ++w) {
    int fx = 0, fy = 0;
    WindowToFrame(g, vertical ? 0 : w, vertical ? w : 0, fx, fy);
    const int f = vertical ? fy : fx;
    ASSERT_GE(f, previous);
    ASSERT_LT(f, frame);
    ++lines[f];
    previous = f;
  }
  const int least = window / frame, most = (window + frame - 1) / frame;
  for (int f = 0; f < frame; ++f) {
    EXPECT_GE(lines[f], least) << "line " << f;
    EXPECT_LE(lines[f], most) << "line " << f;
  }
}

TEST(MouseMapping, EveryPixelReachedAtWholeAndStretchedScales) {
  ExpectEvenCover(640, 1280, false, MakeGeometry(1280, 960, 1280, 960, 640, 480));
  ExpectEvenCover(480, 960, true, MakeGeometry(1280, 960, 1280, 960, 640, 480));
  // 350 rows shown 480 and 960 high.
  ExpectEvenCover(350, 480, true, MakeGeometry(640, 480, 640, 480, 640, 350));
  ExpectEvenCover(350, 960, true, MakeGeometry(1280, 960, 1280, 960, 640, 350));
}

TEST(MouseMapping, LetterboxAndHighDensityAndClamping) {
  struct Case {
    ViewGeometry g;
    int wx, wy, fx, fy;
  };
  const ViewGeometry wide = MakeGeometry(1400, 960, 1400, 960, 640, 480);  // bars 60 wide
  const ViewGeometry dense = MakeGeometry(640, 480, 1280, 960, 640, 480);  // 2 pixels a point
  const ViewGeometry ega = MakeGeometry(640, 480, 640, 480, 640, 350);
  const std::vector<Case> cases = {
      {wide, 0, 0, 0, 0},          {wide, 59, 500, 0, 250},      {wide, 60, 0, 0, 0},
      {wide, 61, 1, 0, 0},         {wide, 62, 2, 1, 1},          {wide, 1339, 959, 639, 479},
      {wide, 1340, 959, 639, 479}, {wide, 1399, 959, 639, 479},  {dense, 0, 0, 0, 0},
      {dense, 320, 240, 320, 240}, {dense, 639, 479, 639, 479},  {ega, 639, 479, 639, 349},
      {ega, 320, 240, 320, 175},   {ega, INT_MIN, INT_MAX, 0, 349},
      {ega, INT_MAX, INT_MIN, 639, 0},
  };
  for (const Case& c : cases) {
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
  EXPECT_GT(face, 30);
}

class ComposeTest : public ::testing::Test {
 protected:
  static constexpr int W = 24, H = 20;
  std::vector<uint8_t> pixels = std::vector<uint8_t>(W * H);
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
  EXPECT_EQ(Colour(4, 0), 0xFFAA0000u);  // colour 4 is red
  EXPECT_EQ(Colour(14, 0), 0xFFFFFF55u);
}

TEST_F(ComposeTest, CursorDrawnOverThePictureOnly) {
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
  const int spots[][2] = {{-5, -5}, {W - 2, H - 3}, {-kCursorW, 0}, {W, H}, {INT_MIN, INT_MIN},
                          {INT_MAX, INT_MAX}, {INT_MAX - 3, 0}, {0, INT_MIN + 2}};
  for (const auto& s : spots) {
    ComposeFrame(pixels.data(), W, H, true, s[0], s[1], out.data());
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const int64_t cx = int64_t(x) - s[0], cy = int64_t(y) - s[1];
        const int cell = (cx < 0 || cy < 0 || cx >= kCursorW || cy >= kCursorH)
                             ? 0
                             : CursorCell(static_cast<int>(cx), static_cast<int>(cy));
        const uint32_t want = cell == 1 ? 0xFF000000u : cell == 2 ? 0xFFFFFFFFu : Picture(x, y);
        ASSERT_EQ(Colour(x, y), want) << s[0] << "," << s[1] << " at " << x << "," << y;
      }
  }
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
