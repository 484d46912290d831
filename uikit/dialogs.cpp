// The message box, the input box and the two number prompts.
#include "uikit/dialogs.h"

#include <algorithm>
#include <cstdint>

#include "platform/crt.h"
#include "platform/graph.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"
#include "uikit/savedarea.h"

namespace {

const std::string DialogTitle = "Message";
const std::string OkCaption = "OK";

// The input box of the number prompts: 300 x 80, in the middle of the
// screen.
void CentredInputBox(std::string& text, const std::string& prompt) {
  const int cx = GetMaxX() / 2;
  const int cy = GetMaxY() / 2;
  InputBox(cx - 150, cy - 40, cx + 150, cy + 40, text, prompt);
}

// Grows r to cover what DrawWindow draws beyond its rectangle when the
// window is smaller than its title strip or its title.
void IncludeWindow(ScreenRect& r, int x1, int y1, int x2, int y2, const std::string& title) {
  IncludeRect(r, x1 + 2, y1 + 15, x2 - 2, y2 - 2);
  IncludeRect(r, x1 + 4, y1 + 6, x1 + 4 + TextWidth(title), y1 + 6 + TextHeight(title));
}

}  // namespace

void ShowMessage(const std::string& message, int base) {
  const std::string text = message.substr(0, MaxTextLength);
  const int cx = GetMaxX() / 2;
  const int cy = GetMaxY() / 2;
  const int tw = TextWidth(text);
  const int w = tw / 2;
  const int x1 = cx - w - 20, y1 = cy - 80, x2 = cx + w + 20, y2 = cy + 60;
  // Kept: OK is button base + 1, so a caller passes the number of buttons already on screen.
  const int okId = base + 1;

  // For a short text the OK button is wider than the box; the saved area
  // covers the button too, so that closing leaves the screen as it was.
  ScreenRect covered = OrderedRect(x1, y1, x2, y2);
  IncludeWindow(covered, x1, y1, x2, y2, DialogTitle);
  IncludeRect(covered, cx - 40, cy - 10, cx + 40, cy + 15);
  IncludeRect(covered, cx - w, cy - 25, cx - w + tw, cy - 25 + TextHeight(text));

  SetMouseVisible(false);
  SavedArea saved;
  SaveArea(saved, covered);
  DrawWindow(x1, y1, x2, y2, DialogTitle);
  SetColor(PanelInk);
  OutTextXY(cx - w, cy - 25, text);
  AddButton(cx - 40, cy - 10, cx + 40, cy + 15, okId, OkCaption);
  SetMouseVisible(true);

  // A click on another registered button plays its press animation and
  // does nothing else.
  for (;;) {
    if (MouseButtonPressed(0) && ButtonClicked(MouseX(), MouseY()) == okId) break;
    HoverButtons(MouseX(), MouseY());
    if (KeyPressed()) break;
  }
  // Only one byte goes: of an extended key the scan code stays for the
  // caller.
  if (KeyPressed()) ReadKey();

  RemoveButton(okId);
  SetMouseVisible(false);
  RestoreArea(saved);
  SetMouseVisible(true);
}

void InputBox(int x1, int y1, int x2, int y2, std::string& text, const std::string& prompt) {
  const int m = (y1 + y2) / 2;
  const int cw = TextWidth("a");
  const int th = TextHeight("a");
  const int n = cw > 0 ? (x2 - x1 - 50) / cw : 0;
  const int cells = std::clamp(n, 0, MaxFieldCells);
  const int promptX = (x1 + x2) / 2 - TextWidth(prompt) / 2;

  // Everything the dialog draws: the window, the prompt, the field frame
  // and the editor's field with its cursor bar.
  ScreenRect covered = OrderedRect(x1, y1, x2, y2);
  IncludeWindow(covered, x1, y1, x2, y2, DialogTitle);
  IncludeRect(covered, promptX, m - 15, promptX + TextWidth(prompt), m - 15 + TextHeight(prompt));
  IncludeRect(covered, x1 + 14, m + 4, x2 - 14, m + 13 + th);
  IncludeRect(covered, x1 + 15, m + 5, x1 + 15 + std::max(cells * cw + 15, 5 + (cells + 1) * cw),
              m + 5 + th + 7);

  SetMouseVisible(false);
  SavedArea saved;
  SaveArea(saved, covered);
  DrawWindow(x1, y1, x2, y2, DialogTitle);
  SetColor(PanelInk);
  OutTextXY(promptX, m - 15, prompt);
  Rectangle(x1 + 14, m + 4, x2 - 14, m + 13 + th);
  // The cursor stays hidden and the mouse unread while the user types.
  EditLine(text, x1 + 15, m + 5, n);
  RestoreArea(saved);
  SetMouseVisible(true);
}

void InputReal(real& value, const std::string& prompt) {
  int err = 0;
  // Any expression is accepted, evaluated at x = 0, y = 0; one without a
  // value there opens the box again, now showing 0.
  do {
    std::string text = RealToStr(value);
    CentredInputBox(text, prompt);
    value = EvalExpression(0, 0, text, err);
  } while (err != 0);
}

void InputInteger(int16_t& value, const std::string& prompt) {
  std::string text = RealToStr(value);
  CentredInputBox(text, prompt);
  value = DigitsToInt(text);
}

int16_t DigitsToInt(const std::string& text) {
  // Kept: 16-bit arithmetic that wraps around, powers of ten included;
  // every character, digit or not, adds its code minus 48 at its place.
  uint16_t result = 0;
  uint16_t power = 1;
  for (std::size_t i = text.size(); i > 0; --i) {
    const int digit = static_cast<unsigned char>(text[i - 1]) - 48;
    result = static_cast<uint16_t>(result + static_cast<uint16_t>(digit) * static_cast<uint32_t>(power));
    power = static_cast<uint16_t>(power * 10u);
  }
  return static_cast<int16_t>(result);
}
