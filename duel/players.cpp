// The vehicles' rules: movement with look-ahead collision, bumps, water and pickups.
#include "duel/players.h"

#include <cmath>
#include <cstdlib>

#include "duel/endings.h"
#include "duel/map.h"
#include "duel/scene.h"
#include "duel/sounds.h"
#include "duel/state.h"
#include "platform/crt.h"

namespace {

// Half extents of the vehicle for the look-ahead test.
constexpr int LookAheadX = 10;
constexpr int LookAheadY = 6;

// Hitting anything but floor: a little energy lost, the speed reversed
// and halved, the position kept.
void Bump(int k) {
  PlayerState& p = Players[k];
  p.Energy = AddSaturated(p.Energy, -std::abs(Round(p.Speed / 5)));
  PanelDirty = true;
  p.Speed = -p.Speed / 2;
  if (p.Energy <= 0) EndGame(3 - k);
}

// Throws player k to the centre of a random floor cell.
void EnterWater(int k) {
  PlayWaterSound();
  // With no floor anywhere the player stays where it is.
  int a = 0;
  int b = 0;
  if (FindFloorCell(a, b)) {
    Players[k].X = CellSize * a - 20;
    Players[k].Y = CellSize * b - 20;
  }
}

// One axis of a move. The look-ahead point is computed afresh before each
// test, since water moves the player and a pickup changes the cell.
template <typename LookAhead, typename Advance>
void Step(int k, LookAhead look, Advance advance) {
  real x = 0;
  real y = 0;
  look(x, y);
  if (CellCodeAt(x, y) == CodeWater) EnterWater(k);
  look(x, y);
  int code = CellCodeAt(x, y);
  if (code == CodeAmmo || code == CodeEnergy) {
    TakePickup(code, k);
    SetCellAt(x, y, CodeFloor);
  }
  look(x, y);
  // Kept: water is a bump unless the cell tested after the jump is floor.
  if (CellCodeAt(x, y) == CodeFloor)
    advance();
  else
    Bump(k);
}

}  // namespace

void MovePlayer(int k, real dx, real dy) {
  PlayerState& p = Players[k];
  real limit = CellSize * MapSize;

  // The edge of the map stops the vehicle silently on that axis.
  real ax = p.X + dx + LookAheadX * Sign(dx);
  if (0 < ax && ax < limit) {
    Step(
        k,
        [&](real& x, real& y) {
          x = p.X + dx + LookAheadX * Sign(dx);
          y = p.Y;
        },
        [&] { p.X = p.X + dx; });
  }

  // Kept: the y step bumps with the speed the x step may have halved.
  real ay = p.Y + dy + LookAheadY * Sign(dy);
  if (0 < ay && ay < limit) {
    Step(
        k,
        [&](real& x, real& y) {
          x = p.X;
          y = p.Y + dy + LookAheadY * Sign(dy);
        },
        [&] { p.Y = p.Y + dy; });
  }
}

void TakePickup(int code, int k) {
  PlayerState& p = Players[k];
  if (code == CodeAmmo) p.Ammo = AddSaturated(p.Ammo, 10 + Random(10));
  if (code == CodeEnergy) p.Energy = AddSaturated(p.Energy, 10);
  PlayPickupSound();
  DrawScorePanel();
}
