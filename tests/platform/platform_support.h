// Helpers for the platform tests: entering a mode inside a headless run
// and reading pixels of the active page.
#pragma once

#include <functional>
#include <set>
#include <utility>

#include "platform/graph.h"
#include "platform/headless/headless.h"

inline void OpenVga(int mode) {
  int driver = VGA;
  InitGraph(driver, mode, "");
}

// Runs body in the given mode with an empty script; returns the result.
inline RunResult RunInMode(int mode, const std::function<void()>& body) {
  return RunHeadless({}, [&] {
    OpenVga(mode);
    body();
  });
}

using PixelSet = std::set<std::pair<int, int>>;

// Every pixel of the active page that is not colour 0.
inline PixelSet LitPixels() {
  PixelSet s;
  for (int y = 0; y <= GetMaxY(); ++y)
    for (int x = 0; x <= GetMaxX(); ++x)
      if (GetPixel(x, y) != 0) s.insert({x, y});
  return s;
}
