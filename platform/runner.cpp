// Running a program's main routine on a set of backend hooks.
#include "platform/runner.h"

#include <new>
#include <stdexcept>

namespace {

// Takes the hooks out again however the run ends, so that the core never
// calls into a backend that has finished.
struct HooksInstalled {
  explicit HooksInstalled(const BackendHooks& hooks) { SetBackend(hooks); }
  ~HooksInstalled() { SetBackend(BackendHooks{}); }
  HooksInstalled(const HooksInstalled&) = delete;
  HooksInstalled& operator=(const HooksInstalled&) = delete;
};

}  // namespace

ProgramEnd RunProgram(const BackendHooks& hooks, const ProgramMain& main) {
  SetBackend(BackendHooks{});
  ResetPlatform();
  HooksInstalled installed(hooks);
  try {
    if (main) main();
  } catch (const ProgramExit& exit) {
    return ProgramEnd{exit.Code, false};
  } catch (const std::bad_alloc&) {
    return ProgramEnd{1, true};
  } catch (const std::length_error&) {
    return ProgramEnd{1, true};
  }
  return ProgramEnd{};
}
