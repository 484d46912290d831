// The canvas picture of a frame: the visible page in palette colours with
// the mouse arrow, shown 4:3 as the window shows it, as the RGBA bytes a
// canvas's ImageData holds.
#pragma once

#include <cstdint>
#include <vector>

struct CanvasFrame {
  int Width = 0, Height = 0;  // the shown size: frameW x ShownHeight
  std::vector<uint8_t> Rgba;  // R, G, B, A per pixel, row by row
};

// Fills frame from a w x h page (palette numbers); the arrow, when shown,
// with its hot spot at (cx, cy) in framebuffer pixels. The frame keeps its
// buffer between calls, so that a picture of the same size costs no
// allocation.
void ComposeCanvas(const uint8_t* pixels, int w, int h, bool cursor, int cx, int cy, CanvasFrame& frame);
// The 16 palette colours as the canvas's words (bytes R, G, B, A).
void CanvasColours(uint32_t colours[16]);

// The canvas pixels where the arrow with its hot spot at (cx, cy) stands,
// as they are without it (so that the page can print the picture alone):
// patch.Width x patch.Height from (x, y) of the canvas picture; an empty
// patch when the arrow stands off the picture.
void ComposeUnderArrow(const uint8_t* pixels, int w, int h, int cx, int cy, CanvasFrame& patch, int& x, int& y);
