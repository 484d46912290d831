// The plotter's pictures for worksheets: the SVG of a render (and of the
// commands a user runs) read back through librsvg against the page, the
// enlarged PNG block for block, and the coordinate window cropped alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "cli/plotterrender.h"
#include "platform/graph.h"
#include "platform/recorder.h"
#include "plotter/shell/frame.h"
#include "plotter/shell/menuids.h"
#include "tests/plotter/plotter_support.h"
#include "tests/support/pngread.h"
#include "tests/support/svgraster.h"

namespace {

// Draws pictures with the plotter, either from a prepared start or through menu steps, and
// compares the SVG or PNG made of them with the page in memory. DrawPlotterPicture, or RunPlotter
// with the recorder on, leaves a drawing behind, and PictureSvg, PicturePng, RecordedSvg and
// PictureVersusPage take no drawing as argument but read that shared state. Each comparison
// therefore has to follow its own drawing before the next one replaces it. The SVG is rasterized
// back to pixels first, and tests that depend on this are skipped where no rasterizer is
// installed.
PlotterStart Start(std::vector<std::string> functions, int style = 1, int language = 1) {
  PlotterStart s;
  s.Functions = std::move(functions);
  s.Style = style;
  s.Language = language;
  return s;
}

// Takes the start by value, so a case can wrap Start(...) and get back a copy with a view.
// ViewGiven is raised together with the numbers, as parsing --view does.
PlotterStart Viewed(PlotterStart s, real cx, real cy, real scale) {
  s.ViewGiven = true;
  s.CentreX = cx;
  s.CentreY = cy;
  s.Scale = scale;
  return s;
}

// The share of a picture's pixels the rasterized SVG may miss: a few
// steps of long slanting lines that lie within the renderer's fixed-point
// step of halfway between two pixels, and the diagonals of rings.
constexpr int kMostDifferingPerMille = 2;

// left and top say where the picture's upper left corner lies on the page, so a cropped picture is
// compared with its own part. A failed ASSERT leaves only this helper; the calling test goes on
// with its next case.
void ExpectSvgShowsThePage(const std::string& svg, const std::string& name, int left = 0, int top = 0,
                           int width = 640, int height = 480) {
  const PngPicture picture = RasterizeSvg(svg, width, height);
  ASSERT_EQ(picture.Width, width) << name;
  ASSERT_EQ(picture.Height, height) << name;
  const int differ = PictureVersusPage(picture, left, top);
  // The count is never negative for a comparison that was made, so a negative result fails here
  // instead of passing the upper limit below.
  EXPECT_GE(differ, 0) << name;
  // Whole-number arithmetic: 640 * 480 * 2 / 1000 allows 614 differing pixels, and the 640 by 444
  // crop allows 568.
  EXPECT_LE(differ, width * height * kMostDifferingPerMille / 1000) << name;
  // The drawing is carried by vector shapes, never a picture inside it.
  EXPECT_EQ(svg.find("<image"), std::string::npos) << name;
  const int shapes = CountElements(svg, "<line") + CountElements(svg, "<path") + CountElements(svg, "<rect") +
                     CountElements(svg, "<circle");
  // A nearly empty SVG fails here even if few pixels differ.
  EXPECT_GT(shapes, 50) << name;
  std::printf("%-36s %4d of %d pixels differ, %5d shapes, %7zu bytes\n", name.c_str(), differ, width * height,
              shapes, svg.size());
}

struct RenderCase {
  const char* Name;
  PlotterStart Choices;
};

TEST(PictureSvg, EveryRenderReadsBackAsItsPng) {
  if (!HaveSvgRasterizer()) GTEST_SKIP() << "rsvg-convert is not installed";
  const std::vector<std::string> graphs = {"sin(x)", "x*x/4-3", "1/x", "abs(x)-2"};
  const RenderCase cases[] = {
      {"graphs in style 1", Start(graphs, 1)},
      {"graphs in style 2", Start(graphs, 2)},
      {"graphs in style 3", Start(graphs, 3)},
      {"parametric curves", Start({"sin(t)*3;cos(t)*2", "t;sin(t*3)", "cos(t*3)*4;sin(t*2)*4"}, 2)},
      {"implicit curves", Start({"x*x+y*y-9", "x*y-1"}, 1)},
      {"implicit and graphs over it", Start({"x*x/4-y*y-1", "sin(x)*2"}, 3)},
      {"long labels far out", Viewed(Start({"x*x-123456.789"}, 2), 123456.789, -98765.4321, 0.000123)},
      {"off-centre view, dashed marks", Viewed(Start({"ln(x)", "e(x)"}, 1), 2.5, 1.25, 0.02)},
      {"Russian status line", Start({"sqr(x,3)/10", "x*y-2"}, 2, 2)},
      {"steep and tiny scale", Viewed(Start({"tg(x)", "sin(x*50)"}, 1), 0, 0, 0.005)},
      {"the smallest scale far out", Viewed(Start({"x*x", "sin(x)", "x*x+y*y-1"}, 2), 1e9, -1e9, 1e-12)},
      {"the largest scale", Viewed(Start({"x*x", "1/x", "t*1e12;t"}, 3), 0, 0, 1e12)},
  };
  for (const RenderCase& c : cases) {
    // The second argument is true wherever an SVG is read afterwards; the test that reads only
    // PNGs leaves it out.
    ASSERT_TRUE(DrawPlotterPicture(c.Choices, true)) << c.Name;
    ExpectSvgShowsThePage(PictureSvg(PictureChoices{}), c.Name);
  }
}

// The commands --render cannot reach, driven as a user drives them with
// the recorder on from the start.
struct CommandCase {
  const char* Name;
  // A function rather than a finished script, so the steps are built when the case's turn comes.
  std::function<Script()> Steps;
  std::string Text;
};

// Ends a script with the pointer at a fixed place and a pause of SettleMs before the page is
// compared.
Script Then(Script s) { return s.MouseMove(600, 300).Wait(SettleMs); }

TEST(PictureSvg, CommandsOnTheScreenReadBackAsThePage) {
  if (!HaveSvgRasterizer()) GTEST_SKIP() << "rsvg-convert is not installed";
  const CommandCase cases[] = {
      {"integral (rectangles)", [] { return Then(MenuWithAnswers(MenuIntegral, ItemRectangles, {"-1", "2", "10"})); },
       "x*x"},
      {"research with marks", [] { return Then(MenuWithAnswers(MenuResearch, ItemResearch, {"", "", ""})); }, "sin(x)"},
      {"tangent", [] { return Then(MenuWithAnswers(MenuResearch, ItemTangent, {"1"})); }, "x*x/2"},
      {"asymptotes", [] { return Then(MenuWithAnswers(MenuResearch, ItemAsymptotes, {})); }, "x+1/x"},
      {"derivative", [] { return Then(MenuWithAnswers(MenuResearch, ItemDerivative, {"2"})); }, "sin(x)*x"},
      {"antiderivative", [] { return Then(MenuWithAnswers(MenuResearch, ItemAntiderivative, {})); }, "cos(x)"},
      {"parameter family",
       [] {
         Script s;
         // ThenMenu appends to the same script, so the three values are entered one after another
         // in a single run and their curves share the page.
         for (const char* k : {"1", "2", "3"}) ThenMenu(s, MenuParameters, 7, {k});  // k, the seventh letter
         return Then(s);
       },
       "sin(x*k)*k"},
      {"3D wireframe",
       [] {
         Script s;
         ChooseMenu(s, MenuFunction, Item3D);
         // One box for each answer: 15, 10 and 5, in the order the boxes open.
         for (const char* a : {"15", "10", "5"}) TypeIntoBox(s, a);
         s.Wait(121 + 200).Type(" ").Wait(400);
         return s;
       },
       "sin(x)*cos(y)*3"},
  };
  for (const CommandCase& c : cases) {
    Script s = c.Steps();
    const std::string text = c.Text;
    RunPlotter(s, [text] {
      // Recording starts before the function is set, so nothing drawn from then on escapes the
      // recorder.
      StartRecording();
      SetFunctions({{1, text}});
    });
    ExpectSvgShowsThePage(RecordedSvg(), c.Name);
  }
}

TEST(PicturePng, EnlargedIsTheSamePictureBlockForBlock) {
  ASSERT_TRUE(DrawPlotterPicture(Start({"sin(x)", "x*x+y*y-4"}, 2)));
  // Default choices give the whole page at its own size, which serves as the reference for the
  // enlarged pictures.
  const PngPicture once = ReadPngData(PicturePng(PictureChoices{}));
  ASSERT_EQ(once.Width, 640);
  for (int n : {2, 3, 8}) {
    const PngPicture big = ReadPngData(PicturePng(PictureChoices{n, false}));
    ASSERT_EQ(big.Width, 640 * n);
    ASSERT_EQ(big.Height, 480 * n);
    int wrong = 0;
    // Each enlarged pixel is traced back by whole division: with n = 3, columns 3, 4 and 5 all
    // come from column 1. Mismatches are counted and reported once, since at n = 8 there are more
    // than 19 million pixels.
    for (int y = 0; y < big.Height; ++y)
      for (int x = 0; x < big.Width; ++x)
        wrong += big.Pixels[size_t(y) * size_t(big.Width) + size_t(x)] !=
                 once.Pixels[size_t(y / n) * 640 + size_t(x / n)];
    EXPECT_EQ(wrong, 0) << n;
  }
}

TEST(PicturePng, PlotOnlyIsTheCoordinateWindowCropped) {
  ASSERT_TRUE(DrawPlotterPicture(Start({"sin(x)"}, 2), true));
  int left = 0, top = 0, right = 0, bottom = 0;
  // The bounds are inclusive: columns 0 to 639 make 640, and rows 21 to 464 make 444, the sizes
  // expected below.
  PlotWindowBounds(left, top, right, bottom);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(top, 21);  // below the menu bar
  EXPECT_EQ(right, 639);
  EXPECT_EQ(bottom, 464);  // above the status line and the buttons
  const PngPicture whole = ReadPngData(PicturePng(PictureChoices{}));
  const PngPicture crop = ReadPngData(PicturePng(PictureChoices{2, true}));
  ASSERT_EQ(crop.Width, 2 * 640);
  ASSERT_EQ(crop.Height, 2 * 444);
  int wrong = 0;
  // Row y of the crop comes from page row top + y / 2, so the last one, 887, maps to 443 + 21 =
  // 464, the bottom bound.
  for (int y = 0; y < crop.Height; ++y)
    for (int x = 0; x < crop.Width; ++x)
      wrong += crop.Pixels[size_t(y) * size_t(crop.Width) + size_t(x)] !=
               whole.Pixels[size_t(top + y / 2) * 640 + size_t(left + x / 2)];
  EXPECT_EQ(wrong, 0);
  const std::string svg = PictureSvg(PictureChoices{1, true});
  // The viewBox starts at row 21: the shapes keep their page coordinates and the crop is made by
  // the view alone.
  EXPECT_NE(svg.find("width=\"640\" height=\"444\" viewBox=\"0 21 640 444\""), std::string::npos);
  if (HaveSvgRasterizer()) ExpectSvgShowsThePage(svg, "plot only", 0, 21, 640, 444);
}

TEST(PictureSvg, NamesTheColoursByTheirRoles) {
  ASSERT_TRUE(DrawPlotterPicture(Start({"sin(x)"}, 2), true));
  const std::string svg = PictureSvg(PictureChoices{});
  // The blank after grid requires a second class name in the same attribute.
  EXPECT_NE(svg.find("class=\"grid "), std::string::npos);
  EXPECT_NE(svg.find("axis"), std::string::npos);
  EXPECT_NE(svg.find("graph"), std::string::npos);
  EXPECT_NE(svg.find("<title>plotter: sin(x)</title>"), std::string::npos);
}

TEST(PictureFile, FormatFollowsTheExtension) {
  // Letter case does not matter, only the last extension counts, and a bare svg without a dot is
  // no extension.
  EXPECT_TRUE(IsSvgName("a.svg"));
  EXPECT_TRUE(IsSvgName("/tmp/Worksheet.SVG"));
  EXPECT_FALSE(IsSvgName("a.png"));
  EXPECT_FALSE(IsSvgName("svg"));
  EXPECT_FALSE(IsSvgName("a.svg.png"));
}

}  // namespace
