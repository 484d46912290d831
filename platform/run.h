// Running a program's main routine on a backend.
#pragma once

using ProgramMain = void (*)();

// Opens the SDL window backend, runs the program's main routine and
// returns its exit code (from Halt; 0 when the routine returns; 1 when
// memory runs out or the display goes away).
// The window opens when the program enters graphics mode.
int RunWindowed(ProgramMain main);
