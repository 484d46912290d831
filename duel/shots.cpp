// Shots in flight, their explosions, and every sound of the game.
#include "duel/shots.h"

#include <cmath>

#include "duel/game.h"
#include "duel/map.h"
#include "duel/players.h"
#include "duel/sprites.h"
#include "platform/crt.h"
#include "platform/graph.h"

void Beep(unsigned hz, unsigned ms) {
  Sound(hz);
  Delay(ms);
  NoSound();
}

void PlayFireSound() {
  for (unsigned n = 10; n >= 5; --n) Beep(100 * n, 20);
}

void PlayImpactSound() {
  for (unsigned n = 120; n >= 100; --n) {
    Beep(n, 20);
    Beep(20 * n, 10);
  }
}

void PlayHitSound() {
  for (unsigned j = 1; j <= 10; ++j) Beep(1000 + 100 * j, 10);
}

void PlayWaterSound() {
  for (unsigned n = 1; n <= 30; ++n) Beep(100 * n + 80, 10);
}

void PlayPickupSound() {
  for (unsigned i = 1; i <= 2; ++i) {
    Beep(1000 * i, 80);
    Beep(1500 * i, 30);
  }
}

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

    // The shooter can be hit by its own shot.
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
    if (code == CodeAmmo || code == CodeEnergy) {
      // A destroyed pickup leaves a wall behind.
      SetCellAt(shot.X, shot.Y, 4);
      RemoveShot(s);
      return;
    }
    if (code == CodeWater) {
      SetCellAt(shot.X, shot.Y, 1);
      RemoveShot(s);
      return;
    }
    if (code >= 1 && code <= 5) {
      SetCellAt(shot.X, shot.Y, code - 1);
      RemoveShot(s);
    } else if (code == CodeBlock) {
      RemoveShot(s);
    }
    // A removal moved the next shot into entry s; it waits for the next
    // frame.
    ++s;
  }
}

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

void DrawShot(real x, real y) { PutPicture(Round(x) - 5, Round(y) - 5, ShotImage); }

void DrawExplosions() {
  int e = 1;
  while (e <= ExplosionCount) {
    ExplosionRecord& ex = Explosions[e];
    for (int k = 1; k <= 2; ++k) {
      const PlayerState& p = Players[k];
      if (Distance(p.X, p.Y, ex.X, ex.Y) <= 80 && ex.Timer >= 1 && ex.Timer <= ExplosionLife)
        PutPicture(Round(ViewLeft(k) + ex.X - p.X + 160), Round(ex.Y - p.Y + 225 - 10),
                   ExplosionImages[ex.Timer]);
    }
    ex.Timer = static_cast<int16_t>(ex.Timer - 1);
    if (ex.Timer <= 0) {
      // The explosion that moves into entry e waits for the next frame.
      for (int i = e; i < ExplosionCount; ++i) Explosions[i] = Explosions[i + 1];
      ExplosionCount = static_cast<int16_t>(ExplosionCount - 1);
    }
    ++e;
  }
}
