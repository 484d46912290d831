// Shots in flight and the explosions they leave.
#include "duel/shots.h"

#include <cmath>

#include "duel/endings.h"
#include "duel/map.h"
#include "duel/scene.h"
#include "duel/sounds.h"
#include "duel/state.h"
#include "platform/crt.h"

namespace {

constexpr int ShotSpeed = 13;
constexpr int MuzzleDistance = 15;
constexpr int HitRadius = 13;

// Ends shot s with an explosion at its place.
void RemoveShot(int s) {
  if (s < 1 || s > ShotCount) return;
  PlayImpactSound();
  // The explosion table is larger than the firing limits can fill; when
  // it is full all the same, the shot ends without one.
  if (ExplosionCount < MaxExplosions) {
    ExplosionCount = static_cast<int16_t>(ExplosionCount + 1);
    ExplosionRecord& e = Explosions[ExplosionCount];
    e.X = ToInt16(Shots[s].X);
    e.Y = ToInt16(Shots[s].Y);
    e.Timer = ExplosionLife;
  }
  for (int i = s; i < ShotCount; ++i) Shots[i] = Shots[i + 1];
  ShotCount = static_cast<int16_t>(ShotCount - 1);
}

}  // namespace

void Fire(int k) {
  if (ShotCount >= MaxShots) return;
  PlayerState& p = Players[k];
  PlayFireSound();
  ShotCount = static_cast<int16_t>(ShotCount + 1);
  ShotRecord& shot = Shots[ShotCount];
  real r = DegToRad(p.Heading);
  shot.X = p.X + MuzzleDistance * std::cos(r);
  shot.Y = p.Y + MuzzleDistance * std::sin(r);
  shot.Heading = p.Heading;
  p.Ammo = AddSaturated(p.Ammo, -1);
  // Recoil kicks the turn rate by -3..+2; it decays with the turn.
  p.TurnRate = p.TurnRate + Random(6) - 3;
  p.Reload = 0;
  DrawScorePanel();
}

void UpdateShots() {
  int s = 1;
  while (s <= ShotCount) {
    ShotRecord& shot = Shots[s];
    real r = DegToRad(shot.Heading);
    shot.X = shot.X + ShotSpeed * std::cos(r);
    shot.Y = shot.Y + ShotSpeed * std::sin(r);

    // Kept: the shooter can be hit by its own shot.
    for (int k = 1; k <= 2; ++k) {
      if (Distance(shot.X, shot.Y, Players[k].X, Players[k].Y) < HitRadius) {
        HitPlayer(k);
        RemoveShot(s);
        return;
      }
    }

    // Outside the map reads as a block, so a shot leaving the map ends
    // there.
    int code = CellCodeAt(shot.X, shot.Y);
    // Kept: a shot ending on a pickup or on water halts the shots a frame.
    if (code == CodeAmmo || code == CodeEnergy) {
      // A destroyed pickup leaves a code 4 wall behind.
      SetCellAt(shot.X, shot.Y, 4);
      RemoveShot(s);
      return;
    }
    if (code == CodeWater) {
      SetCellAt(shot.X, shot.Y, CodeWeakestWall);
      RemoveShot(s);
      return;
    }
    if (code >= CodeWeakestWall && code <= CodeStrongestWall) {
      SetCellAt(shot.X, shot.Y, code - 1);
      RemoveShot(s);
    } else if (code == CodeBlock) {
      RemoveShot(s);
    }
    // Kept: the shot a removal moved into entry s waits for the next frame.
    ++s;
  }
}

void HitPlayer(int k) {
  PlayerState& p = Players[k];
  PlayHitSound();
  // The vehicle is thrown in a random direction.
  p.Heading = Random(360);
  p.Speed = 7;
  p.Energy = AddSaturated(p.Energy, -20 - Random(10));
  PanelDirty = true;
  if (p.Energy <= 0) EndGame(3 - k);
}
