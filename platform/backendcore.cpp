// The seam to the backends: installing one, resetting the platform, and
// the screen read-outs a backend presents.
#include "platform/backend.h"
#include "platform/core.h"

BackendHooks Backend;

namespace {

// What the core knows about its calls into the backend's poll hook.
struct PollState {
  bool InPoll = false;       // a poll is running (polls do not nest)
  bool AroundDelay = false;  // the running poll is one around a Delay
  uint64_t DrawCountAtLastPoll = 0;
};

PollState Polling;

}  // namespace

void SetBackend(const BackendHooks& hooks) { Backend = hooks; }

void ResetPlatform() {
  ResetGraph();
  ResetKeyboard();
  ResetMouse();
  ResetCrt();
  // Only drawing after the reset makes the next poll a busy one.
  Polling = PollState{.DrawCountAtLastPoll = Graph.DrawCounter};
}

void PollBackend(bool aroundDelay) {
  if (Polling.InPoll || !Backend.Poll) return;
  bool idle = Graph.DrawCounter == Polling.DrawCountAtLastPoll;
  Polling.DrawCountAtLastPoll = Graph.DrawCounter;
  Polling.InPoll = true;
  Polling.AroundDelay = aroundDelay;
  try {
    Backend.Poll(idle);
  } catch (...) {
    Polling.InPoll = false;
    Polling.AroundDelay = false;
    throw;
  }
  Polling.InPoll = false;
  Polling.AroundDelay = false;
}

bool PollingAroundDelay() { return Polling.AroundDelay; }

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
