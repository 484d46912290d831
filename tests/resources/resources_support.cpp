// Allocations that fail on demand, and the window runner in a child.
#include "tests/resources/resources_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/crt.h"

// Constant-initialised and disarmed, so allocations made before main pass through the replaced
// operators below unharmed.
FailingAllocations AllocationFailure;

namespace {

void* Allocate(size_t size) {
  // The clock is read only while armed and for a large enough request.
  if (AllocationFailure.armed && size >= AllocationFailure.minBytes && ClockMs() >= AllocationFailure.atMs) {
    AllocationFailure.failed++;
    throw std::bad_alloc();
  }
  // malloc(0) may return null, which new must not, so an empty request takes one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

ChildRun RunWindowedInChild(ProgramMain main, const std::vector<std::string>& environment,
                            const WindowOptions& options) {
  ChildRun run;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[1]);
    // Copied into a string first, since clearenv may invalidate what getenv returned.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    clearenv();
    setenv("PATH", path.c_str(), 1);
    for (const std::string& entry : environment) {
      // Splits at the first '=', so "DISPLAY=:9999" gives DISPLAY and ":9999".
      const size_t eq = entry.find('=');
      setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
    }
    const int code = RunWindowed(main, options);
    std::fflush(stdout);
    // _exit skips the exit handlers inherited from the test process, and stdio flushing too, hence
    // the fflush.
    _exit(code);
  }
  // While the parent held this end open, read would never report end of file.
  close(pipeFds[1]);
  char buffer[512];
  ssize_t n;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) run.errors.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  // Waiting only after draining the pipe keeps a child with much output from blocking forever.
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.code = WEXITSTATUS(status);
  return run;
}
