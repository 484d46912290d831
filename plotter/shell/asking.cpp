// One real asked for again and again until the answer is usable.
#include "plotter/shell/asking.h"

#include "plotter/shell/messages.h"
#include "uikit/dialogs.h"

real AskReal(int slot, real start, bool (*ok)(real)) {
  real value = start;
  InputReal(value, Message(slot));
  while (ok != nullptr && !ok(value)) {
    value = start;
    InputReal(value, Message(slot));
  }
  return value;
}
