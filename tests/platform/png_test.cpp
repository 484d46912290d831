// The PNG writer: every picture reads back pixel for pixel, in the form
// its colours call for.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/pngfile.h"
#include "tests/support/pngread.h"

namespace {

// A w x h picture of the first `colours` palette colours in a pattern
// that changes along rows and columns.
std::vector<uint32_t> Pattern(int w, int h, int colours) {
  std::vector<uint32_t> rgb;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int k = (x * 7 + y * 3 + x * y) % colours;
      rgb.push_back(k < 16 ? kPalette[k] : 0x102030u + static_cast<uint32_t>(k));
    }
  return rgb;
}

struct RoundTripCase {
  int w, h, colours;
  int colourType, bitDepth;  // what the file must say
};

TEST(Png, EveryPictureReadsBackPixelForPixel) {
  const RoundTripCase cases[] = {
      {640, 480, 16, 3, 4},  // the plotter's screen, all colours
      {640, 350, 2, 3, 4},   // few colours still take the 4-bit palette
      {1, 1, 1, 3, 4},       // one pixel: half a byte and its padding
      {3, 5, 5, 3, 4},       // odd widths end a row in half a byte
      {17, 2, 16, 3, 4},
      {16, 16, 17, 2, 8},    // one colour too many for a palette
      {33, 7, 40, 2, 8},
  };
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", " << c.colours << " colours");
    const std::vector<uint32_t> rgb = Pattern(c.w, c.h, c.colours);
    const PngPicture png = ReadPngData(EncodePng(rgb.data(), c.w, c.h));
    ASSERT_TRUE(png.Valid());
    EXPECT_EQ(png.Width, c.w);
    EXPECT_EQ(png.Height, c.h);
    EXPECT_EQ(png.ColourType, c.colourType);
    EXPECT_EQ(png.BitDepth, c.bitDepth);
    EXPECT_EQ(png.Pixels, rgb);
    EXPECT_EQ(png.Alpha, std::vector<uint8_t>(rgb.size(), 255));
  }
}

TEST(Png, TheTopByteOfAPixelIsIgnored) {
  const std::vector<uint32_t> rgb = {0xFF000000u | kPalette[14], kPalette[14], 0x12000000u | kPalette[1]};
  const PngPicture png = ReadPngData(EncodePng(rgb.data(), 3, 1));
  ASSERT_TRUE(png.Valid());
  EXPECT_EQ(png.Pixels, (std::vector<uint32_t>{kPalette[14], kPalette[14], kPalette[1]}));
  EXPECT_EQ(png.PaletteSize, 2u);
}

TEST(Png, PalettePicturesKeepTheirNumbers) {
  std::vector<uint8_t> pixels;
  for (int i = 0; i < 5 * 4; ++i) pixels.push_back(static_cast<uint8_t>(i % 16));
  const PngPicture png = ReadPngData(EncodePalettePng(pixels.data(), 5, 4, kPalette, 16));
  ASSERT_TRUE(png.Valid());
  EXPECT_EQ(png.PaletteSize, 16u);
  for (size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(png.Pixels[i], kPalette[pixels[i]]) << i;
}

TEST(Png, ATransparentColourIsTheOnlyOneWithoutCover) {
  // In a palette picture and in an RGB one.
  for (int colours : {3, 20}) {
    SCOPED_TRACE(colours);
    const std::vector<uint32_t> rgb = Pattern(9, 9, colours);
    PngOptions options;
    options.Transparent = kPalette[1];
    const PngPicture png = ReadPngData(EncodePng(rgb.data(), 9, 9, options));
    ASSERT_TRUE(png.Valid());
    EXPECT_EQ(png.Pixels, rgb);
    for (size_t i = 0; i < rgb.size(); ++i) EXPECT_EQ(png.Alpha[i], rgb[i] == kPalette[1] ? 0 : 255) << i;
  }
}

TEST(Png, NothingIsMadeOfABadPicture) {
  const uint32_t rgb[4] = {0, 0, 0, 0};
  const uint8_t outside[2] = {0, 16};
  EXPECT_TRUE(EncodePng(nullptr, 2, 2).empty());
  EXPECT_TRUE(EncodePng(rgb, 0, 2).empty());
  EXPECT_TRUE(EncodePng(rgb, 2, -1).empty());
  EXPECT_TRUE(EncodePalettePng(outside, 2, 1, kPalette, 16).empty());  // 16 is past the palette
  EXPECT_TRUE(EncodePalettePng(outside, 1, 1, kPalette, 0).empty());
  EXPECT_TRUE(EncodePalettePng(outside, 1, 1, kPalette, 17).empty());
  EXPECT_FALSE(WritePngData(::testing::TempDir() + "png_test_empty.png", {}));
}

}  // namespace
