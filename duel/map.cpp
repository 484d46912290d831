// The map's rules: generation, pickup placement and the cells at world points.
#include "duel/map.h"

#include "duel/state.h"
#include "platform/crt.h"

namespace {

// Random tries per floor cell search before falling back to a scan.
constexpr int MaxFloorTries = 1000000;

}  // namespace

bool CellOfPoint(real x, real y, int& column, int& row) {
  int n = UsableMapSize();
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
  int n = UsableMapSize();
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
  int n = UsableMapSize();
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) CellVariants[i][j] = static_cast<uint8_t>(1 + Random(3));

  // Each pass may overwrite what an earlier one put down.
  struct Pass {
    int Chance;
    int Code;
  };
  const Pass passes[] = {
      {35, CodeStrongestWall}, {10, CodeBlock}, {3, CodeAmmo}, {3, CodeEnergy}, {2, CodeWater}};
  for (const Pass& pass : passes)
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j)
        if (Random(100) < pass.Chance) Cells[i][j] = static_cast<int8_t>(pass.Code);

  // The border is the weakest wall and can be shot away.
  for (int i = 1; i <= n; ++i) {
    Cells[1][i] = CodeWeakestWall;
    Cells[n][i] = CodeWeakestWall;
    Cells[i][1] = CodeWeakestWall;
    Cells[i][n] = CodeWeakestWall;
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
  // Kept: the cell under a player counts as floor and may get a pickup.
  int a = 0;
  int b = 0;
  if (FindFloorCell(a, b)) Cells[a][b] = CodeAmmo;
  if (FindFloorCell(a, b)) Cells[a][b] = CodeEnergy;
}
