// The frame around the picture (buttons, menu bar, status line) and the
// full-screen redraw.
#pragma once

#include <string>

// What the frame knows of the result panel at the top left.
struct FrameRecord {
  // The right edge of the integral result panel on the screen; 0 when the
  // screen has none (a redraw clears it away).
  int ResultPanelRight = 0;
};
extern FrameRecord Frame;
inline int& ResultPanelRight = Frame.ResultPanelRight;

// Frame = FrameRecord{}.
void ResetFrame();

// Clears the screen to PanelFill and draws grid and axes, the buttons, the
// menu bar and the status line; never a graph.
void Redraw();
// Repaints the buttons, the menu bar and the status line, in that order,
// over a picture that may have covered them.
void RepaintFrame();
void ShowStatus();
// The status line's text for the current function.
std::string StatusText();
// The coordinate window as inclusive corners: the screen less the menu bar
// above it and the status line with the arrow buttons below it.
void PlotWindowBounds(int& left, int& top, int& right, int& bottom);
