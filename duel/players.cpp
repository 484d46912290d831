// Vehicle movement, collisions, water, pickups, the vehicle picture and
// the score panel.
#include "duel/players.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "duel/game.h"
#include "duel/kit.h"
#include "duel/map.h"
#include "duel/shots.h"
#include "duel/sprites.h"
#include "platform/crt.h"
#include "platform/graph.h"

real DegToRad(real a) { return a * std::numbers::pi / 180; }

int Sign(real a) {
  if (a > 0) return 1;
  if (a < 0) return -1;
  return 0;
}

real Distance(real x1, real y1, real x2, real y2) {
  return std::sqrt((y1 - y2) * (y1 - y2) + (x1 - x2) * (x1 - x2));
}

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

void TakePickup(int code, int k) {
  PlayerState& p = Players[k];
  if (code == CodeAmmo) p.Ammo = AddSaturated(p.Ammo, 10 + Random(10));
  if (code == CodeEnergy) p.Energy = AddSaturated(p.Energy, 10);
  PlayPickupSound();
  DrawScorePanel();
}

void DrawBody(real sx, real sy, real heading) {
  SetColor(0);
  PutPicture(Round(sx) - 10, Round(sy) - 6, BodyImage);
  // The gun barrel, with a shorter reach up and down than sideways.
  real r = DegToRad(heading);
  Line(Round(sx + 10 * std::cos(r)), Round(sy + 7.5 * std::sin(r)), Round(sx + 15 * std::cos(r)),
       Round(sy + 12.75 * std::sin(r)));
}

void DrawScorePanel() {
  PanelDirty = false;
  const PlayerState& p1 = Players[1];
  const PlayerState& p2 = Players[2];
  const int16_t distance = ToInt16(Distance(p1.X, p1.Y, p2.X, p2.Y));
  for (int page = 0; page <= 1; ++page) {
    SetActivePage(page);
    TextPanel(DistanceBoxLeft, 50, DistanceBoxLeft + 60, 75, IntToText(distance));
    for (int j = 1; j <= 2; ++j) {
      int left = 400 * (j - 1) + 60;
      TextPanel(left, 50, left + 100, 75, IntToText(Players[j].Energy) + "%");
      TextPanel(left, 76, left + 100, 101, IntToText(Players[j].Ammo) + " M");
    }
  }
}
