// Drawing a function-list text: the ranges asked, the picture, the frame.
#include "plotter/shell/plotcommand.h"

#include <cstdint>

#include "plotter/plot/curves.h"
#include "plotter/plot/implicit.h"
#include "plotter/shell/asking.h"
#include "plotter/shell/board.h"
#include "plotter/shell/frame.h"
#include "plotter/shell/loopstate.h"
#include "plotter/shell/messages.h"
#include "uikit/dialogs.h"
#include "uikit/mouse.h"

namespace {

// Only a positive answer is usable; anything else is asked again.
bool IsPositive(real v) { return v > 0; }

void ImplicitCommand(const std::string& text) {
  const real relax = AskReal(MsgRelaxPrompt, 10, IsPositive);
  const real lx = AskReal(MsgLengthXPrompt, 10, IsPositive);
  const real ly = AskReal(MsgLengthYPrompt, 10, IsPositive);
  SetMouseVisible(false);
  const PlotResult r = PlotImplicit(text, relax, lx, ly);
  // Kept: the last key the plot read becomes the main loop's key, so an Esc
  // typed during the plot lets it finish and then ends the program.
  if (r.KeyRead) LastKey = r.Key;
  if (r.End == PlotFinished) RepaintFrame();
  SetMouseVisible(true);
}

void ParametricCommand(const std::string& text, int colour) {
  // Kept: the prompts say "w"; the curve's parameter is t.
  const real t0 = AskReal(MsgStartPrompt, -50);
  const real t1 = AskReal(MsgEndPrompt, 50);
  int16_t n = 500;
  InputInteger(n, Message(MsgPointsPrompt));
  // No number of steps below 1 makes a curve; ask again from the default.
  while (n <= 0) {
    n = 500;
    InputInteger(n, Message(MsgPointsPrompt));
  }
  SetMouseVisible(false);
  // A key that stops the curve stays unread, for the main loop.
  if (PlotParametric(text, t0, t1, n, colour).End == PlotFinished) {
    NoteParametricShown(text, colour, t0, t1, n);
    RepaintFrame();
  }
  SetMouseVisible(true);
}

}  // namespace

void PlotFunction(const std::string& text, int colour) {
  if (text.find('y') != std::string::npos) {
    ImplicitCommand(text);
    return;
  }
  if (text.find(';') != std::string::npos) {
    ParametricCommand(text, colour);
    return;
  }
  PlotGraph(text, colour);
  NoteGraphShown(text, colour);
}
