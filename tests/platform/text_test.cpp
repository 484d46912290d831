// The default 8 x 8 font and the stroke fonts: sizes and pixels.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/platform_support.h"

namespace {

// The lit pixels of an 8 x 8 cell at (x, y) as rows of '#' and '.'.
std::string Cell(int x0, int y0) {
  // Eight characters and a newline make a row, so row r starts at index r * 9. A pixel of any
  // nonzero colour counts as lit.
  std::string s;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) s += GetPixel(x0 + x, y0 + y) ? '#' : '.';
    s += '\n';
  }
  return s;
}

TEST(DefaultFont, WidthIsEightPerByteAndHeightEight) {
  RunInMode(VGAHi, [] {
    EXPECT_EQ(TextWidth(""), 0);
    EXPECT_EQ(TextWidth("a"), 8);
    EXPECT_EQ(TextWidth("Hello, world"), 96);
    EXPECT_EQ(TextWidth("\x8f\xe0\xa8\xa2\xa5\xe2"), 48);  // six CP866 letters
    EXPECT_EQ(TextHeight("a"), 8);
    // Empty text has no width but keeps the full line height.
    EXPECT_EQ(TextHeight(""), 8);
  });
}

TEST(DefaultFont, Cp866CapitalPe) {
  // 0x8F is the Cyrillic capital PE: a bar on top and two legs.
  RunInMode(VGAHi, [] {
    SetColor(15);
    OutTextXY(16, 24, "\x8f");
    std::string cell = Cell(16, 24);
    // Nine characters take in the newline as well. The eighth column stays dark in every row, and
    // the last row, at index 7 * 9 = 63, is empty.
    EXPECT_EQ(cell.substr(0, 9), "#######.\n") << cell;
    for (int r = 1; r < 7; ++r) EXPECT_EQ(cell.substr(r * 9, 9), "##...##.\n") << cell;
    EXPECT_EQ(cell.substr(63, 9), "........\n") << cell;
  });
}

TEST(DefaultFont, DrawsLeftTopJustifiedInTheCurrentColourOnly) {
  RunInMode(VGAHi, [] {
    SetColor(12);
    OutTextXY(100, 50, "AB");
    PixelSet lit = LitPixels();
    ASSERT_FALSE(lit.empty());
    // The bounds start outside the values the checks accept, so the first lit pixel replaces all
    // four. Two 8-pixel cells from x = 100 end before 116.
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    for (auto [x, y] : lit) {
      EXPECT_EQ(GetPixel(x, y), 12);
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    EXPECT_GE(minX, 100);
    EXPECT_LT(maxX, 116);
    EXPECT_GE(minY, 50);
    EXPECT_LT(maxY, 58);
    // The second glyph is the first one's neighbour cell.
    ClearDevice();
    OutTextXY(0, 0, "A");
    std::string a = Cell(0, 0);
    ClearDevice();
    OutTextXY(0, 0, "BA");
    EXPECT_EQ(Cell(8, 0), a);
  });
}

TEST(DefaultFont, BoxDrawingAndClippedText) {
  RunInMode(VGAHi, [] {
    SetColor(15);
    OutTextXY(0, 0, "\xdb");  // full block
    // The replace call turns eight spaces into the first row of the block. The seven rows after it
    // complete the 8 x 8 cell.
    EXPECT_EQ(Cell(0, 0), std::string(8, ' ').replace(0, 8, "########") + "\n" + "########\n########\n########\n"
                              "########\n########\n########\n########\n");
    ClearDevice();
    OutTextXY(-4, -4, "\xdb");
    // Half of the cell's columns and half of its rows stay on the screen: 4 x 4 = 16 pixels.
    EXPECT_EQ(LitPixels().size(), 16u);
    // Both strings lie wholly off the screen at coordinates near the int limits. Even 100000
    // letters, 800000 pixels wide, end far left of x = 0, so the count must stay at 16.
    OutTextXY(INT32_MAX - 2, INT32_MIN, std::string(1000, 'W'));
    OutTextXY(INT32_MIN, 10, std::string(100000, 'W'));
    EXPECT_EQ(LitPixels().size(), 16u);
  });
}

// The height bounds are inclusive, in pixels.
struct StrokeCase {
  int font;
  int size;
  int minHeight, maxHeight;
};

TEST(StrokeFonts, SizesMeasureAsDocumented) {
  const StrokeCase cases[] = {
      {TriplexFont, 1, 10, 12},
      {GothicFont, 6, 40, 50},
  };
  for (const StrokeCase& c : cases) {
    RunInMode(VGAMed, [&] {
      SetTextStyle(c.font, HorizDir, c.size);
      EXPECT_GE(TextHeight("Velkorin"), c.minHeight);
      EXPECT_LE(TextHeight("Velkorin"), c.maxHeight);
    });
  }
  RunInMode(VGAMed, [] {
    for (int font : {TriplexFont, GothicFont}) {
      // Starting from zero makes size 1 measure something, and each later size must be strictly
      // larger in both directions.
      int lastW = 0, lastH = 0;
      for (int size = 1; size <= 10; ++size) {
        SetTextStyle(font, HorizDir, size);
        EXPECT_GT(TextWidth("Mm"), lastW) << font << " " << size;
        EXPECT_GT(TextHeight("Mm"), lastH) << font << " " << size;
        // Widths add up with no extra gap where two strings meet.
        EXPECT_EQ(TextWidth("MmMm"), TextWidth("Mm") + TextWidth("Mm")) << font << " " << size;
        lastW = TextWidth("Mm");
        lastH = TextHeight("Mm");
      }
      // The Gothic title fits the 640-pixel screen from x = 209.
      SetTextStyle(GothicFont, HorizDir, 6);
      EXPECT_LT(209 + TextWidth("Velkorin"), 640);
    }
    // Back to the bitmap font: 8 per byte again.
    SetTextStyle(DefaultFont, HorizDir, 1);
    EXPECT_EQ(TextWidth("abc"), 24);
  });
}

TEST(StrokeFonts, DrawInsideTheMeasuredBoxAtEverySize) {
  for (int font : {TriplexFont, GothicFont}) {
    for (int size : {1, 2, 4, 6, 10}) {
      SCOPED_TRACE(testing::Message() << "font " << font << " size " << size);
      RunInMode(VGAMed, [&] {
        SetTextStyle(font, HorizDir, size);
        SetColor(10);
        const int x = 100, y = 60;
        OutTextXY(x, y, "HEl");  // no descenders
        PixelSet lit = LitPixels();
        // Stops here when almost nothing was drawn, since the bounds below would then say little.
        ASSERT_GT(lit.size(), 20u);
        int w = TextWidth("HEl"), h = TextHeight("HEl");
        int minX = 1000, maxX = -1, maxY = -1;
        for (auto [px, py] : lit) {
          EXPECT_EQ(GetPixel(px, py), 10);
          minX = std::min(minX, px), maxX = std::max(maxX, px), maxY = std::max(maxY, py);
          // Strokes may rise above the given y, but by no more than a quarter of the text height.
          EXPECT_GE(py, y - h / 4) << font;
        }
        EXPECT_GE(minX, x - 2) << font;
        EXPECT_LE(maxX, x + w + 2) << font;
        EXPECT_NEAR(maxY, y + h, 2) << font;  // the base line
        // Together with the lower bound on minX this pins the text to its left edge: it may not
        // start a quarter of its width too late.
        EXPECT_LT(minX, x + w / 4) << font;
      });
    }
  }
}

TEST(DefaultFont, LargerSizesMagnifyEachPixel) {
  RunInMode(VGAHi, [] {
    SetColor(15);
    OutTextXY(0, 0, "\x8f");
    // The unscaled glyph is kept as the pattern for the magnified one, read before the screen is
    // cleared.
    std::string small = Cell(0, 0);
    ClearDevice();
    SetTextStyle(DefaultFont, HorizDir, 3);
    EXPECT_EQ(TextWidth("ab"), 48);
    EXPECT_EQ(TextHeight("ab"), 24);
    OutTextXY(30, 40, "\x8f");
    // Each 3 x 3 block repeats one pixel of the pattern. The pixel at x = 7, y = 4 looks up row 1,
    // column 2, which is index 1 * 9 + 2 = 11.
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x)
        ASSERT_EQ(GetPixel(30 + x, 40 + y) != 0, small[(y / 3) * 9 + x / 3] == '#') << x << "," << y;
  });
}

}  // namespace
