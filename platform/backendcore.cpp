// The seam to the backends: installing one, resetting the platform, and
// the screen read-outs a backend presents.
#include "platform/backend.h"
#include "platform/core.h"

BackendHooks Backend;

namespace {
bool InPoll = false;
bool AroundDelay = false;
uint64_t DrawCountAtLastPoll = 0;
}  // namespace

void SetBackend(const BackendHooks& hooks) { Backend = hooks; }

void ResetPlatform() {
  ResetGraph();
  ResetKeyboard();
  ResetMouse();
  ResetCrt();
  DrawCountAtLastPoll = Graph.drawCounter;
}

void PollBackend(bool aroundDelay) {
  if (InPoll || !Backend.Poll) return;
  bool idle = Graph.drawCounter == DrawCountAtLastPoll;
  DrawCountAtLastPoll = Graph.drawCounter;
  InPoll = true;
  AroundDelay = aroundDelay;
  try {
    Backend.Poll(idle);
  } catch (...) {
    InPoll = false;
    AroundDelay = false;
    throw;
  }
  InPoll = false;
  AroundDelay = false;
}

bool PollingAroundDelay() { return AroundDelay; }

int ScreenWidth() { return Graph.open ? Graph.width : 0; }
int ScreenHeight() { return Graph.open ? Graph.height : 0; }
int ScreenPages() { return Graph.open ? Graph.pages : 0; }

const uint8_t* PagePixels(int page) {
  if (page < 0 || page >= 4 || Graph.page[page].empty()) return nullptr;
  return Graph.page[page].data();
}

const uint8_t* VisiblePagePixels() { return PagePixels(Graph.visualPage); }

uint64_t DrawCounter() { return Graph.drawCounter; }
