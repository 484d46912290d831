// The headless backend: plays a script of input on a virtual clock.
#include <algorithm>

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/runner.h"

namespace {

// Ends a run that can make no further progress. Not derived from
// std::exception, so program code cannot swallow it by accident.
struct HeadlessEnd {
  RunEnd end;
};

struct PlayerState {
  const std::vector<ScriptStep>* steps = nullptr;
  std::vector<uint64_t> due;  // virtual time of each step
  uint64_t scriptEnd = 0;     // the sum of all waits
  size_t next = 0;
  uint64_t clock = 0;
  uint64_t lastDelivery = 0;
  uint64_t lastBusy = 0;      // the last poll that followed drawing
  uint64_t drawCount = 0;     // DrawCounter at the previous poll
  HeadlessOptions options;
  std::vector<Tone> tones;
  bool toneOpen = false;
  std::string output;
};

PlayerState Player;

void Apply(const ScriptStep& step) {
  switch (step.kind) {
    case ScriptStep::Bytes:
      for (char c : step.bytes) FeedKeyByte(static_cast<unsigned char>(c));
      break;
    case ScriptStep::KeyDown: FeedKeyEvent(step.a, true); break;
    case ScriptStep::KeyUp: FeedKeyEvent(step.a, false); break;
    case ScriptStep::MouseMove: FeedMouseMove(step.a, step.b); break;
    case ScriptStep::MouseDown: FeedMouseButton(step.a, true); break;
    case ScriptStep::MouseUp: FeedMouseButton(step.a, false); break;
    case ScriptStep::Close: FeedQuit(); break;
    case ScriptStep::Wait: break;
  }
}

// Delivers every step that is due; true when one of them was input.
bool Deliver() {
  bool fresh = false;
  while (Player.next < Player.due.size() && Player.due[Player.next] <= Player.clock) {
    const ScriptStep& step = (*Player.steps)[Player.next];
    ++Player.next;
    if (step.kind == ScriptStep::Wait) continue;
    fresh = true;
    Player.lastDelivery = Player.clock;
    Apply(step);
  }
  return fresh;
}

bool UsedUp() { return Player.next >= Player.due.size() && Player.clock >= Player.scriptEnd; }

[[noreturn]] void End(RunEnd end) { throw HeadlessEnd{end}; }

void CheckLimits() {
  if (Player.clock > Player.options.timeLimitMs) {
    Player.clock = Player.options.timeLimitMs;
    End(RunEnd::TimeLimit);
  }
  uint64_t quietSince = std::max({Player.scriptEnd, Player.lastDelivery, Player.lastBusy});
  if (UsedUp() && Player.clock > quietSince + Player.options.idleLimitMs) End(RunEnd::ScriptUsedUp);
}

// Moves the clock to t, delivering the steps due on the way at their times.
void AdvanceTo(uint64_t t) {
  bool over = t > Player.options.timeLimitMs;
  if (over) t = Player.options.timeLimitMs;
  while (Player.next < Player.due.size() && Player.due[Player.next] <= t) {
    Player.clock = std::max(Player.clock, Player.due[Player.next]);
    Deliver();
  }
  Player.clock = std::max(Player.clock, t);
  if (over) End(RunEnd::TimeLimit);
}

void HeadlessPoll(bool /*idle*/) {
  bool fresh = Deliver();
  // A loop that draws between its keyboard polls (a long plot) is busy,
  // not waiting for input; only the polls of an idle program count
  // towards the idle limit. Delays still count, so a frame loop that
  // nobody drives ends too.
  if (!PollingAroundDelay() && DrawCounter() != Player.drawCount) Player.lastBusy = Player.clock;
  Player.drawCount = DrawCounter();
  if (!fresh && !PollingAroundDelay()) {
    // At least 1 ms, so that a loop that only polls always gets to an end.
    AdvanceTo(Player.clock + std::max(1u, Player.options.pollTickMs));
  }
  CheckLimits();
}

void HeadlessWait() {
  if (Player.next < Player.due.size()) {
    AdvanceTo(Player.due[Player.next]);
    Deliver();
    return;
  }
  // Nothing will ever arrive.
  if (Player.clock < Player.scriptEnd) AdvanceTo(Player.scriptEnd);
  End(RunEnd::ScriptUsedUp);
}

void HeadlessDelay(unsigned ms) { AdvanceTo(Player.clock + ms); }

uint64_t HeadlessNow() { return Player.clock; }

bool HeadlessOpen(int, int, int) { return Player.options.screenOpens; }

void CloseTone() {
  if (!Player.toneOpen) return;
  Tone& t = Player.tones.back();
  t.durationMs = Player.clock - t.startMs;
  Player.toneOpen = false;
}

void HeadlessTone(unsigned hz) {
  CloseTone();
  if (hz == 0) return;
  Player.tones.push_back(Tone{hz, Player.clock, 0});
  Player.toneOpen = true;
}

void HeadlessOutput(const std::string& text) { Player.output += text; }

uint32_t HeadlessSeed() { return Player.options.seed; }

}  // namespace

RunResult RunHeadless(const Script& script, const std::function<void()>& body, const HeadlessOptions& options) {
  Player = PlayerState{};
  Player.steps = &script.steps;
  Player.options = options;
  uint64_t t = 0;
  for (const ScriptStep& step : script.steps) {
    Player.due.push_back(t);
    if (step.kind == ScriptStep::Wait && step.a > 0) t += uint64_t(step.a);
  }
  Player.scriptEnd = t;

  BackendHooks hooks;
  hooks.Poll = HeadlessPoll;
  hooks.WaitForInput = HeadlessWait;
  hooks.Delay = HeadlessDelay;
  hooks.NowMs = HeadlessNow;
  hooks.OpenScreen = HeadlessOpen;
  hooks.Tone = HeadlessTone;
  hooks.Output = HeadlessOutput;
  hooks.ClockSeed = HeadlessSeed;

  RunResult result;
  auto finish = [&] {
    CloseTone();
    result.clockMs = Player.clock;
    result.output = Player.output;
    Player.steps = nullptr;
  };
  try {
    const ProgramEnd end = RunProgram(hooks, body);
    result.end = RunEnd::Exit;
    result.code = end.Code;
    result.outOfMemory = end.OutOfMemory;
  } catch (const HeadlessEnd& e) {
    result.end = e.end;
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
const std::vector<Tone>& HeadlessTones() { return Player.tones; }
int HeadlessMouseShowCount() { return MouseShowCounter(); }
