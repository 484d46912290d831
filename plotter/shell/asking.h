// Input boxes that ask for one real until the answer is usable.
#pragma once

#include "platform/realmath.h"

// The real typed into the input box with the prompt of message slot slot.
// The box opens showing start; while the answer fails ok (when given), it
// opens again showing start.
real AskReal(int slot, real start, bool (*ok)(real) = nullptr);
