// The plotter's entry point and main loop.
#pragma once

extern unsigned char LastKey;  // the last byte the loop read; the loop ends on 27
extern int ChosenMenu;
extern int ChosenItem;

// Closes graphics mode and ends the program with exit code 1.
[[noreturn]] void ExitProgram();
// Resets every global of the program to its start state.
void ResetPlotter();
// The whole program: start-up, then the main loop until Esc.
void PlotterMain();
