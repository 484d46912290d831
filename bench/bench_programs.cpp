// Figures for the programs' heavy drawing paths, run headless: the default
// implicit plot, a y = f(x) graph, and one frame of the game's views.
#include <benchmark/benchmark.h>

#include "duel/game.h"
#include "duel/map.h"
#include "duel/scene.h"
#include "duel/sprites.h"
#include "duel/state.h"
#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "platform/recorder.h"
#include "plotter/plot/curves.h"
#include "plotter/plot/implicit.h"
#include "plotter/shell/mainloop.h"
#include "plotter/shell/plotcommand.h"

namespace {

void StartPlotterScreen() {
  ResetPlotter();
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
}

// x*x+y*y-1 with the default relax 10 and the 10 x 10 rectangle: about
// 111,600 evaluations and one keyboard poll per pixel.
void BM_ImplicitPlotDefault(benchmark::State& state) {
  for (auto _ : state) {
    RunHeadless({}, [] {
      StartPlotterScreen();
      PlotImplicit("x*x+y*y-1", 10, 10, 10);
    });
  }
}
BENCHMARK(BM_ImplicitPlotDefault)->Unit(benchmark::kMillisecond);

// The same with the drawing recorder on: a pixel record for every pixel.
void BM_ImplicitPlotRecorded(benchmark::State& state) {
  for (auto _ : state) {
    RunHeadless({}, [] {
      StartRecording();
      StartPlotterScreen();
      PlotImplicit("x*x+y*y-1", 10, 10, 10);
    });
  }
}
BENCHMARK(BM_ImplicitPlotRecorded)->Unit(benchmark::kMillisecond);

void BM_PlotFunctionSin(benchmark::State& state) {
  for (auto _ : state) {
    RunHeadless({}, [] {
      StartPlotterScreen();
      PlotFunction("sin(x)*x", 15);
    });
  }
}
BENCHMARK(BM_PlotFunctionSin)->Unit(benchmark::kMicrosecond);

// One frame of drawing both views on a 20 x 20 map.
void BM_DuelDrawScene(benchmark::State& state) {
  RunHeadless({}, [&] {
    ResetDuel();
    int driver = VGA, mode = VGAMed;
    InitGraph(driver, mode, "");
    MapSize = 20;
    BuildSprites();
    GenerateMap();
    for (auto _ : state) DrawScene();
  });
}
BENCHMARK(BM_DuelDrawScene)->Unit(benchmark::kMicrosecond);

}  // namespace

// ---- Calculus commands --------------------------------------------------
// Each command reads its text once (its prepared form) and evaluates it at
// every point; these are the commands' own costs at the start view: the 7th derivative (about 82,000 evaluations), the
// research of sin(x) with the defaults (about 2,000 plus 201 per extremum
// and the parity test), the antiderivative of 1/x (one or two per column).
#include "plotter/plot/derivatives.h"
#include "plotter/shell/calculus.h"

namespace {

void BM_SeventhDerivativePlot(benchmark::State& state) {
  for (auto _ : state) {
    RunHeadless({}, [] {
      StartPlotterScreen();
      DrawDerivative("sin(x)*cos(x)/(1+x*x)", 7);
    });
  }
}
BENCHMARK(BM_SeventhDerivativePlot)->Unit(benchmark::kMillisecond);

void BM_ResearchSinDefaults(benchmark::State& state) {
  for (auto _ : state) {
    RunHeadless({}, [] {
      StartPlotterScreen();
      RunResearch("sin(x)", -10, 10, 0.01);
    });
  }
}
BENCHMARK(BM_ResearchSinDefaults)->Unit(benchmark::kMillisecond);

void BM_AntiderivativeOneOverX(benchmark::State& state) {
  for (auto _ : state) {
    RunHeadless({}, [] {
      StartPlotterScreen();
      DrawAntiderivative("1/x");
    });
  }
}
BENCHMARK(BM_AntiderivativeOneOverX)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// ---- 3D surface view ---------------------------------------------------------
// Sampling sin(x)*cos(y) at n = 110 (111 x 111 evaluations, one keyboard
// poll each), the full coloured wireframe of its 110 x 110 cells, both
// together, and the preview redraw after a key (clear, points, axes).

#include "plotter/surface3d/sampling.h"
#include "plotter/surface3d/surfacedraw.h"
#include "plotter/surface3d/surfaceview.h"
#include "uikit/panels.h"

namespace {

void StartSurface(int n, int f) {
  StartPlotterScreen();
  Surface.Divisions = static_cast<int16_t>(n);
  Surface.PreviewStride = static_cast<int16_t>(f);
  Surface.GridStep = static_cast<real>(Surface.FieldSide) / n;
}

void SampleSinCos() {
  DrawProgressPanel();
  SampleSurface("sin(x)*cos(y)", SeedHeightRange("sin(x)*cos(y)"));
}

void BM_Surface3DSampling(benchmark::State& state) {
  for (auto _ : state) {
    RunHeadless({}, [] {
      StartSurface(110, 5);
      SampleSinCos();
    });
  }
}
BENCHMARK(BM_Surface3DSampling)->Unit(benchmark::kMillisecond);

void BM_Surface3DColouredPicture(benchmark::State& state) {
  RunHeadless({}, [&] {
    StartSurface(110, 5);
    SampleSinCos();
    for (auto _ : state) DrawSurface(true);
  });
}
BENCHMARK(BM_Surface3DColouredPicture)->Unit(benchmark::kMillisecond);

void BM_Surface3DSamplingAndColouredPicture(benchmark::State& state) {
  for (auto _ : state) {
    RunHeadless({}, [] {
      StartSurface(110, 5);
      SampleSinCos();
      DrawSurface(true);
    });
  }
}
BENCHMARK(BM_Surface3DSamplingAndColouredPicture)->Unit(benchmark::kMillisecond);

// The redraw after a view key, with the default stride 5 and with every
// point of the largest grid (f = 1, n = 110).
void BM_Surface3DPreviewRedraw(benchmark::State& state) {
  RunHeadless({}, [&] {
    StartSurface(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    SampleSinCos();
    for (auto _ : state) {
      FillBox(0, 0, GetMaxX(), GetMaxY(), PanelFill);
      DrawPreview();
      Surface.Turn += 0.01;
    }
  });
}
BENCHMARK(BM_Surface3DPreviewRedraw)->Args({50, 5})->Args({110, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

// ---- Pictures -------------------------------------------------------------
// plotter --render of sin(x), x*x and 1/x (the start, the three graphs and
// the file), and the PNG writer alone on that screen: from palette
// numbers (what --render and the tests write) and from 0xRRGGBB pixels
// (Print Screen, the icons).

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/plotterrender.h"
#include "platform/backend.h"
#include "platform/pngfile.h"

namespace {

PlotterStart ThreeFunctions() {
  PlotterStart start;
  start.Functions = {"sin(x)", "x*x", "1/x"};
  return start;
}

std::string RenderPath() { return "/tmp/bench_render_" + std::to_string(getpid()) + ".png"; }

void BM_RenderThreeFunctions(benchmark::State& state) {
  const std::string path = RenderPath();
  for (auto _ : state)
    if (RenderPlotter(ThreeFunctions(), path) != 0) state.SkipWithError("the picture was not written");
  std::remove(path.c_str());
}
BENCHMARK(BM_RenderThreeFunctions)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The same picture with the drawing recorder on, written as SVG.
void BM_RenderThreeFunctionsSvg(benchmark::State& state) {
  const std::string path = "/tmp/bench_render_" + std::to_string(getpid()) + ".svg";
  for (auto _ : state)
    if (RenderPlotter(ThreeFunctions(), path) != 0) state.SkipWithError("the picture was not written");
  std::remove(path.c_str());
}
BENCHMARK(BM_RenderThreeFunctionsSvg)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The rendered screen, as palette numbers.
std::vector<uint8_t> RenderedScreen(int& w, int& h) {
  std::vector<uint8_t> pixels;
  if (!DrawPlotterPicture(ThreeFunctions())) return pixels;
  w = HeadlessWidth();
  h = HeadlessHeight();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.push_back(static_cast<uint8_t>(HeadlessVisualPixel(x, y)));
  return pixels;
}

void BM_PngFromPaletteNumbers(benchmark::State& state) {
  int w = 0, h = 0;
  const std::vector<uint8_t> pixels = RenderedScreen(w, h);
  size_t bytes = 0;
  for (auto _ : state) bytes = EncodePalettePng(pixels.data(), w, h, kPalette, 16).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngFromPaletteNumbers)->Unit(benchmark::kMillisecond);

void BM_PngFromRgbPixels(benchmark::State& state) {
  int w = 0, h = 0;
  std::vector<uint32_t> rgb;
  for (uint8_t p : RenderedScreen(w, h)) rgb.push_back(kPalette[p & 15]);
  size_t bytes = 0;
  for (auto _ : state) bytes = EncodePng(rgb.data(), w, h).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngFromRgbPixels)->Unit(benchmark::kMillisecond);

}  // namespace
