// The two ways out of the game: Esc, and the end of a finished game.
#include "duel/endings.h"

#include <cstdint>

#include "duel/keymonitor.h"
#include "duel/kit.h"
#include "platform/crt.h"
#include "platform/graph.h"

namespace {

// "Победил " and " игрок!" in code page 866.
const std::string WinnerHead = "\x8F\xAE\xA1\xA5\xA4\xA8\xAB ";
const std::string WinnerTail = " \xA8\xA3\xE0\xAE\xAA!";

// Kept: the farewell reads " Bue.".
const std::string Farewell = " Bue.";

}  // namespace

void LeaveGame() {
  // Done does nothing when the monitor is not installed, so every way out
  // may call it.
  Keyboard.Done();
  CloseGraph();
  Halt(0);
}

std::string WinnerText(int winner) {
  return WinnerHead + IntToText(static_cast<int16_t>(winner)) + WinnerTail;
}

void EndGame(int winner) {
  Keyboard.Done();
  SetVisualPage(0);
  SetActivePage(0);
  SetTextStyle(DefaultFont, HorizDir, 1);
  AutoSize = true;
  GameMessage(WinnerText(winner));
  // The key that closed the box is still waiting and starts this line.
  ReadLine();
  CloseGraph();
  WriteOutput(Farewell);
  Halt(1);
}
