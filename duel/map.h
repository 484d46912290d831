// The map's rules: generation, pickup placement and the cells at world
// points. The cell tables and codes are in the shared state.
#pragma once

#include "platform/realmath.h"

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
