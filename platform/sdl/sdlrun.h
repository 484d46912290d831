// The window backend's entry: a program run in an SDL window.
#pragma once

#include "platform/program.h"

// Opens the SDL window backend, runs the program's main routine and
// returns its exit code (from Halt; 0 when the routine returns; 1 when
// memory runs out or the display goes away).
// The window opens when the program enters graphics mode. The window
// itself answers F11 (full screen on and off) and Print Screen or
// Shift+F12 (the picture saved as a PNG in the pictures folder); the
// program never sees these keys.
int RunWindowed(ProgramMain main, const WindowOptions& options = {});
