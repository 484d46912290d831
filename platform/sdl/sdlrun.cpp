// The window backend's hooks and RunWindowed.
//
// Input is pumped on the program's own polls and waits; the picture is
// presented from there too, at most once a display refresh. The polls of an
// idle program rest, waiting for input (platform/pacing.h).

#include <SDL.h>
#include <dlfcn.h>
#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/backend.h"
#include "platform/endsignals.h"
#include "platform/input.h"
#include "platform/pacing.h"
#include "platform/pictures.h"
#include "platform/picturesign.h"
#include "platform/resttask.h"
#include "platform/runner.h"
#include "platform/sdl/sdlaudio.h"
#include "platform/sdl/sdlinput.h"
#include "platform/sdl/sdlpads.h"
#include "platform/sdl/sdlrun.h"
#include "platform/sdl/sdlwindow.h"

namespace {

constexpr uint64_t kPumpPeriodUs = 1000;     // events are fetched at most once a millisecond
constexpr uint64_t kStdinPeriodUs = 10000;   // the terminal is looked at every 10 ms
constexpr int kWaitSliceMs = 50;             // longest single wait for events

// The run's own state; every run starts from these values.
struct RunState {
  uint64_t LastPumpUs = 0;
  uint64_t LastStdinUs = 0;
  IdlePacing Pacing;
  uint64_t InputsFed = 0;  // counts what was fed to the core, to tell whether a rest saw input
  // Without a window the keyboard is the terminal's; once its input has
  // ended nothing more can come from there.
  bool StdinEnded = false;
  bool NoWindowReported = false;
  WindowOptions Options;
};

RunState Run;

// The name screenshots are saved under.
std::string ProgramName() {
  if (!Run.Options.Name.empty()) return Run.Options.Name;
  const char* name = program_invocation_short_name;
  return name != nullptr && *name != 0 ? name : "screen";
}

void Apply(const InputAction& a) {
  switch (a.Kind) {
    case InputAction::Feed: ApplyInput(a.Event); break;
    case InputAction::Repaint: RequestRepaint(); break;
    case InputAction::FullScreen: ToggleFullScreen(); break;
    case InputAction::Screenshot: ShowTitleSign(SavePictureForSign(ProgramName()), SteadyMicros()); break;
  }
}

void Fed() {
  NoteInput(Run.Pacing, SteadyMicros());
  ++Run.InputsFed;
}

void Handle(const SDL_Event& event, const ViewGeometry& view) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // Opened here, so that its events come; the core learns of it by the
    // instance id those events carry.
    const int id = OpenPad(event.cdevice.which);
    if (id >= 0) {
      Fed();
      ApplyInput(InputEvent{InputEvent::PadAdded, id});
    }
    return;
  }
  if (event.type == SDL_CONTROLLERDEVICEREMOVED) ClosePad(event.cdevice.which);
  InputAction actions[kMaxActionsPerEvent];
  const int n = TranslateEvent(event, KeyHandlerInstalled(), view, actions);
  for (int i = 0; i < n; ++i) {
    if (actions[i].Kind != InputAction::Repaint) Fed();
    Apply(actions[i]);
  }
}

// SIGTERM, SIGHUP or SIGINT caught since the last look: the window's close button.
void FeedEndSignal() {
  if (TakeEndSignal()) ApplyInput(InputEvent{InputEvent::Close});
}

void PumpEvents() {
  const ViewGeometry view = WindowGeometry();
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) Handle(event, view);
  Run.LastPumpUs = SteadyMicros();
}

// Without a window the keyboard is the terminal's: a line typed there
// arrives byte by byte, its line end as Enter. Once the input has ended
// nothing more can come: a program that then waits for a key is ended as
// if its window were closed, while one that merely polls goes on.
void FeedStdin(bool wait) {
  if (Run.StdinEnded) {
    if (wait) ApplyInput(InputEvent{InputEvent::Close});
    return;
  }
  struct pollfd p{STDIN_FILENO, POLLIN, 0};
  if (!wait && poll(&p, 1, 0) <= 0) return;
  unsigned char buffer[256];
  const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
  if (n < 0 && errno == EINTR) return;
  if (n <= 0) {
    Run.StdinEnded = true;
    if (wait) ApplyInput(InputEvent{InputEvent::Close});
    return;
  }
  Fed();
  for (ssize_t i = 0; i < n; ++i) {
    if (buffer[i] == '\r') continue;
    ApplyInput(InputEvent{InputEvent::KeyByte, buffer[i] == '\n' ? 13 : buffer[i]});
  }
}

void SleepMicros(uint64_t us) { std::this_thread::sleep_for(std::chrono::microseconds(us)); }

// Waits for events until deadlineUs (or for one batch of events when
// untilDeadline is false), presenting on the way.
void WaitEvents(uint64_t deadlineUs, bool untilDeadline) {
  for (;;) {
    FeedEndSignal();
    uint64_t now = SteadyMicros();
    PresentIfDue(now);
    if (now >= deadlineUs) return;
    uint64_t wait = deadlineUs - now;
    const int64_t present = MicrosUntilPresent(now);
    if (present >= 0 && static_cast<uint64_t>(present) < wait) wait = static_cast<uint64_t>(present);
    const int waitMs = static_cast<int>(std::min<uint64_t>((wait + 999) / 1000, kWaitSliceMs));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, waitMs) == 1) {
      const ViewGeometry view = WindowGeometry();
      Handle(event, view);
      PumpEvents();
      if (!untilDeadline) {
        PresentIfDue(SteadyMicros());
        return;
      }
    }
  }
}

// Without a window: waits up to ms for the terminal to have input, and
// feeds what it has.
void WaitStdin(unsigned ms) {
  if (Run.StdinEnded) {
    SleepMicros(uint64_t(ms) * 1000);
    return;
  }
  struct pollfd p {
    STDIN_FILENO, POLLIN, 0
  };
  if (poll(&p, 1, static_cast<int>(ms)) > 0) FeedStdin(false);
  Run.LastStdinUs = SteadyMicros();
}

// The rest of an idle poll: a wait for input that ends when input comes.
// A Delay keeps its own time, so the polls around it never rest.
void RestWhenIdle(bool idle) {
  const uint64_t now = SteadyMicros();
  if (PollingAroundDelay()) {
    if (!idle) NoteDrawing(Run.Pacing, now);
    return;
  }
  const unsigned ms = RestDue(Run.Pacing, idle, now);
  if (ms == 0) return;
  const uint64_t fed = Run.InputsFed;
  if (WindowOpen()) {
    WaitEvents(now + uint64_t(ms) * 1000, false);
  } else {
    WaitStdin(ms);
  }
  NoteRested(Run.Pacing, SteadyMicros(), Run.InputsFed != fed);
}

void HookPoll(bool idle) {
  FeedEndSignal();
  const uint64_t now = SteadyMicros();
  if (WindowOpen()) {
    if (now - Run.LastPumpUs >= kPumpPeriodUs) PumpEvents();
    PresentIfDue(now);
  } else if (now - Run.LastStdinUs >= kStdinPeriodUs) {
    Run.LastStdinUs = now;
    FeedStdin(false);
  }
  RestSpeakerWhenSilent();
  RestWhenIdle(idle);
}

void HookWaitForInput() {
  FeedEndSignal();
  if (WindowOpen()) {
    WaitEvents(SteadyMicros() + kWaitSliceMs * 1000, false);
  } else {
    FeedStdin(true);
  }
}

void HookDelay(unsigned ms) {
  const uint64_t deadline = SteadyMicros() + static_cast<uint64_t>(ms) * 1000;
  if (WindowOpen()) {
    WaitEvents(deadline, true);
  } else {
    const uint64_t now = SteadyMicros();
    if (deadline > now) SleepMicros(deadline - now);
  }
}

uint64_t HookNowMs() { return SDL_GetTicks64(); }

// A display that goes away ends the program with the failure exit, quietly:
// the X library would print its own message and exit. SDL loads the
// library itself, so its handler is set through the copy already loaded.
// The host's rest task runs first (it keeps the session; it draws nothing).
int DisplayLost(void*) {
  RunRestTaskNow();
  std::fflush(stdout);
  _exit(1);
}

void QuietDisplayLoss() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (x11 == nullptr) return;
  using IoHandler = int (*)(void*);
  auto setHandler = reinterpret_cast<IoHandler (*)(IoHandler)>(dlsym(x11, "XSetIOErrorHandler"));
  if (setHandler != nullptr) setHandler(DisplayLost);
  dlclose(x11);
}

// Once a run, the reason why its window could not be opened, as one line
// on standard error: the program itself ends with its graphics error.
void ReportNoWindow() {
  if (Run.NoWindowReported) return;
  Run.NoWindowReported = true;
  std::fprintf(stderr, "%s: cannot open a window: %s\n", ProgramName().c_str(),
               WindowFailure().c_str());
}

bool HookOpenScreen(int width, int height, int /*pages*/) {
  if (!OpenWindowScreen(width, height)) {
    ReportNoWindow();
    return false;
  }
  QuietDisplayLoss();
  return true;
}

// Without a sound card the ALSA library prints its errors when SDL tries
// it. Its error printer is replaced by a silent one in the copy of the
// library SDL will use (the same one, loaded once per process); a machine
// without the library has nothing to silence.
extern "C" void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietSoundLibrary() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (alsa == nullptr) return;
  using ErrorPrinter = void (*)(const char*, int, const char*, int, const char*, ...);
  auto setPrinter = reinterpret_cast<int (*)(ErrorPrinter)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setPrinter != nullptr) setPrinter(SilentAlsaError);
  // The library stays loaded, so the silent printer stays in force.
}

// SDL tries its video drivers in turn until one starts. Where no Wayland
// session can exist (no runtime folder, no socket path), the Wayland
// client library prints an error of its own when SDL tries it, so Wayland
// is left out then. A driver the user names is used as named.
void ChooseVideoDrivers() {
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr) return;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if ((wayland != nullptr && wayland[0] == '/') || (runtime != nullptr && runtime[0] != 0)) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "wayland" || name == "offscreen" || name == "dummy") continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

uint32_t HookClockSeed() {
  if (Run.Options.Seed) return *Run.Options.Seed;
  const uint64_t wall = static_cast<uint64_t>(
      std::chrono::system_clock::now().time_since_epoch().count());
  const uint64_t mixed = wall ^ (SteadyMicros() << 17) ^ SDL_GetPerformanceCounter();
  return static_cast<uint32_t>(mixed ^ (mixed >> 32));
}

// A field for typed text opened or closed: SDL's text input, which brings
// up the on-screen keyboard where the system has one and puts an input
// method's window beside the field. Without an on-screen keyboard text
// input stays on after the field closes (the window starts it), since
// the programs' other loops read typed characters too (the plotter's +,
// - and C).
void HookTextInput(bool on, const ScreenArea& field) {
  if (!on) {
    if (SDL_HasScreenKeyboardSupport()) SDL_StopTextInput();
    return;
  }
  const ViewGeometry g = WindowGeometry();
  if (g.FrameW > 0 && g.FrameH > 0 && g.OutputW > 0 && g.OutputH > 0) {
    // Framebuffer pixels to drawable pixels to window units.
    auto toX = [&](int64_t x) {
      const int64_t d = g.Picture.X + x * g.Picture.W / g.FrameW;
      return static_cast<int>(std::clamp<int64_t>(d * g.WindowW / g.OutputW, 0, g.WindowW));
    };
    auto toY = [&](int64_t y) {
      const int64_t d = g.Picture.Y + y * g.Picture.H / g.FrameH;
      return static_cast<int>(std::clamp<int64_t>(d * g.WindowH / g.OutputH, 0, g.WindowH));
    };
    SDL_Rect rect{toX(field.X1), toY(field.Y1), 0, 0};
    rect.w = toX(int64_t(field.X2) + 1) - rect.x;
    rect.h = toY(int64_t(field.Y2) + 1) - rect.y;
    SDL_SetTextInputRect(&rect);
  }
  SDL_StartTextInput();
}

// Ends the run: sound, window and SDL go.
struct RunTeardown {
  ~RunTeardown() {
    CloseSpeaker();
    CloseAllPads();
    DestroyWindow();
    SDL_Quit();
    RestoreEndSignals();
  }
};

}  // namespace

int RunWindowed(ProgramMain main, const WindowOptions& options) {
  // SDL's own handlers would miss SIGHUP; ours take SIGTERM, SIGHUP and
  // SIGINT (Ctrl+C) as the window's close button.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  CatchEndSignals();
  ChooseVideoDrivers();
  QuietSoundLibrary();
  SDL_Init(0);
  // Controllers plugged in now are announced as the first events come.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  Run = RunState{};
  Run.Options = options;
  ChooseWindow(WindowChoices{options.Scale, options.FullScreen});
  BackendHooks hooks;
  hooks.Poll = HookPoll;
  hooks.WaitForInput = HookWaitForInput;
  hooks.Delay = HookDelay;
  hooks.NowMs = HookNowMs;
  hooks.OpenScreen = HookOpenScreen;
  hooks.CloseScreen = CloseWindowScreen;
  hooks.Tone = SetSpeakerTone;
  // No Output hook: the core writes the program's text to standard output.
  hooks.ClockSeed = HookClockSeed;
  hooks.TextInput = HookTextInput;
  RunTeardown teardown;
  return RunProgram(hooks, main).Code;
}
