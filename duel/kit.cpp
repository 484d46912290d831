#include "duel/kit.h"

#include "platform/crt.h"
#include "platform/graph.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

bool AutoSize = false;

void ResetKit() { AutoSize = false; }

void RaisedFrame(int x1, int y1, int x2, int y2) {
  SetColor(7);
  Rectangle(x1, y1, x2, y2);
  SetColor(15);
  Rectangle(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  SetColor(7);
  Rectangle(x1 + 2, y1 + 2, x2 - 2, y2 - 2);
  SetColor(8);
  Line(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
  Line(x2 - 1, y1 + 1, x2 - 1, y2 - 1);
  SetColor(0);
  Line(x1, y2, x2, y2);
  Line(x2, y1, x2, y2);
}

void SunkenFrame(int x1, int y1, int x2, int y2) {
  SetColor(0);
  Rectangle(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  SetColor(8);
  Rectangle(x1, y1, x2, y2);
  SetColor(7);
  Line(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
  Line(x2 - 1, y1 + 1, x2 - 1, y2 - 1);
  SetColor(15);
  Line(x1, y2, x2, y2);
  Line(x2, y1, x2, y2);
}

namespace {

enum class BoxKind { Raised, Pressed, Panel };

// The three text boxes share one drawing; they differ in their bevels.
void DrawTextBox(int x1, int y1, int x2, int y2, const std::string& text, BoxKind kind) {
  if (AutoSize) {
    if (y2 - y1 < TextHeight(text) + 6) y2 = y1 + 6 + TextHeight(text);
    if (x2 - x1 < TextWidth(text) + 6) x2 = x1 + 6 + TextWidth(text);
  }
  FillBox(x1, y1, x2, y2, 7);
  if (kind == BoxKind::Pressed)
    SunkenFrame(x1, y1, x2, y2);
  else
    RaisedFrame(x1, y1, x2, y2);
  if (kind == BoxKind::Panel) SunkenFrame(x1 + 3, y1 + 3, x2 - 3, y2 - 3);
  SetColor(0);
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
  FillBox(x1 + 2, y1 + 2, x2 - 2, y2 - 2, 7);
  FillBox(x1 + 3, y1 + 3, x2 - 3, y1 + 15, 1);
  SetColor(15);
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
  for (unsigned char c : digits) value = value * 10 + (static_cast<int32_t>(c) - 48);
  return value;
}

void GameMessage(const std::string& text) {
  const int cx = GetMaxX() / 2;
  const int cy = GetMaxY() / 2;
  const int w = TextWidth(text) / 2;
  SetMouseVisible(false);
  TitledWindow(cx - w - 20, cy - 80, cx + w + 20, cy + 60, "MSG");
  SetColor(0);
  OutTextXY(cx - w, cy - 25, text);
  TextButton(cx - 40, cy - 10, cx + 40, cy + 15, "OK");
  SetMouseVisible(true);
  for (;;) {
    if (MouseButtonPressed(0)) {
      const int x = MouseX();
      const int y = MouseY();
      if (cx - 40 < x && x < cx + 40 && cy - 10 < y && y < cy + 15) break;
    }
    if (KeyPressed()) break;
  }
  SetMouseVisible(false);
  PressedButton(cx - 40, cy - 10, cx + 40, cy + 15, "OK");
  Delay(1500);
  SetMouseVisible(true);
  SetFillStyle(SolidFill, 0);
  SetMouseVisible(false);
  Bar(cx - w - 20, cy - 80, cx + w + 20, cy + 60);
  SetMouseVisible(true);
}

void AskNumber(const std::string& prompt, int32_t& value) {
  const int cx = GetMaxX() / 2;
  const int cy = GetMaxY() / 2;
  SetMouseVisible(false);
  TitledWindow(cx - 145, cy - 80, cx + 145, cy + 60, "MSG");
  FillBox(cx - 135, cy - 10, cx + 135, cy + 10, 15);
  SunkenFrame(cx - 135, cy - 10, cx + 135, cy + 10);
  SetColor(0);
  OutTextXY(cx - TextWidth(prompt) / 2, cy - 25, prompt);
  value = 0;
  std::string digits;
  for (;;) {
    const unsigned char key = ReadKey();
    if (key == 13) break;
    if (key == 8) {
      if (!digits.empty()) digits.pop_back();
    } else if (key >= '0' && key <= '9') {
      if (digits.size() < 5) digits.push_back(static_cast<char>(key));
    }
    SetColor(0);
    OutTextXY(cx - 130, cy - 4, digits);
    const int end = cx - 130 + TextWidth(digits);
    FillBox(end, cy - 4, end + 8, cy + 4, 15);
  }
  value = DigitsToLong(digits);
  FillBox(cx - 145, cy - 80, cx + 145, cy + 60, 0);
  SetMouseVisible(true);
}
