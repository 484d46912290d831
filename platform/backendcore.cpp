// The seam to the backends: installing one, resetting the platform, and
// the screen read-outs a backend presents.
#include "platform/backend.h"
#include "platform/core.h"
#include "platform/crt.h"
#include "platform/resttask.h"

BackendHooks Backend;

CorePollState Polling;

namespace {

// The host's rest task and when it last ran (crt's clock, the backend's).
struct RestTaskState {
  std::function<void()> Task;
  uint64_t LastRunMs = 0;
  unsigned IdlePolls = 0;  // the clock is read every 64th idle poll only,
  bool AfterWait = false;  // ... or on the first one after a wait for input
  bool Urgent = false;     // RunRestTaskNow is running it
};

RestTaskState Rest;

void MaybeRunRestTask() {
  if (++Rest.IdlePolls % 64 != 0 && !Rest.AfterWait) return;
  Rest.AfterWait = false;
  uint64_t now = ClockMs();
  if (now - Rest.LastRunMs < kRestTaskEveryMs && now >= Rest.LastRunMs) return;
  Rest.LastRunMs = now;
  Rest.Task();
}

}  // namespace

void SetRestTask(std::function<void()> task) { Rest = RestTaskState{.Task = std::move(task)}; }

void RunRestTaskNow() {
  if (!Rest.Task) return;
  Rest.Urgent = true;
  const std::function<void()> task = Rest.Task;  // the task may replace itself
  task();
  Rest.Urgent = false;
}

bool RestTaskUrgent() { return Rest.Urgent; }

void NoteWaitedForInput() { Rest.AfterWait = true; }

// A hook that throws ends the run; the runner then takes its hooks out
// here, which also forgets the poll it was in.
// The count of skipped polls stays for the backend to take after its run.
void SetBackend(const BackendHooks& hooks) {
  Backend = hooks;
  Polling.InPoll = false;
  Polling.AroundDelay = false;
  Polling.BusyPollsToSkip = 0;
}

void ResetPlatform() {
  ResetGraph();
  ResetKeyboard();
  ResetMouse();
  ResetCrt();
  ResetTextInput();
  ResetTouch();
  ResetPads();
  ResetRecorder();
  Rest = RestTaskState{};
  // Only drawing after the reset makes the next poll a busy one.
  Polling = CorePollState{.DrawCountAtLastPoll = Graph.DrawCounter};
}

void PollBackendHook(bool aroundDelay) {
  if (Polling.InPoll || !Backend.Poll) return;
  bool idle = Graph.DrawCounter == Polling.DrawCountAtLastPoll;
  Polling.DrawCountAtLastPoll = Graph.DrawCounter;
  // An idle poll or one around a Delay ends the count.
  Polling.BusyPollsToSkip = 0;
  Polling.InPoll = true;
  if (idle && !aroundDelay && Rest.Task) MaybeRunRestTask();
  Polling.AroundDelay = aroundDelay;
  // No try block around the call: the programs poll for every pixel of a
  // long picture, and under WebAssembly's exceptions a call inside one
  // goes out through JavaScript. A throwing hook leaves the flags set
  // until SetBackend, which ends every run.
  Backend.Poll(idle);
  Polling.InPoll = false;
  Polling.AroundDelay = false;
  if (TouchHoldPending) CheckTouchHold();
}

bool PollingAroundDelay() { return Polling.AroundDelay; }

void SkipBusyPolls(int count) { Polling.BusyPollsToSkip = count > 0 ? count : 0; }

int TakeSkippedPolls() {
  const int n = Polling.BusyPollsSkipped;
  Polling.BusyPollsSkipped = 0;
  return n;
}

int ScreenWidth() { return Graph.Open ? Graph.Width : 0; }
int ScreenHeight() { return Graph.Open ? Graph.Height : 0; }
int ScreenPages() { return Graph.Open ? Graph.Pages : 0; }
int PageWidth() { return Graph.Width; }
int PageHeight() { return Graph.Height; }

const uint8_t* PagePixels(int page) {
  if (page < 0 || page >= 4 || Graph.Page[page].empty()) return nullptr;
  return Graph.Page[page].data();
}

const uint8_t* VisiblePagePixels() { return PagePixels(Graph.VisualPage); }

uint64_t DrawCounter() { return Graph.DrawCounter; }
