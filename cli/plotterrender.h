// The plotter's --render: the start screen with every function drawn, as
// a PNG or SVG file, made on the headless backend, so no window and no
// display are needed.
#pragma once

#include <string>
#include <vector>

#include "plotter/shell/startchoices.h"

// How the picture is written.
struct PictureChoices {
  int Scale = 1;          // each pixel an N x N block (PNG), the stated size N times (SVG)
  bool PlotOnly = false;  // the coordinate window alone: no menu bar, buttons or status line
};

// True when path names an SVG file (its extension, in any case); every
// other name gets a PNG.
bool IsSvgName(const std::string& path);

// Starts the plotter with the given choices and draws each function of
// the list as Space draws it, every dialog answered with its default (the
// parametric curve's t range and steps, the implicit curve's factor and
// rectangle); then writes the 640 x 480 screen to path, as SVG when its
// name ends in ".svg", else as PNG. Returns the exit code: 0 when the file
// was written, 1 (with a line on standard error) when not.
int RenderPlotter(const PlotterStart& start, const std::string& path, const PictureChoices& picture = {});

// The same screen without writing it: runs the start and the drawing on
// the headless backend and leaves the pixels there for HeadlessSavePng
// and the read-outs (and, when record is true, the drawing recorder's
// shapes for RecordedSvg). True when the drawing ran to its end.
bool DrawPlotterPicture(const PlotterStart& start, bool record = false);

// The picture DrawPlotterPicture left, as file contents: a PNG of the
// visible page (cropped and enlarged as asked) or the recorder's SVG.
std::vector<unsigned char> PicturePng(const PictureChoices& picture);
std::string PictureSvg(const PictureChoices& picture);
