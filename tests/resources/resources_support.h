// Shared by the resource failure tests: allocations that fail on demand,
// and runs of the window runner in a child process with an environment of
// the test's choosing, its standard error captured.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/sdlrun.h"

// While armed, every allocation of at least minBytes made once the
// virtual clock has reached atMs fails with std::bad_alloc.
struct FailingAllocations {
  bool armed = false;
  uint64_t atMs = 0;
  size_t minBytes = 1;
  uint64_t failed = 0;  // how many failed
};
extern FailingAllocations AllocationFailure;

struct ChildRun {
  int code = -1;       // exit code, -1 when the child did not exit normally
  std::string errors;  // what it wrote to standard error
};

// Runs RunWindowed(main, options) in a child process whose environment
// holds only PATH and the given NAME=VALUE entries.
ChildRun RunWindowedInChild(ProgramMain main, const std::vector<std::string>& environment,
                            const WindowOptions& options = {});
