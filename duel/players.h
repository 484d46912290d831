// The vehicles: movement with look-ahead collision, bumps, water,
// pickups, their picture and the score panel.
#pragma once

#include "platform/realmath.h"

real DegToRad(real a);
int Sign(real a);
real Distance(real x1, real y1, real x2, real y2);

// Moves player k by (dx, dy): first along x, then along y, onto floor only.
void MovePlayer(int k, real dx, real dy);
// Throws player k to the centre of a random floor cell.
void EnterWater(int k);
// Gives player k what the pickup of this code holds.
void TakePickup(int code, int k);

// A vehicle centred at screen (sx, sy) with its gun along heading.
void DrawBody(real sx, real sy, real heading);
// Distance, energy and ammunition boxes on both pages.
void DrawScorePanel();

// Where the distance box sits.
constexpr int DistanceBoxLeft = 560;
