// The game's own dialog and drawing kit: bevelled frames, text boxes, a window, message and number boxes.
#include "duel/kit.h"

#include "platform/crt.h"
#include "platform/graph.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

KitRecord Kit;

void ResetKit() { Kit = KitRecord{}; }

void RaisedFrame(int x1, int y1, int x2, int y2) {
  SetColor(LightGray);
  Rectangle(x1, y1, x2, y2);
  SetColor(White);
  Rectangle(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  SetColor(LightGray);
  Rectangle(x1 + 2, y1 + 2, x2 - 2, y2 - 2);
  SetColor(DarkGray);
  Line(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
  Line(x2 - 1, y1 + 1, x2 - 1, y2 - 1);
  SetColor(Black);
  Line(x1, y2, x2, y2);
  Line(x2, y1, x2, y2);
}

void SunkenFrame(int x1, int y1, int x2, int y2) {
  SetColor(Black);
  Rectangle(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  SetColor(DarkGray);
  Rectangle(x1, y1, x2, y2);
  SetColor(LightGray);
  Line(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
  Line(x2 - 1, y1 + 1, x2 - 1, y2 - 1);
  SetColor(White);
  Line(x1, y2, x2, y2);
  Line(x2, y1, x2, y2);
}

namespace {

// The keys the number box reacts to besides the digits.
constexpr unsigned char EnterKey = 13;
constexpr unsigned char BackspaceKey = 8;
// The mouse button that presses OK.
constexpr int LeftButton = 0;
// The number box keeps at most this many digits.
constexpr size_t MaxDigits = 5;
// How long the pressed OK button shows before the message box closes.
constexpr unsigned PressedOkMs = 1500;

enum class BoxKind { Raised, Pressed, Panel };

// The three text boxes share one drawing; they differ in their bevels.
void DrawTextBox(int x1, int y1, int x2, int y2, const std::string& text, BoxKind kind) {
  if (AutoSize) {
    if (y2 - y1 < TextHeight(text) + 6) y2 = y1 + 6 + TextHeight(text);
    if (x2 - x1 < TextWidth(text) + 6) x2 = x1 + 6 + TextWidth(text);
  }
  FillBox(x1, y1, x2, y2, LightGray);
  if (kind == BoxKind::Pressed)
    SunkenFrame(x1, y1, x2, y2);
  else
    RaisedFrame(x1, y1, x2, y2);
  if (kind == BoxKind::Panel) SunkenFrame(x1 + 3, y1 + 3, x2 - 3, y2 - 3);
  SetColor(Black);
  OutTextXY((x1 + x2) / 2 - TextWidth(text) / 2, (y1 + y2) / 2 - TextHeight(text) / 2, text);
}

}  // namespace

void TextButton(int x1, int y1, int x2, int y2, const std::string& text) {
  DrawTextBox(x1, y1, x2, y2, text, BoxKind::Raised);
}

void PressedButton(int x1, int y1, int x2, int y2, const std::string& text) {
  DrawTextBox(x1, y1, x2, y2, text, BoxKind::Pressed);
}

void TextPanel(int x1, int y1, int x2, int y2, const std::string& text) {
  DrawTextBox(x1, y1, x2, y2, text, BoxKind::Panel);
}

void TitledWindow(int x1, int y1, int x2, int y2, const std::string& title) {
  if (AutoSize) {
    if (y2 - y1 < 26) y2 = y1 + 26;
    if (x2 - x1 < TextWidth(title) + 70) x2 = x1 + 70 + TextWidth(title);
  }
  RaisedFrame(x1, y1, x2, y2);
  FillBox(x1 + 2, y1 + 2, x2 - 2, y2 - 2, LightGray);
  FillBox(x1 + 3, y1 + 3, x2 - 3, y1 + 15, Blue);
  SetColor(White);
  OutTextXY(x1 + 4, y1 + 6, title);
}

std::string IntToText(int16_t value) {
  // Widened first so that -32768 has a positive counterpart.
  int32_t v = value;
  const bool negative = v < 0;
  if (negative) v = -v;
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + v % 10));
    v /= 10;
  } while (v > 0);
  return negative ? "-" + digits : digits;
}

int32_t DigitsToLong(const std::string& digits) {
  int32_t value = 0;
  for (unsigned char c : digits) value = value * 10 + (static_cast<int32_t>(c) - '0');
  return value;
}

void GameMessage(const std::string& text) {
  const int cx = GetMaxX() / 2;
  const int cy = GetMaxY() / 2;
  const int w = TextWidth(text) / 2;
  SetMouseVisible(false);
  TitledWindow(cx - w - 20, cy - 80, cx + w + 20, cy + 60, "MSG");
  SetColor(Black);
  OutTextXY(cx - w, cy - 25, text);
  // Kept: the OK button is wider than the window of a short message.
  TextButton(cx - 40, cy - 10, cx + 40, cy + 15, "OK");
  SetMouseVisible(true);
  for (;;) {
    if (MouseButtonPressed(LeftButton)) {
      const int x = MouseX();
      const int y = MouseY();
      if (cx - 40 < x && x < cx + 40 && cy - 10 < y && y < cy + 15) break;
    }
    if (KeyPressed()) break;
  }
  SetMouseVisible(false);
  PressedButton(cx - 40, cy - 10, cx + 40, cy + 15, "OK");
  Delay(PressedOkMs);
  SetMouseVisible(true);
  SetFillStyle(SolidFill, Black);
  SetMouseVisible(false);
  // Kept: a window grown by AutoSize is erased only in its first size.
  Bar(cx - w - 20, cy - 80, cx + w + 20, cy + 60);
  SetMouseVisible(true);
}

void AskNumber(const std::string& prompt, int32_t& value) {
  const int cx = GetMaxX() / 2;
  const int cy = GetMaxY() / 2;
  SetMouseVisible(false);
  TitledWindow(cx - 145, cy - 80, cx + 145, cy + 60, "MSG");
  FillBox(cx - 135, cy - 10, cx + 135, cy + 10, White);
  SunkenFrame(cx - 135, cy - 10, cx + 135, cy + 10);
  SetColor(Black);
  OutTextXY(cx - TextWidth(prompt) / 2, cy - 25, prompt);
  value = 0;
  std::string digits;
  // The box reads typed digits: an on-screen keyboard may come up for it.
  StartTextInput(cx - 135, cy - 10, cx + 135, cy + 10);
  for (;;) {
    const unsigned char key = ReadKey();
    if (key == EnterKey) break;
    if (key == BackspaceKey) {
      if (!digits.empty()) digits.pop_back();
    } else if (key >= '0' && key <= '9') {
      if (digits.size() < MaxDigits) digits.push_back(static_cast<char>(key));
    }
    SetColor(Black);
    OutTextXY(cx - 130, cy - 4, digits);
    const int end = cx - 130 + TextWidth(digits);
    FillBox(end, cy - 4, end + 8, cy + 4, White);
  }
  StopTextInput();
  value = DigitsToLong(digits);
  FillBox(cx - 145, cy - 80, cx + 145, cy + 60, Black);
  SetMouseVisible(true);
}
