// Runs the line editor and the dialogs on their own, on a screen full of
// colour, with field widths, places, texts (at and over 255 characters) and
// key bytes from the fuzzer. After each dialog that promises it, the screen
// must be exactly as before, the cursor shown again and the text within 255
// characters; a number prompt must leave a finite value in range.
//
// The input is a list of calls. Each is a kind byte (modulo DialogCount),
// the call's arguments, then its keys: a count byte and that many raw
// bytes, and a final byte whose bit 0 adds Enter and bit 1 a click on the
// middle of the screen (a message box's OK).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "duel/kit.h"
#include "fuzz/fuzzinput.h"
#include "platform/graph.h"
#include "uikit/dialogs.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

namespace {

enum DialogKind : uint8_t { KindEditLine, KindInputBox, KindMessage, KindReal, KindInteger, KindAskNumber, KindGameMessage, DialogCount };

struct DialogCall {
  DialogKind kind;
  int x1, y1, x2, y2;  // EditLine: x1, y1 and the width x2
  std::string text;
  std::string prompt;
  real value;
};

const real StartValues[] = {0, 1, -1, 0.5, 1e308, -1e308, 1e-308, 4.9e-324, 1.7976931348623157e308, 123456789012345.0, -0.0};

// Places within a few screens of the real one.
int Coordinate(FuzzReader& in) { return static_cast<int>(in.Word() % 4096) - 2048; }

std::vector<uint8_t> ActivePage() {
  const uint8_t* p = PagePixels(GetActivePage());
  return std::vector<uint8_t>(p, p + static_cast<size_t>(GetMaxX() + 1) * static_cast<size_t>(GetMaxY() + 1));
}

void Run(const DialogCall& c) {
  const std::vector<uint8_t> before = ActivePage();
  bool restores = true;
  std::string text = c.text;
  switch (c.kind) {
    case KindEditLine:
      EditLine(text, c.x1, c.y1, c.x2);
      restores = false;
      break;
    case KindInputBox: InputBox(c.x1, c.y1, c.x2, c.y2, text, c.prompt); break;
    // Button ids run from 1 without gaps: the box's OK takes the next one.
    case KindMessage: ShowMessage(c.text, ButtonCount); break;
    case KindReal: {
      real v = c.value;
      InputReal(v, c.prompt);
      FuzzRequire(std::isfinite(v), "the real prompt left a value that is not finite");
      break;
    }
    case KindInteger: {
      int16_t v = static_cast<int16_t>(c.x1);
      InputInteger(v, c.prompt);
      break;
    }
    case KindAskNumber: {
      int32_t v = -1;
      AskNumber(c.prompt, v);
      FuzzRequire(v >= 0 && v <= 99999, "the number box left a value out of 0..99999");
      restores = false;
      break;
    }
    default:
      GameMessage(c.text);
      restores = false;
      break;
  }
  if (c.kind == KindEditLine || c.kind == KindInputBox)
    FuzzRequire(text.size() <= MaxTextLength, "an edited text is longer than 255 characters");
  FuzzRequire(HeadlessMouseShowCount() == 0, "a dialog left the cursor's show counter changed");
  if (restores) {
    const std::vector<uint8_t> after = ActivePage();
    for (size_t i = 0; i < after.size(); i++)
      if (after[i] != before[i]) {
        const size_t w = static_cast<size_t>(GetMaxX()) + 1;
        std::fprintf(stderr, "dialog kind %d at (%d, %d)-(%d, %d), text of %zu, prompt of %zu, changed pixel (%zu, %zu) from %d to %d\n",
                     c.kind, c.x1, c.y1, c.x2, c.y2, c.text.size(), c.prompt.size(), i % w, i / w, before[i], after[i]);
        FuzzFail("a dialog left the screen changed");
      }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in{data, size};
  std::vector<DialogCall> calls;
  Script script;
  script.Wait(1);
  while (!in.AtEnd() && calls.size() < 16) {
    DialogCall c{static_cast<DialogKind>(in.Byte() % DialogCount), 0, 0, 0, 0, {}, {}, 0};
    c.x1 = Coordinate(in);
    c.y1 = Coordinate(in);
    c.x2 = c.kind == KindEditLine ? static_cast<int>(in.Word()) - 1000 : Coordinate(in);
    c.y2 = Coordinate(in);
    // The input box takes its corners top left, bottom right, as every
    // caller passes them.
    if (c.kind == KindInputBox) {
      if (c.x2 < c.x1) std::swap(c.x1, c.x2);
      if (c.y2 < c.y1) std::swap(c.y1, c.y2);
    }
    c.text = FuzzText(in);
    c.prompt = FuzzText(in);
    c.value = StartValues[in.Pick(sizeof StartValues / sizeof StartValues[0])];
    calls.push_back(c);
    const int n = in.Byte();
    std::string keys;
    for (int i = 0; i < n && !in.AtEnd(); i++) keys += static_cast<char>(in.Byte());
    script.Type(keys);
    const uint8_t end = in.Byte();
    if (end & 1) script.Enter();
    script.Wait(static_cast<unsigned>(keys.size()) + 5);
    if (end & 2) script.Click(320, 240).Wait(5);
    script.Wait(1600);  // the game's message box pauses 1.5 s after OK
  }
  HeadlessOptions options;
  options.TimeLimitMs = ScriptEndMs(script) + 10ull * 60 * 1000;
  options.IdleLimitMs = 1000;
  const RunResult r = RunHeadless(script, [&] {
    ResetUiKit();
    ResetKit();
    StartGraphics();
    // A screen full of colour, so that any pixel a dialog leaves shows.
    for (int y = 0; y <= GetMaxY(); y += 8)
      for (int x = 0; x <= GetMaxX(); x += 8) {
        SetFillStyle(SolidFill, (x / 8 * 7 + y / 8 * 3) % 16);
        Bar(x, y, x + 7, y + 7);
      }
    SetMouseVisible(true);
    for (const DialogCall& c : calls) Run(c);
  }, options);
  CheckRunEnd(r, ScriptEndMs(script));
  CheckPlatformInvariants(0);
  return 0;
}
