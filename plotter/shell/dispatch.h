// Menu choices and shortcut keys become commands here.
#pragma once

#include <string>

#include "platform/realmath.h"

void Dispatch(int menu, int item);
// The result panel of the integral commands: "Integral is " and the value
// at the top left, until the next redraw.
void ShowIntegralResult(real v);
// True when a text is a function y = f(x): it holds neither ";" nor "y".
bool IsPlainText(const std::string& text);
