// The curves the picture shows.
#include "plotter/shell/board.h"


// Stores each reported curve with a snapshot of the parameter values, since these may change
// before RedrawBoard replays the list.
BoardRecord Board;

void ResetBoard() { Board = BoardRecord{}; }

void ForgetShownCurves() { Board.Curves.clear(); }

namespace {

void Note(ShownCurve curve) {
  for (int i = 1; i <= ParamCount; i++) curve.Parameters[i] = ParamValues[i];
  // Dropping first keeps the size within the limit: with 64 curves held, the oldest goes and the
  // new one becomes the 64th.
  if (Board.Curves.size() >= MaxShownCurves) Board.Curves.erase(Board.Curves.begin());
  Board.Curves.push_back(std::move(curve));
}

}  // namespace

void NoteGraphShown(const std::string& text, int colour) { Note(ShownCurve{.Text = text, .Colour = colour}); }

void NoteParametricShown(const std::string& text, int colour, real t0, real t1, int steps) {
  Note(ShownCurve{.Text = text, .Colour = colour, .Parametric = true, .T0 = t0, .T1 = t1, .Steps = steps});
}
