// The one runner every backend uses: a program's main routine run on a
// backend's hooks, from the platform's start state to its exit.
#pragma once

#include "platform/backend.h"
#include "platform/program.h"

// How a program's run ended.
struct ProgramEnd {
  int Code = 0;              // Halt's code; 0 when the routine returned; 1 when memory ran out
  bool OutOfMemory = false;  // std::bad_alloc or std::length_error ended the run
};

// Uninstalls any backend, resets the platform (ResetPlatform), installs
// hooks, runs main and uninstalls the hooks again, however main ends.
// Halt (ProgramExit) gives its code; memory that cannot be had, wherever
// the program asks for it, is the failure exit 1. Any other exception
// (a backend's own way of ending a run) leaves through the caller.
ProgramEnd RunProgram(const BackendHooks& hooks, const ProgramMain& main);
