// The drawing recorder: while it runs, every drawing call is kept as a
// shape beside the framebuffer's pixels, so that a page can be written as
// a vector picture (SVG) that shows exactly what its pixels show.
//
// Lines, bars, circles and arcs, the bitmap font's glyphs and the stroked
// fonts' strokes stay shapes; single pixels and restored image buffers go
// in as runs of pixels (rectangles), merged where they touch. Later shapes
// cover earlier ones, as on the screen. Drawing that covers a whole page
// forgets the shapes beneath it.
//
// Recording costs nothing but one test per drawing call while it is off;
// ResetPlatform switches it off and forgets every shape.
#pragma once

#include <array>
#include <string>

// Starts recording every page's drawing from now on (a page already drawn
// counts as its pixels), forgetting earlier shapes.
void StartRecording();
void StopRecording();
bool RecordingDrawing();

struct SvgOptions {
  int Page = -1;  // the visible page when negative
  // The part of the page the picture shows, in page pixels; a width or
  // height of 0 means up to the page's edge. Coordinates stay the page's.
  int CropX = 0, CropY = 0, CropWidth = 0, CropHeight = 0;
  // The picture's stated size is Scale times the shown part (its viewBox
  // stays in page pixels).
  int Scale = 1;
  // A class name for each palette colour (what the colour is for, say
  // "grid" or "axis"); an empty one takes the colour's own name.
  std::array<std::string, 16> ColourNames;
  std::string Title;
};

// The recorded page as an SVG document; empty when nothing was recorded
// for it (recording off, or no graphics mode entered since it started).
std::string RecordedSvg(const SvgOptions& options = {});

// The palette colour's name as a class name: "black", "light-blue", ...
const char* PaletteColourName(int colour);
