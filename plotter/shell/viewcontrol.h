// View commands, the full redraw and the status line.
#pragma once

#include <string>

#include "platform/realmath.h"

void Redraw();
void ShowStatus();
// The status line's text for the current function.
std::string StatusText();
void SetViewCentre(real x, real y);
void SetViewScale(real s);
void ZoomCommand();
void MoveToCommand();
