// The map: cell codes, their generation, pickups and the two views.
//
// Cell codes: -3 energy pickup, -2 ammunition pickup, -1 indestructible
// block, 0 floor, 1..5 walls of that strength, 6 water.
#pragma once

#include "platform/realmath.h"

constexpr int CellSize = 40;

constexpr int CodeEnergy = -3;
constexpr int CodeAmmo = -2;
constexpr int CodeBlock = -1;
constexpr int CodeFloor = 0;
constexpr int CodeWater = 6;

// Left edge offset of player k's view: its centre is at (ViewLeft(k) + 160, 225).
int ViewLeft(int k);

// The cell holding world point (x, y), as 1-based column and row; false
// when the point lies outside the map (the indices are then untouched).
bool CellOfPoint(real x, real y, int& column, int& row);
// The code of the cell holding (x, y); outside the map reads as a block.
int CellCodeAt(real x, real y);
// Changes the cell holding (x, y); points outside the map change nothing.
void SetCellAt(real x, real y, int code);

// Picks a random floor cell. Random tries as long as they are likely to
// succeed, then the first floor cell in column order; false when the map
// holds no floor at all.
bool FindFloorCell(int& column, int& row);

// Fills both cell tables and places the players on floor.
void GenerateMap();
// One ammunition and one energy pickup on random floor cells.
void SpawnPickups();
// Both views on the active page.
void DrawScene();
