// Menu choices and shortcut keys become commands here.
#pragma once

#include "platform/realmath.h"
#include "plotter/shell/menuids.h"

// Runs the command of (menu, item) when its precondition holds; a pair
// that is not in the table, or whose precondition fails, does nothing.
void Dispatch(int menu, int item);
// The result panel of the integral commands: "Integral is " and the value
// at the top left, until the next redraw.
void ShowIntegralResult(real v);
