// Shots, explosions and the game's sounds.
#pragma once

#include "platform/realmath.h"

constexpr int ShotSpeed = 13;
constexpr int MuzzleDistance = 15;
constexpr int HitRadius = 13;
constexpr int ExplosionLife = 10;

// One tone: plays and waits for its whole length.
void Beep(unsigned hz, unsigned ms);
void PlayFireSound();
void PlayImpactSound();
void PlayHitSound();
void PlayWaterSound();
void PlayPickupSound();

// Launches a shot from player k's gun; the caller checks the limits.
void Fire(int k);
// Moves and resolves the live shots, once per frame.
void UpdateShots();
// Ends shot s with an explosion at its place.
void RemoveShot(int s);
// Damage and knock-back of a hit on player k.
void HitPlayer(int k);

void DrawShot(real x, real y);
// Live explosions in both views; each ages by one frame.
void DrawExplosions();
