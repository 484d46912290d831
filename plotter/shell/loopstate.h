// The main loop's state, and the program's one way out.
#pragma once

struct LoopRecord {
  unsigned char LastKey = 0;  // the last byte the loop read; the loop ends on 27 (Esc)
  int ChosenMenu = 0;         // the menu bar's last choice, 0 = none
  int ChosenItem = 0;
  // The main loop has begun: the start-up is over and what the records
  // hold from here on is the user's session (a host keeps it only then).
  bool LoopEntered = false;
};
extern LoopRecord Loop;
inline unsigned char& LastKey = Loop.LastKey;
inline int& ChosenMenu = Loop.ChosenMenu;
inline int& ChosenItem = Loop.ChosenItem;

constexpr unsigned char EscKey = 27;

// Closes graphics mode and ends the program with exit code 1.
[[noreturn]] void ExitProgram();
