// The headless backend: plays a script of input on a virtual clock.
#include <algorithm>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "platform/runner.h"

namespace {

// Ends a run that can make no further progress. Not derived from
// std::exception, so program code cannot swallow it by accident.
struct HeadlessEnd {
  RunEnd End;
};

struct ScriptPlayer {
  const std::vector<ScriptStep>* Steps = nullptr;
  std::vector<uint64_t> Due;  // virtual time of each step
  uint64_t ScriptEnd = 0;     // the sum of all waits
  size_t Next = 0;
  uint64_t Clock = 0;
  uint64_t LastDelivery = 0;
  uint64_t LastBusy = 0;      // the last poll that followed drawing
  uint64_t DrawCount = 0;     // DrawCounter at the previous poll
  HeadlessOptions Options;
  std::vector<Tone> Tones;
  bool ToneOpen = false;
  std::string Output;
  std::vector<HeadlessTextInput> TextInputs;
  std::vector<ScreenText> Texts;
};

constexpr size_t kMostTextsKept = 65536;

ScriptPlayer Player;

// A step as the one input record (platform/input.h).
void Apply(const ScriptStep& step) {
  const auto feed = [](InputEvent::Kind what, int a = 0, int b = 0, int c = 0) {
    ApplyInput(InputEvent{what, a, b, c});
  };
  switch (step.Kind) {
    case ScriptStep::Bytes:
      for (char c : step.Text) feed(InputEvent::KeyByte, static_cast<unsigned char>(c));
      break;
    case ScriptStep::KeyDown: feed(InputEvent::KeyDown, step.A); break;
    case ScriptStep::KeyUp: feed(InputEvent::KeyUp, step.A); break;
    case ScriptStep::MouseMove: feed(InputEvent::MouseMove, step.A, step.B); break;
    case ScriptStep::MouseDown: feed(InputEvent::MouseButton, step.A, 1); break;
    case ScriptStep::MouseUp: feed(InputEvent::MouseButton, step.A, 0); break;
    case ScriptStep::Close: feed(InputEvent::Close); break;
    case ScriptStep::Wheel: feed(InputEvent::Wheel, step.A); break;
    case ScriptStep::TouchDown: feed(InputEvent::TouchDown, step.A, step.B, step.C); break;
    case ScriptStep::TouchMove: feed(InputEvent::TouchMove, step.A, step.B, step.C); break;
    case ScriptStep::TouchUp: feed(InputEvent::TouchUp, step.A, step.B, step.C); break;
    case ScriptStep::PadPlug: feed(InputEvent::PadAdded, step.A); break;
    case ScriptStep::PadUnplug: feed(InputEvent::PadRemoved, step.A); break;
    case ScriptStep::PadButton: feed(InputEvent::PadButton, step.A, step.B, step.C); break;
    case ScriptStep::PadAxis: feed(InputEvent::PadAxis, step.A, step.B, step.C); break;
    case ScriptStep::Wait: break;
  }
}

// Delivers every step that is due; true when one of them was input.
bool Deliver() {
  bool fresh = false;
  while (Player.Next < Player.Due.size() && Player.Due[Player.Next] <= Player.Clock) {
    const ScriptStep& step = (*Player.Steps)[Player.Next];
    ++Player.Next;
    if (step.Kind == ScriptStep::Wait) continue;
    fresh = true;
    Player.LastDelivery = Player.Clock;
    Apply(step);
  }
  return fresh;
}

bool UsedUp() { return Player.Next >= Player.Due.size() && Player.Clock >= Player.ScriptEnd; }

[[noreturn]] void End(RunEnd end) { throw HeadlessEnd{end}; }

void CheckLimits() {
  if (Player.Clock > Player.Options.TimeLimitMs) {
    Player.Clock = Player.Options.TimeLimitMs;
    End(RunEnd::TimeLimit);
  }
  uint64_t quietSince = std::max({Player.ScriptEnd, Player.LastDelivery, Player.LastBusy});
  if (UsedUp() && Player.Clock > quietSince + Player.Options.IdleLimitMs) End(RunEnd::ScriptUsedUp);
}

// Moves the clock to t, delivering the steps due on the way at their times.
void AdvanceTo(uint64_t t) {
  bool over = t > Player.Options.TimeLimitMs;
  if (over) t = Player.Options.TimeLimitMs;
  while (Player.Next < Player.Due.size() && Player.Due[Player.Next] <= t) {
    Player.Clock = std::max(Player.Clock, Player.Due[Player.Next]);
    Deliver();
  }
  Player.Clock = std::max(Player.Clock, t);
  if (over) End(RunEnd::TimeLimit);
}

uint64_t PollTick() { return std::max(1u, Player.Options.PollTickMs); }

// The busy polls the core let pass (SkipBusyPolls) each did what a busy
// poll does when no step is due: it noted the program busy and moved the
// clock on by a tick. Every hook and the end of the run catch up on them
// first.
bool CatchUp() {
  const int skipped = TakeSkippedPolls();
  if (skipped <= 0) return false;
  Player.LastBusy = Player.Clock + (uint64_t(skipped) - 1) * PollTick();
  Player.Clock += uint64_t(skipped) * PollTick();
  return true;
}

// After a busy poll: how many more busy polls would deliver nothing, reach
// no limit and only move the clock on (the core then lets them pass).
void SkipQuietPolls() {
  if (Player.Options.IdleLimitMs < PollTick()) return;  // a busy poll could end the run
  uint64_t until = Player.Options.TimeLimitMs;  // the clock may reach this
  if (Player.Next < Player.Due.size()) {
    if (Player.Due[Player.Next] <= Player.Clock) return;
    until = std::min(until, Player.Due[Player.Next] - 1);
  }
  if (until <= Player.Clock) return;
  const uint64_t polls = (until - Player.Clock) / PollTick();
  SkipBusyPolls(static_cast<int>(std::min<uint64_t>(polls, 1u << 20)));
}

void HeadlessPoll(bool idle) {
  // After skipped polls, the poll before this one was a skipped one: the
  // core's idle flag compares with it.
  const bool caughtUp = CatchUp();
  bool fresh = Deliver();
  // A loop that draws between its keyboard polls (a long plot) is busy,
  // not waiting for input; only the polls of an idle program count
  // towards the idle limit. Delays still count, so a frame loop that
  // nobody drives ends too.
  const bool busy = !PollingAroundDelay() && (caughtUp ? !idle : DrawCounter() != Player.DrawCount);
  if (busy) Player.LastBusy = Player.Clock;
  Player.DrawCount = DrawCounter();
  if (!fresh && !PollingAroundDelay()) {
    // At least 1 ms, so that a loop that only polls always gets to an end.
    AdvanceTo(Player.Clock + PollTick());
  }
  CheckLimits();
  if (busy && !fresh) SkipQuietPolls();
}

void HeadlessWait() {
  CatchUp();
  if (Player.Next < Player.Due.size()) {
    AdvanceTo(Player.Due[Player.Next]);
    Deliver();
    return;
  }
  // Nothing will ever arrive.
  if (Player.Clock < Player.ScriptEnd) AdvanceTo(Player.ScriptEnd);
  End(RunEnd::ScriptUsedUp);
}

void HeadlessDelay(unsigned ms) {
  CatchUp();
  AdvanceTo(Player.Clock + ms);
}

uint64_t HeadlessNow() {
  CatchUp();
  return Player.Clock;
}

bool HeadlessOpen(int, int, int) { return Player.Options.ScreenOpens; }

void CloseTone() {
  if (!Player.ToneOpen) return;
  Tone& t = Player.Tones.back();
  t.DurationMs = Player.Clock - t.StartMs;
  Player.ToneOpen = false;
}

void HeadlessTone(unsigned hz) {
  CatchUp();
  CloseTone();
  if (hz == 0) return;
  Player.Tones.push_back(Tone{hz, Player.Clock, 0});
  Player.ToneOpen = true;
}

void HeadlessOutput(const std::string& text) { Player.Output += text; }

uint32_t HeadlessSeed() { return Player.Options.Seed; }

void HeadlessTextInputHook(bool on, const ScreenArea& field) {
  Player.TextInputs.push_back(HeadlessTextInput{on, field, Player.Clock});
}

void HeadlessText(const ScreenText& text) {
  // A long game covers areas every frame: only the latest are kept.
  if (Player.Texts.size() >= kMostTextsKept)
    Player.Texts.erase(Player.Texts.begin(), Player.Texts.begin() + kMostTextsKept / 2);
  Player.Texts.push_back(text);
}

}  // namespace

RunResult RunHeadless(const Script& script, const std::function<void()>& body, const HeadlessOptions& options) {
  Player = ScriptPlayer{};
  Player.Steps = &script.steps;
  Player.Options = options;
  uint64_t t = 0;
  for (const ScriptStep& step : script.steps) {
    Player.Due.push_back(t);
    if (step.Kind == ScriptStep::Wait && step.A > 0) t += uint64_t(step.A);
  }
  Player.ScriptEnd = t;

  BackendHooks hooks;
  hooks.Poll = HeadlessPoll;
  hooks.WaitForInput = HeadlessWait;
  hooks.Delay = HeadlessDelay;
  hooks.NowMs = HeadlessNow;
  hooks.OpenScreen = HeadlessOpen;
  hooks.Tone = HeadlessTone;
  hooks.Output = HeadlessOutput;
  hooks.ClockSeed = HeadlessSeed;
  hooks.TextInput = HeadlessTextInputHook;
  hooks.Text = HeadlessText;

  RunResult result;
  auto finish = [&] {
    CatchUp();
    CloseTone();
    result.ClockMs = Player.Clock;
    result.Output = Player.Output;
    Player.Steps = nullptr;
  };
  try {
    const ProgramEnd end = RunProgram(hooks, body);
    result.End = RunEnd::Exit;
    result.Code = end.Code;
    result.OutOfMemory = end.OutOfMemory;
  } catch (const HeadlessEnd& e) {
    result.End = e.End;
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return result;
}

namespace {

int PixelOf(const uint8_t* pixels, int x, int y) {
  const int w = PageWidth();
  if (!pixels || x < 0 || y < 0 || x >= w || y >= PageHeight()) return 0;
  return pixels[size_t(y) * size_t(w) + size_t(x)];
}

}  // namespace

int HeadlessPixel(int page, int x, int y) { return PixelOf(PagePixels(page), x, y); }
int HeadlessVisualPixel(int x, int y) { return PixelOf(VisiblePagePixels(), x, y); }
int HeadlessWidth() { return PageWidth(); }
int HeadlessHeight() { return PageHeight(); }
const std::vector<Tone>& HeadlessTones() { return Player.Tones; }
int HeadlessMouseShowCount() { return MouseShowCounter(); }
const std::vector<HeadlessTextInput>& HeadlessTextInputs() { return Player.TextInputs; }
const std::vector<ScreenText>& HeadlessTexts() { return Player.Texts; }
