// The headless backend: runs a program against a script of input on a
// virtual clock, records tones, and lets a test read every pixel.
//
// Time: Delay advances the virtual clock at once. Every input poll that
// finds nothing new (KeyPressed, mouse services) advances it by
// HeadlessOptions::PollTickMs, so a busy loop that polls sees time pass.
// A waiting ReadKey jumps to the next scripted input.
//
// Script steps are delivered in order; a step is delivered once the
// virtual clock reaches its time, which is the sum of the Wait steps
// before it. Steps with no Wait between them arrive at the same instant
// (typeahead; a mouse move followed by a press presses at the new place).
//
// Polls around a Delay do not tick; a poll tick of 0 counts as 1 ms, so a
// loop that only polls always reaches an end.
//
// Typed bytes that arrive while a key handler is installed are dropped, as
// are KeyDown/KeyUp events while none is (the two never mix, as on the
// real keyboard).
//
// A run ends with the program's exit code, or with ScriptUsedUp when the
// program waits for input after the script is used up (a blocking read,
// or polling for longer than IdleLimitMs after the last step), or with
// TimeLimit when the virtual clock passes TimeLimitMs. The idle time counts
// from the end of the script (its last Wait included) or from the last
// delivered step, or from the last poll that followed drawing (a long plot
// that polls the keyboard once per pixel is busy, not waiting), whichever
// is later; delays count as idle, so a frame loop paced by Delay that
// nothing will ever stop also ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/program.h"

struct ScriptStep {
  enum Type {
    Bytes, KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Wait, Close,
    Wheel, TouchDown, TouchMove, TouchUp, PadPlug, PadUnplug, PadButton, PadAxis
  };
  Type Kind;
  std::string Text;  // Bytes: the bytes typed
  int A = 0;         // key code, button, x, milliseconds, hundredths of a wheel notch, finger or pad
  int B = 0;         // y; a touch's x; a pad's button or axis
  int C = 0;         // a touch's y; a pad button's 1 down / 0 up, an axis's value
};

struct Script {
  std::vector<ScriptStep> steps;

  Script& Type(const std::string& bytes);  // typed bytes into the stream
  Script& Byte(unsigned char b);
  Script& Enter() { return Byte(13); }
  Script& Esc() { return Byte(27); }
  Script& Extended(unsigned char scan);  // 0 then the scan code
  Script& KeyDown(int code);             // held-key events (keyevents.h codes)
  Script& KeyUp(int code);
  Script& Hold(int code, unsigned ms);  // KeyDown, Wait(ms), KeyUp
  Script& MouseMove(int x, int y);
  Script& MouseDown(int button = 0);
  Script& MouseUp(int button = 0);
  // Move, press, release, then a 1 ms pause so the next step is separate.
  Script& Click(int x, int y, int button = 0);
  Script& Wait(unsigned ms);
  Script& CloseWindow();  // the user closes the window
  // The wheel: notches (> 0 up, away from the user), or hundredths of a
  // notch as smooth scrolling gives them.
  Script& Wheel(int notches);
  Script& Scroll(int hundredths);
  // A left drag: move to (x0, y0), press, then one move a millisecond to
  // each of `moves` points evenly on the way to (x1, y1), release, 1 ms.
  Script& Drag(int x0, int y0, int x1, int y1, int moves = 1);
  // Fingers on a touch screen, in framebuffer pixels.
  Script& TouchDown(int finger, int x, int y);
  Script& TouchMove(int finger, int x, int y);
  Script& TouchUp(int finger, int x, int y);
  Script& Tap(int x, int y);  // a finger down, up kTapMs later (as a quick tap), then 1 ms
  // Gamepads (platform/input.h's PadButtons and PadAxes).
  Script& PadPlug(int pad);
  Script& PadUnplug(int pad);
  Script& PadButton(int pad, int button, bool down);
  Script& PadAxis(int pad, int axis, int value);
  Script& PadHold(int pad, int button, unsigned ms);  // down, Wait(ms), up
};

// How long a scripted tap touches the screen.
constexpr unsigned kTapMs = 80;

struct HeadlessOptions {
  uint64_t TimeLimitMs = 4ull * 3600 * 1000;
  unsigned PollTickMs = 1;
  unsigned IdleLimitMs = 5000;
  uint32_t Seed = 12345;  // what Randomize seeds the generator with
  // False: no screen can be opened, as on a machine without a display;
  // InitGraph then fails and GraphResult reports it.
  bool ScreenOpens = true;
};

enum class RunEnd { Exit, ScriptUsedUp, TimeLimit };

struct Tone {
  unsigned Hz;
  uint64_t StartMs;
  uint64_t DurationMs;
};

// What the program told the backend about typed text: a field opened (On,
// with its rectangle) or closed, at that virtual time.
struct HeadlessTextInput {
  bool On = false;
  ScreenArea Field;
  uint64_t ClockMs = 0;
};

struct RunResult {
  RunEnd End = RunEnd::Exit;
  int Code = 0;
  uint64_t ClockMs = 0;  // virtual time at the end
  std::string Output;    // what the program wrote with WriteOutput
  bool OutOfMemory = false;  // the run ended because memory could not be had
};

// Resets the platform (graphics closed, queues empty, clock 0, mouse at
// (0, 0) with the cursor hidden, generator reseeded, no key handler), then
// runs the body: a program's main routine, or any test code that draws
// and reads input (Halt inside it ends the run with that code; memory that
// cannot be had, std::bad_alloc or std::length_error, ends it with code 1).
RunResult RunHeadless(const Script& script, const std::function<void()>& body,
                      const HeadlessOptions& options = {});

// Read-outs after (or during) a run. Pages keep their pixels after the
// program closes graphics mode, until the next run.
int HeadlessPixel(int page, int x, int y);  // 0 outside
int HeadlessVisualPixel(int x, int y);      // the page being shown
int HeadlessWidth();
int HeadlessHeight();
const std::vector<Tone>& HeadlessTones();
int HeadlessMouseShowCount();  // the driver's visibility counter
// The text fields opened and closed, and the texts drawn and areas covered
// (the Text hook's calls), in order, since the run began; a long run keeps
// the latest few tens of thousands of texts.
const std::vector<HeadlessTextInput>& HeadlessTextInputs();
const std::vector<ScreenText>& HeadlessTexts();
// Writes the visible page (or a given page) as a PNG; true on success.
bool HeadlessSavePng(const std::string& path, int page = -1);
// The PNG file of a rectangle of the visible page (inclusive corners, on
// the page), each pixel a scale x scale block (scale 1..8); empty when
// there is no such rectangle.
std::vector<unsigned char> HeadlessPng(int left, int top, int right, int bottom, int scale);
