// The main loop's state, and the program's one way out.
#include "plotter/shell/loopstate.h"

#include "platform/crt.h"
#include "platform/graph.h"

LoopRecord Loop;

void ExitProgram() {
  CloseGraph();
  Halt(1);
}
