// The game's shared state and its small helpers.
//
// Every table of the game is a field of one record here, whose type holds
// the start values (all zero); the map, player, shot and scene modules read
// and change the fields directly by their own names. Positions are world
// pixels (x to the right, y downwards, the map covers 0..CellSize*MapSize
// on both axes); angles are degrees, growing clockwise on the screen.
#pragma once

#include <array>
#include <cstdint>

#include "platform/realmath.h"

constexpr int MaxMapSize = 100;
constexpr int MaxShots = 15;
constexpr int MaxExplosions = 40;

// A map cell is CellSize x CellSize world pixels.
constexpr int CellSize = 40;

// Cell codes: -3 energy pickup, -2 ammunition pickup, -1 indestructible
// block, 0 floor, 1..5 walls of that strength, 6 water.
constexpr int CodeEnergy = -3;
constexpr int CodeAmmo = -2;
constexpr int CodeBlock = -1;
constexpr int CodeFloor = 0;
constexpr int CodeWeakestWall = 1;
constexpr int CodeStrongestWall = 5;
constexpr int CodeWater = 6;

// An explosion shows this many frames, one per frame.
constexpr int ExplosionLife = 10;

struct PlayerState {
  real X = 0;
  real Y = 0;
  real Heading = 0;   // direction of travel and of the gun, never normalised
  real Speed = 0;     // pixels per frame along Heading; negative = backwards
  real TurnRate = 0;  // degrees added to Heading per frame
  int16_t Ammo = 0;
  int16_t Energy = 0;
  int16_t Reload = 0;  // frames since the last shot, counted up to 2
};

struct ShotRecord {
  real X = 0;
  real Y = 0;
  real Heading = 0;
};

struct ExplosionRecord {
  int16_t X = 0;
  int16_t Y = 0;
  int16_t Timer = 0;  // ExplosionLife down to 1: the picture shown next
};

// Cell codes and picture variants, indexed [column][row] from 1; index 0
// is never used.
template <typename T>
using CellTable = std::array<std::array<T, MaxMapSize + 1>, MaxMapSize + 1>;

// All of the game's state; the type holds the start values (all zero).
struct GameRecord {
  int16_t MapSize = 0;
  CellTable<int8_t> Cells{};
  CellTable<uint8_t> CellVariants{};
  std::array<PlayerState, 3> Players{};  // 1 and 2
  std::array<ShotRecord, MaxShots + 1> Shots{};  // 1..ShotCount live, in firing order
  int16_t ShotCount = 0;
  std::array<ExplosionRecord, MaxExplosions + 1> Explosions{};  // 1..ExplosionCount
  int16_t ExplosionCount = 0;
  int16_t FrameCounter = 0;  // 0..9999
  int16_t DrawPage = 0;      // the page the current frame is drawn on
  bool PanelDirty = false;   // redraw the score panel at the next frame start
};
extern GameRecord Game;
// The state's fields by their own names, as every module reads them.
inline int16_t& MapSize = Game.MapSize;
inline CellTable<int8_t>& Cells = Game.Cells;
inline CellTable<uint8_t>& CellVariants = Game.CellVariants;
inline std::array<PlayerState, 3>& Players = Game.Players;
inline std::array<ShotRecord, MaxShots + 1>& Shots = Game.Shots;
inline int16_t& ShotCount = Game.ShotCount;
inline std::array<ExplosionRecord, MaxExplosions + 1>& Explosions = Game.Explosions;
inline int16_t& ExplosionCount = Game.ExplosionCount;
inline int16_t& FrameCounter = Game.FrameCounter;
inline int16_t& DrawPage = Game.DrawPage;
inline bool& PanelDirty = Game.PanelDirty;

// Game = GameRecord{}: every field above back to its start value.
void ResetState();

// MapSize as a usable table bound, 0..MaxMapSize.
int UsableMapSize();

// Adds to a 16-bit counter without wrapping past its largest value.
int16_t AddSaturated(int16_t value, int amount);
// The nearest 16-bit value of a real, clamped to the 16-bit range.
int16_t ToInt16(real v);

real DegToRad(real a);
int Sign(real a);
real Distance(real x1, real y1, real x2, real y2);
