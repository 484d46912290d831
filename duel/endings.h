// The two ways out of the game: Esc, and the end of a finished game.
#pragma once

#include <string>

// Removes the keyboard monitor, closes graphics and ends with code 0.
[[noreturn]] void LeaveGame();

// "Победил N игрок!" in code page 866.
std::string WinnerText(int winner);

// Names the winner, waits for a line, says goodbye and ends with code 1.
[[noreturn]] void EndGame(int winner);
