// Shots in flight and the explosions they leave.
#pragma once

// Launches a shot from player k's gun; the caller checks the limits.
void Fire(int k);
// Moves and resolves the live shots, once per frame.
void UpdateShots();
// Damage and knock-back of a hit on player k.
void HitPlayer(int k);
