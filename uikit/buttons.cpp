// The button table: registration, drawing, the hit test, the press
// animation and the hover highlight.
#include "platform/crt.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

ButtonTableRecord ButtonTable;

namespace {

bool ValidId(int id) { return id >= 1 && id <= MaxButtons; }

void DrawButton(int id, int ink, int fill) {
  const ButtonRecord& b = Buttons[id];
  DrawPanel(b.Left, b.Top, b.Left + b.Width, b.Top + b.Height, ink, fill, b.Caption);
}

}  // namespace

void AddButton(int x1, int y1, int x2, int y2, int id, const std::string& caption) {
  // An id outside the table would write past it; such a button is not
  // registered and not drawn.
  if (!ValidId(id)) return;
  Buttons[id].Left = x1;
  Buttons[id].Top = y1;
  Buttons[id].Width = x2 - x1;
  Buttons[id].Height = y2 - y1;
  Buttons[id].Caption = caption.substr(0, MaxTextLength);
  if (ButtonCount < MaxButtons) ButtonCount = ButtonCount + 1;
  SetMouseVisible(false);
  DrawButton(id, PanelInk, PanelFill);
  SetMouseVisible(true);
}

void RemoveButton(int id) {
  if (!ValidId(id)) return;
  SetMouseVisible(false);
  if (ButtonCount > 0) ButtonCount = ButtonCount - 1;
  const ButtonRecord& b = Buttons[id];
  FillBox(b.Left, b.Top, b.Left + b.Width, b.Top + b.Height, PanelFill);
  HoveredButton = 0;
  SetMouseVisible(true);
}

void DrawButtons() {
  SetMouseVisible(false);
  for (int i = 1; i <= ButtonCount; ++i) DrawButton(i, PanelInk, PanelFill);
  SetMouseVisible(true);
}

// The first registered button whose stored rectangle holds (x, y), edges
// included; 0 when none does.
int ButtonAt(int x, int y) {
  for (int i = 1; i <= ButtonCount; ++i) {
    const ButtonRecord& b = Buttons[i];
    if (b.Left <= x && x <= b.Left + b.Width && b.Top <= y && y <= b.Top + b.Height) return i;
  }
  return 0;
}

int ButtonClicked(int x, int y) {
  const int i = ButtonAt(x, y);
  if (i == 0) return 0;
  SetMouseVisible(false);
  DrawButton(i, PressedInk, PressedFill);
  Delay(1500);
  DrawButton(i, HoverInk, HoverFill);
  SetMouseVisible(true);
  return i;
}

void HoverButtons(int x, int y) {
  const int i = ButtonAt(x, y);
  if (i == HoveredButton) return;
  // The highlight moves: off the old button, onto the new one if any.
  SetMouseVisible(false);
  if (ValidId(HoveredButton)) DrawButton(HoveredButton, PanelInk, PanelFill);
  if (i != 0) DrawButton(i, HoverInk, HoverFill);
  SetMouseVisible(true);
  HoveredButton = i;
}
