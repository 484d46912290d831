// The full redraw, the frame repaint and the status line.
#include "plotter/shell/frame.h"

#include "expr/expr.h"
#include "platform/graph.h"
#include "plotter/plot/axes.h"
#include "plotter/plot/colours.h"
#include "plotter/shell/board.h"
#include "plotter/shell/funcdata.h"
#include "plotter/shell/menus.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

FrameRecord Frame;

void ResetFrame() { Frame = FrameRecord{}; }

void Redraw() {
  ResultPanelRight = 0;  // the cleared screen holds no result panel
  ForgetShownCurves();   // nor any graph
  SetMouseVisible(false);
  FillBox(0, 0, GetMaxX(), GetMaxY(), PanelFill);
  DrawAxes();
  DrawButtons();
  DrawMenuBar();
  ShowStatus();
  SetMouseVisible(true);
}

void RepaintFrame() {
  DrawButtons();
  DrawMenuBar();
  ShowStatus();
}

std::string StatusText() {
  const std::string& t = CurrentText();
  // Kept: ";" is tested first here, "y" first by the plot, so a text with
  // both shows as a parametric curve and is drawn as an implicit one.
  if (t.find(';') != std::string::npos) return "M(" + t + ")";
  // Appended piece by piece: a literal put in front of a new string makes
  // GCC 12 warn falsely that the copy overlaps itself.
  std::string status = "f";
  status += RealToStr(CurrentFunction);
  status += t.find('y') != std::string::npos ? "(x,y) = " : "(x) = ";
  status += t;
  return status;
}

void PlotWindowBounds(int& left, int& top, int& right, int& bottom) {
  left = 0;
  top = 21;  // below the menu bar's rows 0..20
  right = GetMaxX();
  bottom = GetMaxY() - 15;  // above the status line's last 15 rows
}

void ShowStatus() {
  int maxX = GetMaxX();
  int maxY = GetMaxY();
  SetMouseVisible(false);
  FillBox(42, maxY - 14, maxX - 14, maxY, PanelFill);
  FillBox(maxX - 23, maxY - 11, maxX - 16, maxY - 3, CurrentFunctionColour());
  SetColor(GridColour);
  Rectangle(42, maxY - 14, maxX - 14, maxY);
  SetColor(PanelInk);
  OutTextXY(47, maxY - 11, StatusText());
  SetMouseVisible(true);
}
