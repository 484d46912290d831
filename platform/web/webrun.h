// The web backend: a program on the page's canvas (WebAssembly, emscripten
// with Asyncify). The program's blocking loops run as they are: every
// poll, wait and delay gives the browser its thread back for a moment
// (platform/web/webglue.js).
#pragma once

#include "platform/program.h"

// Runs the program's main routine on the page and returns its exit code
// (from Halt; 0 when the routine returns; 1 when memory runs out).
// options: Seed (else a random one), Name (the first part of saved
// pictures' names), Scale (a fixed multiple for the canvas, 0: the
// largest that fits), FullScreen (full screen at the first click or key).
int RunInPage(const ProgramMain& main, const WindowOptions& options);

// Tells the page that the program has ended with code: the page shows
// that it has, with the program's standard output.
void ShowEndInPage(int code);
