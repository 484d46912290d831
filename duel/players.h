// The vehicles' rules: movement with look-ahead collision, bumps, water
// and pickups.
#pragma once

#include "platform/realmath.h"

// Moves player k by (dx, dy): first along x, then along y, onto floor only.
void MovePlayer(int k, real dx, real dy);
// Gives player k what the pickup of this code holds.
void TakePickup(int code, int k);
