// The drawing recorder: each kind of drawing call written as SVG, rasterized
// by librsvg with crisp edges, against the pixels the call left on the page.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "platform/recorder.h"
#include "tests/support/svgraster.h"

namespace {

struct Drawing {
  const char* Name;
  std::function<void()> Draw;
  int MostDiffering;  // pixels the rasterized SVG may differ by
};

void Enter(int mode = VGAHi) {
  int driver = mode == VGAHi ? Detect : VGA;
  InitGraph(driver, mode, "");
}

// The SVG of what draw drew, recorded from the start of a 640 x 480 mode;
// the page stays for the read-outs.
std::string Recorded(const std::function<void()>& draw, const SvgOptions& options = {}) {
  std::string svg;
  RunHeadless(Script{}, [&] {
    StartRecording();
    Enter();
    draw();
    svg = RecordedSvg(options);
  });
  return svg;
}

// Lines from a point to every neighbour within reach: every slope whose
// steps fall halfway between two pixels.
void ShortLines(int cx, int cy, int reach) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      SetColor(1 + (dx + dy + 2 * reach) % 15);
      Line(cx, cy, cx + dx, cy + dy);
    }
}

const std::vector<Drawing>& Drawings() {
  static const std::vector<Drawing> drawings = {
      {"short lines of every slope",
       [] {
         for (int k = 0; k < 6; ++k) ShortLines(60 + 105 * k, 80, 2 + 2 * k);
         for (int k = 0; k < 4; ++k) ShortLines(80 + 160 * k, 300, 20 + 10 * k);
       },
       0},
      {"long lines in every direction",
       [] {
         for (int a = 0; a < 360; a += 7) {
           SetColor(1 + a % 15);
           const double r = a * 3.14159265358979 / 180;
           Line(320, 240, 320 + int(std::lround(300 * std::cos(r))), 240 + int(std::lround(230 * std::sin(r))));
         }
       },
       // Steps within a few thousandths of halfway: the renderer's fixed
       // point cannot place them.
       80},
      {"line styles and widths",
       [] {
         const int styles[] = {DottedLn, CenterLn, DashedLn, UserBitLn, UserBitLn};
         const unsigned patterns[] = {0, 0, 0, 0x8001, 0x5A3C};
         for (int k = 0; k < 10; ++k) {
           SetLineStyle(styles[k % 5], patterns[k % 5], k < 5 ? NormWidth : ThickWidth);
           SetColor(9 + k % 6);
           const int y = 20 + 40 * k;
           Line(10, y, 630, y + 3 * k);
           Line(630, y + 20, 10, y + 5);
           Line(20 + 60 * k, 10, 40 + 50 * k, 470);
           Rectangle(300 + 10 * k, 200 + 5 * k, 340 + 20 * k, 240 + 15 * k);
         }
       },
       40},
      {"lines far beyond the screen",
       [] {
         SetColor(White);
         Line(-2000000000, -1500000000, 2000000000, 1500000001);
         Line(INT_MIN, 100, INT_MAX, 380);
         Line(50, INT_MIN, 590, INT_MAX);
         SetLineStyle(DashedLn, 0, ThickWidth);
         Line(-1000000, 479, 1000000, 0);
         SetLineStyle(SolidLn, 0, NormWidth);
         Line(700, -5, 1000000000, 900000000);  // never on the screen
       },
       4},
      {"circles and arcs",
       [] {
         for (int r = 0; r <= 24; ++r) {
           SetColor(1 + r % 15);
           Circle(20 + (r % 8) * 75, 30 + (r / 8) * 60, r);
         }
         SetLineStyle(SolidLn, 0, ThickWidth);
         for (int r = 3; r <= 30; r += 9) Circle(80 + 5 * r, 300, r);
         SetLineStyle(SolidLn, 0, NormWidth);
         for (int k = 0; k < 8; ++k) {
           SetColor(9 + k % 7);
           Arc(100 + 60 * k, 420, 45 * k, 45 * k + 100 + 20 * k, 12 + 3 * k);
         }
         Circle(320, 240, 2000);  // off the screen all round
         Circle(-100000000, 240, 5);
       },
       // Samples within the renderer's fixed-point step of halfway.
       20},
      {"bars, rectangles and a cleared page",
       [] {
         SetColor(Red);
         Line(0, 0, 639, 479);
         ClearDevice();
         for (int k = 0; k < 12; ++k) {
           SetFillStyle(k % 3 == 0 ? EmptyFill : SolidFill, k + 1);
           Bar(30 * k - 20, 15 * k, 30 * k + 50 + k, 15 * k + 200);
           SetColor(15 - k);
           Rectangle(600 - 20 * k, 400 - 10 * k, 640 - 15 * k, 500 - 20 * k);
         }
         SetFillStyle(SolidFill, Blue);
         Bar(INT_MIN, INT_MIN, INT_MAX, 10);
       },
       0},
      {"bitmap text",
       [] {
         for (int size = 1; size <= 4; ++size) {
           SetTextStyle(DefaultFont, HorizDir, size);
           SetColor(9 + size);
           OutTextXY(-13 * size, 20 + 70 * (size - 1), "Sample: sin(x) = 0.5 \xa4\xe3\xa5\xab \x01\xdb");
         }
         SetTextStyle(DefaultFont, HorizDir, 1);
         OutTextXY(600, 470, "past the corner");
         OutTextXY(INT_MIN, 300, "far away");
       },
       0},
      {"stroked fonts",
       [] {
         SetColor(Yellow);
         SetTextStyle(GothicFont, HorizDir, 6);
         OutTextXY(120, 10, "Duel 1999");
         SetColor(LightCyan);
         SetTextStyle(TriplexFont, HorizDir, 1);
         OutTextXY(10, 150, "Energy 100%  Distance 25  Shots 7");
         SetTextStyle(TriplexFont, HorizDir, 4);
         OutTextXY(10, 250, "Player wins!");
       },
       4},
      {"pixels and restored pictures",
       [] {
         for (int y = 100; y < 300; ++y)
           for (int x = 100; x < 400; ++x) PutPixel(x, y, (x * x + y * 3) / 50 % 16);
         std::vector<unsigned char> saved(ImageSize(150, 150, 250, 220));
         GetImage(150, 150, 250, 220, saved.data());
         SetFillStyle(SolidFill, White);
         Bar(140, 140, 260, 230);
         SetColor(Black);
         OutTextXY(150, 180, "a dialog");
         PutImage(150, 150, saved.data(), NormalPut);
         PutImage(300, 320, saved.data(), XORPut);
         PutImage(-50, 400, saved.data(), NotPut);
         PutPixel(639, 479, Yellow);
         PutPixel(640, 10, Yellow);
       },
       0},
      {"two pages of 640 x 350",
       [] {
         Enter(VGAMed);
         SetActivePage(1);
         SetVisualPage(1);
         for (int r = 1; r <= 40; r += 3) {
           SetColor(1 + r % 15);
           Circle(320, 175, r * 4);
           Arc(100, 100, 30, 250, r);
         }
         SetColor(White);
         Line(0, 0, 639, 349);
         SetActivePage(0);
         SetColor(Red);
         Line(0, 349, 639, 0);  // on the hidden page
       },
       60},
  };
  return drawings;
}

TEST(Recorder, SvgOfEachKindOfDrawingRasterizesToThePage) {
  if (!HaveSvgRasterizer()) GTEST_SKIP() << "rsvg-convert is not installed";
  for (const Drawing& d : Drawings()) {
    const std::string svg = Recorded(d.Draw);
    const PngPicture picture = RasterizeSvg(svg, HeadlessWidth(), HeadlessHeight());
    const int differ = PictureVersusPage(picture);
    EXPECT_GE(differ, 0) << d.Name;
    EXPECT_LE(differ, d.MostDiffering) << d.Name;
    EXPECT_EQ(svg.find("<image"), std::string::npos) << d.Name;
    std::printf("%-40s %5d pixels differ, %6zu bytes\n", d.Name, differ, svg.size());
  }
}

TEST(Recorder, LinesCirclesAndTextStayVectorShapes) {
  const std::string svg = Recorded([] {
    SetColor(White);
    Line(0, 0, 639, 479);
    SetLineStyle(DashedLn, 0, NormWidth);
    Line(0, 470, 639, 470);  // a dashed line along an axis keeps one element
    Circle(100, 100, 20);
    Arc(200, 100, 0, 90, 20);
    OutTextXY(10, 10, "x");
    SetFillStyle(SolidFill, Blue);
    Bar(5, 5, 50, 50);
  });
  EXPECT_EQ(CountElements(svg, "<line"), 2);
  EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos);
  EXPECT_EQ(CountElements(svg, "<rect"), 2);  // the blank page, the bar
  EXPECT_EQ(CountElements(svg, "<path"), 3);  // the circle, the arc, the glyph
  EXPECT_NE(svg.find("viewBox=\"0 0 640 480\""), std::string::npos);
  EXPECT_NE(svg.find("shape-rendering=\"crispEdges\""), std::string::npos);
}

TEST(Recorder, PixelsMergeIntoRectangles) {
  const std::string svg = Recorded([] {
    // A 100 x 50 block drawn pixel by pixel, column by column, then one
    // pixel of another colour in its middle.
    for (int x = 0; x < 100; ++x)
      for (int y = 0; y < 50; ++y) PutPixel(200 + x, 100 + y, Green);
    PutPixel(250, 120, White);
  });
  // The rows above, at and below the white pixel: four green rectangles
  // and the white one.
  EXPECT_EQ(CountElements(svg, "<path"), 2);
  size_t rects = 0;
  for (char c : svg) rects += c == 'z' ? 1 : 0;
  EXPECT_EQ(rects, 5u);
}

TEST(Recorder, DrawingOverTheWholePageForgetsWhatWasBeneath) {
  const std::string svg = Recorded([] {
    for (int k = 0; k < 100; ++k) Line(k, 0, 639 - k, 479);
    SetFillStyle(SolidFill, White);
    Bar(0, 0, 639, 479);
    Line(0, 0, 10, 10);
  });
  EXPECT_EQ(CountElements(svg, "<line"), 1);
  EXPECT_EQ(CountElements(svg, "<rect"), 1);
}

TEST(Recorder, OffUntilStartedAndAfterAReset) {
  RunHeadless(Script{}, [] {
    Enter();
    Line(0, 0, 10, 10);
    EXPECT_FALSE(RecordingDrawing());
    EXPECT_EQ(RecordedSvg(), "");
    StartRecording();  // the page so far comes in as its pixels
    EXPECT_TRUE(RecordingDrawing());
  });
  EXPECT_NE(RecordedSvg().find("<path"), std::string::npos);
  RunHeadless(Script{}, [] { EXPECT_FALSE(RecordingDrawing()); });
  EXPECT_EQ(RecordedSvg(), "");
}

TEST(Recorder, CropShowsPartOfThePageInItsOwnCoordinates) {
  if (!HaveSvgRasterizer()) GTEST_SKIP() << "rsvg-convert is not installed";
  SvgOptions crop;
  crop.CropX = 280;
  crop.CropY = 21;
  crop.CropWidth = 100;
  crop.CropHeight = 300;
  crop.Scale = 2;
  const std::string svg = Recorded([] { ShortLines(320, 240, 40); }, crop);
  EXPECT_NE(svg.find("width=\"200\" height=\"600\" viewBox=\"280 21 100 300\""), std::string::npos);
  const PngPicture picture = RasterizeSvg(svg, 100, 300);
  ASSERT_EQ(picture.Width, 100);
  EXPECT_LE(PictureVersusPage(picture, 280, 21), 10);
}

// A dialog over a line: its area saved, a box drawn in it, the area put
// back; the shapes that were under it stay shapes.
std::string DialogOverALine(bool reachOut, bool moved) {
  return Recorded([=] {
    SetColor(White);
    Line(0, 0, 479, 479);
    std::vector<unsigned char> saved(ImageSize(200, 100, 400, 200));
    GetImage(200, 100, 400, 200, saved.data());
    SetFillStyle(SolidFill, Blue);
    Bar(210, 110, 390, 190);
    OutTextXY(220, 120, "Input X:");
    if (reachOut) PutPixel(100, 100, Yellow);
    PutImage(moved ? 201 : 200, 100, saved.data(), NormalPut);
  });
}

TEST(Recorder, ARestoredDialogLeavesTheShapesBeneathIt) {
  const std::string svg = DialogOverALine(false, false);
  EXPECT_EQ(CountElements(svg, "<line"), 1);
  EXPECT_EQ(CountElements(svg, "<path"), 0);  // neither the box's text nor pixels
  EXPECT_EQ(CountElements(svg, "<rect"), 1);  // the blank page
  // Drawing beyond the area since it was saved, or a buffer put elsewhere,
  // keeps the put as its pixels.
  for (const bool reachOut : {true, false}) {
    const std::string other = DialogOverALine(reachOut, !reachOut);  // the page is this run's
    EXPECT_GE(CountElements(other, "<path"), 1) << reachOut;
    if (HaveSvgRasterizer()) {
      EXPECT_EQ(PictureVersusPage(RasterizeSvg(other, 640, 480)), 0) << reachOut;
    }
  }
}

}  // namespace
