// Running a program's main routine on a backend.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// A program's main routine, with its start-up bound in (a parsed command
// line, say): [&] { PlotterMainWith(command.Start); }.
using ProgramMain = std::function<void()>;

// How the window backend runs a program.
struct WindowOptions {
  // The window's size as a multiple of the mode's shown size; 0: twice
  // when that fits the screen, else once.
  int Scale = 0;
  bool FullScreen = false;
  // What Randomize seeds the generator with; the clock when not given.
  std::optional<uint32_t> Seed;
  // The first part of the names of saved pictures; the program's file
  // name when empty.
  std::string Name;
};

// Opens the SDL window backend, runs the program's main routine and
// returns its exit code (from Halt; 0 when the routine returns; 1 when
// memory runs out or the display goes away).
// The window opens when the program enters graphics mode. The window
// itself answers F11 (full screen on and off) and Print Screen or
// Shift+F12 (the picture saved as a PNG in the pictures folder); the
// program never sees these keys.
int RunWindowed(ProgramMain main, const WindowOptions& options = {});
