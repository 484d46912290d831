// Reads back the SVG pictures the drawing recorder writes: rasterized by
// librsvg's rsvg-convert at a given size, then compared pixel for pixel
// with the page the same drawing left (the palette colours of its pixels).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/graph.h"
#include "platform/headless/headless.h"
#include "tests/support/pngread.h"

// True when rsvg-convert can be run (scripts/deps.sh installs it).
inline bool HaveSvgRasterizer() {
#ifdef __EMSCRIPTEN__
  return false;  // node cannot start programs for a WebAssembly test
#else
  return std::system("rsvg-convert --version > /dev/null 2>&1") == 0;
#endif
}

// The SVG text rasterized at width x height (0: the picture's own size);
// an invalid picture when it cannot be.
inline PngPicture RasterizeSvg(const std::string& svg, int width = 0, int height = 0) {
  char folder[] = "/tmp/svgrasterXXXXXX";
  if (mkdtemp(folder) == nullptr) return {};
  const std::string in = std::string(folder) + "/picture.svg", out = std::string(folder) + "/picture.png";
  std::ofstream(in, std::ios::binary) << svg;
  std::string command = "rsvg-convert";
  if (width > 0) command += " -w " + std::to_string(width) + " -h " + std::to_string(height);
  command += " -o " + out + " " + in;
  PngPicture picture;
  if (std::system(command.c_str()) == 0) picture = ReadPng(out);
  std::remove(in.c_str());
  std::remove(out.c_str());
  rmdir(folder);
  return picture;
}

// Pixels of the picture that differ from the visible page's rectangle
// that starts at (left, top); -1 when the picture is not that big.
inline int PictureVersusPage(const PngPicture& picture, int left = 0, int top = 0) {
  if (!picture.Valid() || left + picture.Width > HeadlessWidth() || top + picture.Height > HeadlessHeight())
    return -1;
  int differ = 0;
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x)
      if ((picture.Pixels[size_t(y) * size_t(picture.Width) + size_t(x)] & 0xFFFFFFu) !=
          (kPalette[HeadlessVisualPixel(left + x, top + y) & 15] & 0xFFFFFFu))
        ++differ;
  return differ;
}

// Counts the elements of a kind ("<line", "<path", ...) in an SVG text.
inline int CountElements(const std::string& svg, const std::string& start) {
  int n = 0;
  for (size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1))
    if (at + start.size() < svg.size() && (svg[at + start.size()] == ' ' || svg[at + start.size()] == '>')) ++n;
  return n;
}
