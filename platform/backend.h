// The seam between the platform core (framebuffer, queues, mouse driver
// state) and a backend (the SDL window, the headless script player).
// Programs never include this; only the platform and its backends do.
//
// Execution model. A program is one synchronous routine: it draws into
// the pages, polls the keyboard and the mouse, waits for keys and delays,
// and never returns to an event loop of its own. A backend runs it with
// RunProgram (platform/runner.h) on a set of hooks; the core calls the
// hooks on the program's own thread, never two at once and never one
// from inside another.
//
// - Poll, WaitForInput and Delay are the only hooks that may take time or
//   give control to the host (a browser's event loop, say): Poll briefly,
//   on every input poll; WaitForInput until input may have arrived (it may
//   return without any: the core asks again); Delay for its milliseconds.
//   Only from inside these three does a backend feed input (ApplyInput,
//   platform/input.h); the pages may be read there to present them.
// - NowMs, OpenScreen, CloseScreen, Tone, Output and ClockSeed return at
//   once and feed nothing.
// - Feeding may end the program: a Close event runs the program's quit handler,
//   which may Halt, and Halt throws ProgramExit through the hook. A hook
//   may also throw an exception of its own to end a run (the headless
//   player does, when its script is used up); RunProgram lets it through
//   to the backend. Hooks therefore keep no state half-changed across a
//   Feed call (ApplyInput).
//
// A new backend provides: the hooks it needs (an empty one falls back to
// the core's default: nothing presented; no WaitForInput, so a ReadKey on
// an empty queue ends the program with 1; a real-time sleep for Delay;
// the process clock; a screen that always opens; silence; standard
// output; the wall clock as the seed); a run function that resets its own state, calls
// RunProgram and returns the exit code; presenting of the visible page
// (VisiblePagePixels, kPalette, and platform/view.h for the 4:3 shape,
// whole-number scaling, pointer mapping and cursor); input translated to
// key bytes (CP866, platform/cp866.h), held-key codes (platform/keyevents.h)
// and mouse pixels, all as InputEvents (platform/input.h): the backend
// draws nothing itself, the program's drawing reaches it as pixels only.
// platform/pacing.h paces idle polls on a real clock;
// platform/pictures.h names and saves pictures.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graph.h"  // kPalette, for presenting the pages

// A rectangle of screen pixels, corners included.
struct ScreenArea {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// What the Text hook is told: a text drawn with OutTextXY (its bytes, in
// code page 866, and the rectangle TextWidth and TextHeight give it), an
// area whose earlier texts may be gone (a PutImage), or a cleared page, on
// the page being drawn on.
struct ScreenText {
  enum Kind { Drawn, Covered, Cleared };
  Kind What = Drawn;
  int Page = 0;
  ScreenArea Area;
  std::string Bytes;  // Drawn only
};

// What the core asks of the backend. Every hook may be left empty.
// Blocking, or yielding to the host, only in Poll, WaitForInput, Delay.
struct BackendHooks {
  // Called on every input poll (KeyPressed, ReadKey, mouse services) and
  // before and after Delay. `idle` is true when nothing was drawn since
  // the previous poll. The backend pumps its events here (through
  // ApplyInput) and may present the visible page.
  void (*Poll)(bool idle) = nullptr;
  // Blocks until input may have arrived (a waiting ReadKey with an empty
  // queue). The headless backend jumps its clock to the next scripted step.
  void (*WaitForInput)() = nullptr;
  // Waits ms milliseconds while events keep being fed.
  void (*Delay)(unsigned ms) = nullptr;
  uint64_t (*NowMs)() = nullptr;
  // The graphics mode was entered (width x height, pages) or left.
  bool (*OpenScreen)(int width, int height, int pages) = nullptr;
  void (*CloseScreen)() = nullptr;
  // The speaker tone changed (0 = silent).
  void (*Tone)(unsigned hz) = nullptr;
  void (*Output)(const std::string& text) = nullptr;
  // What Randomize seeds the generator with.
  uint32_t (*ClockSeed)() = nullptr;
  // The program began (on, with the field's screen rectangle) or ended
  // (off) reading typed text into a field: a backend may bring up an
  // on-screen keyboard. The bytes still come through FeedKeyByte.
  void (*TextInput)(bool on, const ScreenArea& field) = nullptr;
  // Text the program drew, or an area that drawing may have covered
  // wholesale (ScreenText): for a backend that says the screen's words.
  void (*Text)(const ScreenText& text) = nullptr;
};

void SetBackend(const BackendHooks& hooks);
// Back to the start state: graphics closed, pages cleared, key queue and
// key handler cleared, mouse at (0, 0) with the cursor hidden and no
// presses, generator reseeded with its fixed seed, no quit handler.
void ResetPlatform();

// Thrown by Halt; caught by the runner (RunProgram). Not derived from std::exception so
// that program code cannot swallow it by accident.
struct ProgramExit {
  int Code;
};

// Backends feed input as InputEvents through ApplyInput (platform/input.h).
// True while the program reads held keys (a key handler is installed):
// a backend then translates its keys into KeyDown/KeyUp, else into bytes.
bool KeyHandlerInstalled();

// What backends read from the core.
int ScreenWidth();   // 0 while graphics mode is off
int ScreenHeight();
int ScreenPages();
// The pages' size: the mode in force, or the last one after graphics mode
// was left (the pages keep their pixels until the next reset); 0 before
// any mode.
int PageWidth();
int PageHeight();
// The visible page as palette numbers, width x height, row by row.
const uint8_t* VisiblePagePixels();
const uint8_t* PagePixels(int page);
int MouseCursorX();
int MouseCursorY();
bool CursorShown();
// The mouse driver's visibility counter (starts at -1; shown at 0).
int MouseShowCounter();
// True between the program's StartTextInput and StopTextInput.
bool TextInputActive();
// True while the core polls around a Delay rather than for input; a
// backend that counts input polls (the headless clock) ignores these.
bool PollingAroundDelay();
// Counts every drawing operation; a backend compares it between polls.
uint64_t DrawCounter();
// Called from the Poll hook: the next count polls that come while the
// program draws (something drawn since the poll before) need not reach
// the hook. A poll with nothing drawn since the one before, one around a
// Delay, and the first poll after the count all reach it again. For a
// backend whose busy polls do nothing between two readings of its clock
// (the web page's, where a call into the hook is dear and a long picture
// polls for every pixel), or until the next input is due (the headless
// player's).
void SkipBusyPolls(int count);
// How many polls SkipBusyPolls let pass since the last call (or the reset),
// for a backend that keeps a count of polls of its own (the headless
// clock, which moves on every poll); the count starts again from 0.
int TakeSkippedPolls();
