// The canvas picture: palette colours as RGBA, the 4:3 rows, the arrow.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/graph.h"
#include "platform/view.h"
#include "platform/web/webframe.h"

namespace {

// Checks the picture made for the canvas against the functions that make the window's picture, so
// that both show the same. Pages of one palette index per pixel go through ComposeCanvas, and the
// result is compared with ShownPicture, ComposeFrame or a second canvas without the arrow. Pixels
// are read here as 0xRRGGBB from four bytes each, at (y * Width + x) * 4, and each one read must
// be opaque. The coordinates are not checked, so they must lie inside the frame.
uint32_t RgbAt(const CanvasFrame& f, int x, int y) {
  const uint8_t* p = f.Rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(f.Width) + static_cast<size_t>(x)) * 4;
  EXPECT_EQ(p[3], 0xFF);
  return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

TEST(WebFrame, ShowsTheTwoPageModeAtFourToThreeAsTheWindowDoes) {
  // The index (x + y) % 16 differs by one between neighbouring rows, so a line taken from the
  // wrong neighbour shows at once.
  std::vector<uint8_t> page(640 * 350);
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) page[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)] = static_cast<uint8_t>((x + y) % 16);
  CanvasFrame frame;
  ComposeCanvas(page.data(), 640, 350, false, 0, 0, frame);
  ASSERT_EQ(frame.Width, 640);
  ASSERT_EQ(frame.Height, 480);
  const std::vector<uint32_t> shown = ShownPicture(page.data(), 640, 350);
  // Checks every line but only each seventh column; 7 and 16 share no factor, so the samples still
  // meet all sixteen colours.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; x += 7) ASSERT_EQ(RgbAt(frame, x, y), shown[static_cast<size_t>(y) * 640 + static_cast<size_t>(x)]) << x << "," << y;
}

TEST(WebFrame, DrawsTheArrowWithItsHotSpotAtTheMouse) {
  std::vector<uint8_t> page(640 * 480, 1);  // blue
  CanvasFrame frame;
  ComposeCanvas(page.data(), 640, 480, true, 100, 200, frame);
  EXPECT_EQ(RgbAt(frame, 100, 200), 0x000000u);  // the outline's tip
  EXPECT_EQ(RgbAt(frame, 101, 203), 0xFFFFFFu);  // the face
  // One pixel left of the hot spot is still the page, so the tip lies exactly at the mouse.
  EXPECT_EQ(RgbAt(frame, 99, 200), kPalette[1]);
  // Counts the pixels that are no longer blue. The arrow is black and white and lies wholly inside
  // the picture, so the count must equal the number of its cells that are not 0.
  int changed = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) changed += RgbAt(frame, x, y) != kPalette[1];
  int cells = 0;
  for (int y = 0; y < kCursorH; ++y)
    for (int x = 0; x < kCursorW; ++x) cells += CursorCell(x, y) != 0;
  EXPECT_EQ(changed, cells);
  // Hidden: no arrow; partly off the screen: clipped.
  ComposeCanvas(page.data(), 640, 480, false, 100, 200, frame);
  // The same frame is used again, so this also shows that the earlier arrow leaves no trace.
  EXPECT_EQ(RgbAt(frame, 100, 200), kPalette[1]);
  // Only 640 - 635 = 5 columns and 480 - 470 = 10 rows are left for the arrow here.
  ComposeCanvas(page.data(), 640, 480, true, 635, 470, frame);
  EXPECT_EQ(RgbAt(frame, 635, 470), 0x000000u);
}

// Every pixel is the window's picture (ComposeFrame, then the shown rows),
// in both modes, with the arrow anywhere, partly off the screen included.
TEST(WebFrame, IsTheWindowsPictureWithTheArrowInBothModes) {
  struct Case {
    int h, cx, cy;
  };
  // Negative positions cut the arrow at the left or top, (639, 479) leaves just its tip, and y =
  // 2000 puts it wholly below the picture.
  const Case cases[] = {{480, 100, 200}, {350, 100, 200}, {350, 635, 345}, {350, -5, -8},
                        {480, 639, 479}, {350, 0, 0},     {480, -20, 100}, {350, 300, 2000}};
  CanvasFrame frame;
  for (const Case& c : cases) {
    std::vector<uint8_t> page(static_cast<size_t>(640) * static_cast<size_t>(c.h));
    // A row is 640 * 7 = 4480 steps, a multiple of 16, so without i / 640 all rows would look
    // alike and a wrong row would go unnoticed.
    for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>((i * 7 + i / 640) % 16);
    std::vector<uint32_t> composed(page.size());
    ComposeFrame(page.data(), 640, c.h, true, c.cx, c.cy, composed.data());
    ComposeCanvas(page.data(), 640, c.h, true, c.cx, c.cy, frame);
    ASSERT_EQ(frame.Width, 640);
    ASSERT_EQ(frame.Height, ShownHeight(640, c.h));
    // Differences are counted and checked once, so a bad case gives one message and not one for
    // each pixel.
    int differ = 0;
    for (int y = 0; y < frame.Height; ++y) {
      // The composed picture has the page's 350 or 480 rows and the canvas the shown lines, so
      // each line is traced back to its row.
      const int row = FrameRowOfShownLine(y, c.h, frame.Height);
      for (int x = 0; x < 640; ++x)
        differ += RgbAt(frame, x, y) != (composed[static_cast<size_t>(row) * 640 + static_cast<size_t>(x)] & 0xFFFFFFu);
    }
    EXPECT_EQ(differ, 0) << c.h << " " << c.cx << "," << c.cy;
  }
}

TEST(WebFrame, NoScreenNoPicture) {
  CanvasFrame frame;
  // A value other than 0, so that the 0 below must have been written by the call.
  frame.Width = 5;
  ComposeCanvas(nullptr, 640, 480, true, 0, 0, frame);
  EXPECT_EQ(frame.Width, 0);
  EXPECT_TRUE(frame.Rgba.empty());
}

}  // namespace

namespace {

// What lies under the arrow, put over the picture with the arrow, gives
// the picture without it: in both modes, the arrow partly off included.
TEST(WebFrame, UnderTheArrowIsThePictureWithoutIt) {
  struct Case {
    int h, cx, cy;
  };
  // Some of the arrow is visible in each case, since the patch is required to have a width.
  const Case cases[] = {{480, 100, 200}, {350, 100, 200}, {350, 635, 345}, {350, -5, -8}, {480, 639, 479}, {480, -6, 100}};
  for (const Case& c : cases) {
    std::vector<uint8_t> page(static_cast<size_t>(640) * static_cast<size_t>(c.h));
    for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>((i * 5 + i / 640) % 16);
    CanvasFrame with, without, patch;
    ComposeCanvas(page.data(), 640, c.h, true, c.cx, c.cy, with);
    ComposeCanvas(page.data(), 640, c.h, false, c.cx, c.cy, without);
    int x = 0, y = 0;
    // Fills the patch and sets x and y to where its top left corner belongs in the frame.
    ComposeUnderArrow(page.data(), 640, c.h, c.cx, c.cy, patch, x, y);
    ASSERT_GT(patch.Width, 0) << c.h << " " << c.cx << "," << c.cy;
    for (int py = 0; py < patch.Height; ++py)
      for (int px = 0; px < patch.Width; ++px) {
        // The offset is not checked against the frame, so the patch must come already clipped: at
        // (-5, -8) x and y may not be negative.
        const size_t to = (static_cast<size_t>(y + py) * 640 + static_cast<size_t>(x + px)) * 4;
        for (int k = 0; k < 4; ++k)
          with.Rgba[to + size_t(k)] = patch.Rgba[(static_cast<size_t>(py) * size_t(patch.Width) + size_t(px)) * 4 + size_t(k)];
      }
    // Compares all four bytes of every pixel, so a patch that is too small or misplaced fails as
    // well.
    EXPECT_EQ(with.Rgba, without.Rgba) << c.h << " " << c.cx << "," << c.cy;
  }
  CanvasFrame patch;
  int x = 0, y = 0;
  std::vector<uint8_t> page(640 * 480, 1);
  ComposeUnderArrow(page.data(), 640, 480, 700, 100, patch, x, y);  // beside the picture
  EXPECT_EQ(patch.Width, 0);
}

}  // namespace
