// Saved screen areas: sizes, the round trip, clipping and far places.
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/platform_support.h"

namespace {

// A picture whose every pixel differs from its neighbours.
int PatternAt(int x, int y) { return 1 + (x * 3 + y * 5) % 15; }

// The pattern uses colours 1 to 15 and never 0, so LitPixels counts each of its pixels that is on
// the screen.
void DrawPattern(int x0, int y0, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) PutPixel(x0 + x, y0 + y, PatternAt(x, y));
}

TEST(Image, SizeGrowsWithTheInclusiveRectangle) {
  EXPECT_GE(ImageSize(0, 0, 40, 40), 41u * 41u);
  EXPECT_EQ(ImageSize(0, 0, 40, 40), ImageSize(40, 40, 0, 0));
  // Dropping one column from 41 rows saves 41, so a pixel takes one byte and rows of these widths
  // carry no padding.
  EXPECT_EQ(ImageSize(0, 0, 40, 40) - ImageSize(0, 0, 39, 40), 41u);
  EXPECT_EQ(ImageSize(5, 5, 5, 5) + 1, ImageSize(5, 5, 6, 5));
}

TEST(Image, GetAndPutRoundTrip) {
  RunInMode(VGAHi, [] {
    DrawPattern(10, 20, 41, 13);
    // Both corners belong to the area: 10 + 41 - 1 = 50 and 20 + 13 - 1 = 32.
    std::vector<unsigned char> buf(ImageSize(10, 20, 50, 32));
    GetImage(10, 20, 50, 32, buf.data());
    ClearDevice();
    PutImage(300, 100, buf.data(), NormalPut);
    for (int y = 0; y < 13; ++y)
      for (int x = 0; x < 41; ++x) ASSERT_EQ(GetPixel(300 + x, 100 + y), PatternAt(x, y)) << x << "," << y;
    // The copy covers x 300..340 and y 100..112, so these three are the nearest pixels beyond its
    // left, right and bottom edges.
    EXPECT_EQ(GetPixel(299, 100), 0);
    EXPECT_EQ(GetPixel(341, 100), 0);
    EXPECT_EQ(GetPixel(300, 113), 0);
    EXPECT_EQ(LitPixels().size(), 41u * 13u);
  });
}

TEST(Image, PutOverwritesWithBlackToo) {
  RunInMode(VGAHi, [] {
    std::vector<unsigned char> blank(ImageSize(0, 0, 9, 9));
    GetImage(0, 0, 9, 9, blank.data());  // all black
    SetFillStyle(SolidFill, 12);
    Bar(100, 100, 120, 120);
    PutImage(105, 105, blank.data(), NormalPut);
    // The 10 x 10 picture lands on 105..114, so 104 and 115 must still show the bar.
    EXPECT_EQ(GetPixel(105, 105), 0);
    EXPECT_EQ(GetPixel(114, 114), 0);
    EXPECT_EQ(GetPixel(115, 115), 12);
    EXPECT_EQ(GetPixel(104, 104), 12);
  });
}

TEST(Image, GetStoresOffScreenPixelsAsBlack) {
  RunInMode(VGAHi, [] {
    SetFillStyle(SolidFill, 5);
    Bar(0, 0, 639, 479);
    // The rectangle has 6 columns and 4 rows, of which the first 3 columns and 2 rows are off the
    // screen. Colour 5 therefore starts at (3, 2) within the picture.
    std::vector<unsigned char> buf(ImageSize(-3, -2, 2, 1));
    GetImage(-3, -2, 2, 1, buf.data());
    ClearDevice();
    PutImage(50, 50, buf.data(), NormalPut);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) EXPECT_EQ(GetPixel(50 + x, 50 + y), (x >= 3 && y >= 2) ? 5 : 0) << x << "," << y;
  });
}

TEST(Image, PutClipsAtEveryEdge) {
  struct Case { int x, y; };
  const Case places[] = {{-20, 5}, {5, -7}, {620, 300}, {100, 470}, {-30, -10}, {630, 475}};
  for (const Case& c : places) {
    RunInMode(VGAHi, [&] {
      DrawPattern(0, 0, 41, 13);
      std::vector<unsigned char> buf(ImageSize(0, 0, 40, 12));
      GetImage(0, 0, 40, 12, buf.data());
      ClearDevice();
      PutImage(c.x, c.y, buf.data(), NormalPut);
      // Counts the picture's pixels that fall on the screen, such as 11 * 3 = 33 at (-30, -10).
      // Comparing it with all lit pixels shows that no clipped part turned up elsewhere, for
      // instance wrapped to the opposite edge.
      size_t inside = 0;
      for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 41; ++x) {
          int sx = c.x + x, sy = c.y + y;
          if (sx < 0 || sy < 0 || sx > 639 || sy > 479) continue;
          ++inside;
          ASSERT_EQ(GetPixel(sx, sy), PatternAt(x, y)) << c.x << "," << c.y << " at " << x << "," << y;
        }
      EXPECT_EQ(LitPixels().size(), inside) << c.x << "," << c.y;
    });
  }
}

TEST(Image, FarPlacesAndOversizedRectanglesAreSafe) {
  RunInMode(VGAHi, [] {
    DrawPattern(0, 0, 8, 8);
    std::vector<unsigned char> buf(ImageSize(0, 0, 7, 7));
    GetImage(0, 0, 7, 7, buf.data());
    PutImage(INT32_MAX, INT32_MAX, buf.data(), NormalPut);
    PutImage(INT32_MIN, INT32_MIN, buf.data(), NormalPut);
    // Rows 0..7 are on the screen here, so only the x test can reject the picture. Its last
    // columns lie past INT32_MAX, where a 32-bit sum would overflow.
    PutImage(INT32_MAX - 3, 0, buf.data(), NormalPut);
    EXPECT_EQ(LitPixels().size(), 64u);
    // A rectangle too large for an image has size 0, and GetImage then
    // stores nothing.
    EXPECT_EQ(ImageSize(INT32_MIN, 0, INT32_MAX, 0), 0u);
    // The bytes start at a value other than 0, so even a stored black pixel would show.
    unsigned char guard[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    GetImage(INT32_MIN, 0, INT32_MAX, 0, guard);
    for (unsigned char g : guard) EXPECT_EQ(g, 7);
  });
}

TEST(Image, CombiningPutOperations) {
  struct Case { int op; int expected; };
  // Screen pixel 0b0110 (6) under picture pixel 0b1100 (12).
  const Case cases[] = {{NormalPut, 12}, {XORPut, 10}, {OrPut, 14}, {AndPut, 4}, {NotPut, 3}};
  for (const Case& c : cases) {
    RunInMode(VGAHi, [&] {
      PutPixel(0, 0, 12);
      std::vector<unsigned char> buf(ImageSize(0, 0, 0, 0));
      GetImage(0, 0, 0, 0, buf.data());
      PutPixel(10, 10, 6);
      PutImage(10, 10, buf.data(), c.op);
      EXPECT_EQ(GetPixel(10, 10), c.expected) << "op " << c.op;
    });
  }
}

}  // namespace
