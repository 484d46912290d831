// Running a program's main routine on a backend.
#pragma once

using ProgramMain = void (*)();

// Opens the SDL window backend, runs the program's main routine and
// returns its exit code (from Halt; 0 when the routine returns).
// The window opens when the program enters graphics mode.
int RunWindowed(ProgramMain main);
