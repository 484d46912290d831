// Panels, plain boxes, framed windows, graphics start-up and the kit's
// colours.
#include "uikit/panels.h"

#include "platform/crt.h"
#include "platform/graph.h"
#include "uikit/mouse.h"

UiColourRecord UiColours;

void SetDefaultColours() { UiColours = UiColourRecord{}; }

void ResetUiKit() {
  UiColours = UiColourRecord{};
  ButtonTable = ButtonTableRecord{};
  MousePresses = MousePressRecord{};
}

void DrawPanel(int x1, int y1, int x2, int y2, int ink, int fill, const std::string& text) {
  const int tw = TextWidth(text);
  const int th = TextHeight(text);
  // The panel grows to the right and downwards to hold its text; it never
  // shrinks. A rectangle given upside down counts as too low.
  if (y2 - y1 < th + 6) y2 = y1 + 6 + th;
  if (x2 - x1 < tw + 6) x2 = x1 + 6 + tw;
  FillBox(x1, y1, x2, y2, fill);
  SetColor(ink);
  Rectangle(x1, y1, x2, y2);
  OutTextXY((x1 + x2) / 2 - tw / 2, (y1 + y2) / 2 - th / 2, text);
}

void FillBox(int x1, int y1, int x2, int y2, int colour) {
  SetFillStyle(SolidFill, colour);
  Bar(x1, y1, x2, y2);
}

void DrawWindow(int x1, int y1, int x2, int y2, const std::string& title) {
  FillBox(x1, y1, x2, y2, PanelFill);
  SetColor(PanelInk);
  Rectangle(x1, y1, x2, y2);
  // The inner frame leaves a 15-pixel title strip at the top.
  Rectangle(x1 + 2, y1 + 15, x2 - 2, y2 - 2);
  OutTextXY(x1 + 4, y1 + 6, title);
}

void StartGraphics() {
  int driver = Detect;
  int mode = 0;
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) Halt(1);
}
