// A program's main routine, and how a backend that shows it on a screen
// (the window, the web page) runs it.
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
