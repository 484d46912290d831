// View commands, the full redraw and the status line.
#pragma once

#include "platform/realmath.h"

void Redraw();
void ShowStatus();
void SetViewCentre(real x, real y);
void SetViewScale(real s);
void ZoomCommand();
void MoveToCommand();
