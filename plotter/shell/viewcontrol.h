// The view commands: pan, zoom, Move To and Home. Each ends in Redraw.
#pragma once

#include "platform/realmath.h"

void SetViewCentre(real x, real y);
void SetViewScale(real s);
void ZoomCommand();
void MoveToCommand();
