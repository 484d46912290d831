// Map generation, pickup placement and the split-screen views.
#include "duel/map.h"

#include "duel/game.h"
#include "duel/kit.h"
#include "duel/players.h"
#include "duel/shots.h"
#include "duel/sprites.h"
#include "platform/crt.h"
#include "platform/graph.h"

namespace {

// The map size as a usable table bound.
int Size() {
  if (MapSize < 0) return 0;
  return MapSize > MaxMapSize ? MaxMapSize : MapSize;
}

// Random tries per floor cell search before falling back to a scan.
constexpr int MaxFloorTries = 1000000;

}  // namespace

int ViewLeft(int k) { return 300 * k - 300; }

bool CellOfPoint(real x, real y, int& column, int& row) {
  int n = Size();
  if (!(x >= 0 && y >= 0 && x < CellSize * n && y < CellSize * n)) return false;
  int c = Trunc(x / CellSize) + 1;
  int r = Trunc(y / CellSize) + 1;
  if (c < 1 || c > n || r < 1 || r > n) return false;
  column = c;
  row = r;
  return true;
}

int CellCodeAt(real x, real y) {
  int c = 0;
  int r = 0;
  if (!CellOfPoint(x, y, c, r)) return CodeBlock;
  return Cells[c][r];
}

void SetCellAt(real x, real y, int code) {
  int c = 0;
  int r = 0;
  if (CellOfPoint(x, y, c, r)) Cells[c][r] = static_cast<int8_t>(code);
}

bool FindFloorCell(int& column, int& row) {
  int n = Size();
  bool any = false;
  for (int a = 1; a <= n && !any; ++a)
    for (int b = 1; b <= n && !any; ++b) any = Cells[a][b] == CodeFloor;
  if (!any) return false;
  for (int tries = 0; tries < MaxFloorTries; ++tries) {
    int a = Random(n) + 1;
    int b = Random(n) + 1;
    if (Cells[a][b] == CodeFloor) {
      column = a;
      row = b;
      return true;
    }
  }
  for (int a = 1; a <= n; ++a)
    for (int b = 1; b <= n; ++b)
      if (Cells[a][b] == CodeFloor) {
        column = a;
        row = b;
        return true;
      }
  return false;
}

void GenerateMap() {
  int n = Size();
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) CellVariants[i][j] = static_cast<uint8_t>(1 + Random(3));

  // Each pass may overwrite what an earlier one put down.
  struct Pass {
    int chance;
    int code;
  };
  const Pass passes[] = {{35, 5}, {10, CodeBlock}, {3, CodeAmmo}, {3, CodeEnergy}, {2, CodeWater}};
  for (const Pass& pass : passes)
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j)
        if (Random(100) < pass.chance) Cells[i][j] = static_cast<int8_t>(pass.code);

  // The border is the weakest wall and can be shot away.
  for (int i = 1; i <= n; ++i) {
    Cells[1][i] = 1;
    Cells[n][i] = 1;
    Cells[i][1] = 1;
    Cells[i][n] = 1;
  }

  for (int k = 1; k <= 2; ++k) {
    PlayerState& p = Players[k];
    p.X = 10 * n + Random(20 * n);
    p.Y = 10 * n + Random(20 * n);
    p.Energy = 100;
    p.Ammo = 50;
    SetCellAt(p.X, p.Y, CodeFloor);
  }
}

void SpawnPickups() {
  // With no floor left a placement is skipped.
  int a = 0;
  int b = 0;
  if (FindFloorCell(a, b)) Cells[a][b] = CodeAmmo;
  if (FindFloorCell(a, b)) Cells[a][b] = CodeEnergy;
}

namespace {

void DrawView(int k) {
  const PlayerState& p = Players[k];
  int n = Size();
  int c0 = Trunc(p.X / CellSize);
  int r0 = Trunc(p.Y / CellSize);
  int offX = CellSize * c0 - Round(p.X);
  int offY = CellSize * r0 - Round(p.Y);
  for (int a = -2; a <= 2; ++a) {
    for (int b = -2; b <= 2; ++b) {
      int sx = ViewLeft(k) + 160 + CellSize * a + offX;
      int sy = 225 + CellSize * b + offY;
      int c = c0 + a;
      int r = r0 + b;
      if (c >= 0 && c < n && r >= 0 && r < n) {
        int code = Cells[c + 1][r + 1];
        int variant = CellVariants[c + 1][r + 1];
        if (code == CodeWater) variant = FrameCounter % 4 + 1;
        DrawCell(sx, sy, code, variant);
      } else {
        DrawCell(sx, sy, CodeBlock, 1);
      }
    }
  }
  for (int s = 1; s <= ShotCount; ++s)
    if (Distance(p.X, p.Y, Shots[s].X, Shots[s].Y) < 80)
      DrawShot(ViewLeft(k) + 160 + Shots[s].X - p.X, 225 + Shots[s].Y - p.Y);
}

}  // namespace

void DrawScene() {
  DrawView(1);
  DrawView(2);

  const PlayerState& p1 = Players[1];
  const PlayerState& p2 = Players[2];
  if (Distance(p1.X, p1.Y, p2.X, p2.Y) < 80) {
    DrawBody(160 + p2.X - p1.X, 225 + p2.Y - p1.Y, p2.Heading);
    DrawBody(ViewLeft(2) + 160 + p1.X - p2.X, 225 + p1.Y - p2.Y, p1.Heading);
  }
  DrawBody(160, 225, p1.Heading);
  DrawBody(ViewLeft(2) + 160, 225, p2.Heading);

  DrawExplosions();

  // The cell pictures spill over the windows; black bars on all four sides
  // cut them back, then each window gets its frame. The two views lie far
  // enough apart that neither's bars touch the other's frame.
  SetFillStyle(SolidFill, 0);
  for (int k = 1; k <= 2; ++k) {
    const int left = ViewLeft(k);
    Bar(left + 240, 105, left + 280, 345);
    Bar(left + 40, 105, left + 80, 345);
    Bar(left + 80, 305, left + 240, 345);
    Bar(left + 80, 105, left + 240, 145);
    RaisedFrame(left + 80, 145, left + 240, 305);
  }
}
