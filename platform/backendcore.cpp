// The seam to the backends: installing one, resetting the platform, and
// the screen read-outs a backend presents.
#include "platform/backend.h"
#include "platform/core.h"

BackendHooks Backend;

namespace {

// What the core knows about its calls into the backend's poll hook.
struct PollState {
  bool inPoll = false;       // a poll is running (polls do not nest)
  bool aroundDelay = false;  // the running poll is one around a Delay
  uint64_t drawCountAtLastPoll = 0;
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
  Polling = PollState{.drawCountAtLastPoll = Graph.drawCounter};
}

void PollBackend(bool aroundDelay) {
  if (Polling.inPoll || !Backend.Poll) return;
  bool idle = Graph.drawCounter == Polling.drawCountAtLastPoll;
  Polling.drawCountAtLastPoll = Graph.drawCounter;
  Polling.inPoll = true;
  Polling.aroundDelay = aroundDelay;
  try {
    Backend.Poll(idle);
  } catch (...) {
    Polling.inPoll = false;
    Polling.aroundDelay = false;
    throw;
  }
  Polling.inPoll = false;
  Polling.aroundDelay = false;
}

bool PollingAroundDelay() { return Polling.aroundDelay; }

int ScreenWidth() { return Graph.open ? Graph.width : 0; }
int ScreenHeight() { return Graph.open ? Graph.height : 0; }
int ScreenPages() { return Graph.open ? Graph.pages : 0; }
int PageWidth() { return Graph.width; }
int PageHeight() { return Graph.height; }

const uint8_t* PagePixels(int page) {
  if (page < 0 || page >= 4 || Graph.page[page].empty()) return nullptr;
  return Graph.page[page].data();
}

const uint8_t* VisiblePagePixels() { return PagePixels(Graph.visualPage); }

uint64_t DrawCounter() { return Graph.drawCounter; }
