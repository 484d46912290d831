// The program's typed-text fields and drawn texts, told to the backend
// (an on-screen keyboard, a screen reader's words).
#include <algorithm>
#include <limits>

#include "platform/backend.h"
#include "platform/core.h"
#include "platform/crt.h"

namespace {

// Tells the backend when a typed-text field opens or closes, and which areas of the active page
// get text, are covered or are cleared. The field calls share one flag, kept even when no
// TextInput hook is set. The notes keep no state and do nothing without a Text hook.
struct TextInputState {
  bool Active = false;
};

TextInputState Typing;

int ClampedCoordinate(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Drops the flag without calling the hook, unlike StopTextInput.
void ResetTextInput() { Typing = TextInputState{}; }

bool TextInputActive() { return Typing.Active; }

void StartTextInput(int x1, int y1, int x2, int y2) {
  // No check for an open field: a second start passes its new area on.
  Typing.Active = true;
  if (Backend.TextInput) Backend.TextInput(true, ScreenArea{x1, y1, x2, y2});
}

void StopTextInput() {
  if (!Typing.Active) return;
  Typing.Active = false;
  if (Backend.TextInput) Backend.TextInput(false, ScreenArea{});
}

void NoteTextDrawn(int x, int y, const std::string& text) {
  // An empty text is told too: a field emptied of what was typed.
  if (!Backend.Text) return;
  ScreenText t;
  t.What = ScreenText::Drawn;
  t.Page = Graph.ActivePage;
  const int64_t w = TextWidth(text), h = TextHeight(text);
  // Corners are inclusive: x 10 and width 24 end at 33, and width 0 still covers column 10. The
  // 64-bit sum cannot overflow before it is clamped.
  t.Area = ScreenArea{x, y, ClampedCoordinate(int64_t(x) + std::max<int64_t>(w, 1) - 1),
                      ClampedCoordinate(int64_t(y) + std::max<int64_t>(h, 1) - 1)};
  t.Bytes = text;
  Backend.Text(t);
}

void NoteAreaCovered(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  if (!Backend.Text) return;
  ScreenText t;
  t.What = ScreenText::Covered;
  t.Page = Graph.ActivePage;
  t.Area = ScreenArea{ClampedCoordinate(x1), ClampedCoordinate(y1), ClampedCoordinate(x2), ClampedCoordinate(y2)};
  Backend.Text(t);
}

void NotePageCleared() {
  if (!Backend.Text) return;
  ScreenText t;
  t.What = ScreenText::Cleared;
  t.Page = Graph.ActivePage;
  t.Area = ScreenArea{0, 0, Graph.Width - 1, Graph.Height - 1};
  Backend.Text(t);
}
