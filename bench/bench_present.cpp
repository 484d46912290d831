// Figures for presenting: the whole picture made at a screen's size by the
// shared tracker, filled between whole multiples (the area average) beside
// an exact whole multiple, A and B interleaved in one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/shown.h"

namespace {

// A page like the plotter's: a dark background, a grid, axes, a curve and
// rows of 8 x 8 text.
std::vector<uint8_t> Page(int w, int h) {
  std::vector<uint8_t> page(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  const auto at = [&](int x, int y) -> uint8_t& {
    return page[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (x % 32 == 0 || y % 32 == 0) at(x, y) = 8;
      if (x == w / 2 || y == h / 2) at(x, y) = 7;
    }
  for (int x = 0; x < w; ++x) {
    const int y = h / 2 + static_cast<int>(h / 4 * std::sin(x / 40.0));
    at(x, y) = 15;
  }
  for (int row : {4, h - 12})
    for (int x = 8; x < w - 8; ++x)
      for (int y = row; y < row + 8; ++y)
        if ((x * 7 + y * 3) % 5 < 2 && x % 9 != 0) at(x, y) = 7;
  return page;
}

// The whole picture of a w x h page on an outW x outH screen, made afresh;
// nanoseconds it took.
double PresentWhole(const std::vector<uint8_t>& page, int w, int h, int outW, int outH,
                    std::vector<uint32_t>& out) {
  ShownTracker tracker;
  TrackScreen(tracker, w, h);
  ShownFrame frame;
  frame.Valid = frame.Screen = true;
  frame.Page = page.data();
  const PictureRect picture = FitPicture(outW, outH, w, ShownHeight(w, h));
  out.resize(static_cast<size_t>(outW) * static_cast<size_t>(outH));
  const auto start = std::chrono::steady_clock::now();
  const PictureRect area = PresentShown(tracker, frame, picture, true, nullptr, out.data(), outW);
  const auto end = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(area);
  benchmark::DoNotOptimize(out.data());
  return std::chrono::duration<double, std::nano>(end - start).count();
}

// Arguments: the mode's rows (480 or 350), then the filled screen's size;
// the whole multiple beside it is 1280 x 960.
void BM_PresentFilledBesideWholeMultiple(benchmark::State& state) {
  const int h = static_cast<int>(state.range(0));
  const int outW = static_cast<int>(state.range(1)), outH = static_cast<int>(state.range(2));
  const std::vector<uint8_t> page = Page(640, h);
  std::vector<uint32_t> filled, exact;
  double filledNs = 0, exactNs = 0;
  for (auto _ : state) {
    filledNs += PresentWhole(page, 640, h, outW, outH, filled);
    exactNs += PresentWhole(page, 640, h, 1280, 960, exact);
  }
  const double n = static_cast<double>(state.iterations());
  const PictureRect picture = FitPicture(outW, outH, 640, 480);
  state.counters["filled_ms"] = filledNs / n / 1e6;
  state.counters["exact_ms"] = exactNs / n / 1e6;
  // Per picture pixel, the filled picture's cost against the exact one's.
  state.counters["ratio_per_pixel"] =
      (filledNs / (double(picture.W) * picture.H)) / (exactNs / (1280.0 * 960.0));
}
BENCHMARK(BM_PresentFilledBesideWholeMultiple)
    ->Args({480, 1366, 768})
    ->Args({480, 1920, 1080})
    ->Args({350, 1366, 768})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
