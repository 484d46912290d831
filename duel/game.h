// The game's shared state and its frame loop.
//
// Every table of the game is a plain global here; the map, player and
// shot modules read and change them directly. Positions are world pixels
// (x to the right, y downwards, the map covers 0..40*MapSize on both
// axes); angles are degrees, growing clockwise on the screen.
#pragma once

#include <cstdint>
#include <string>

#include "duel/duel.h"
#include "platform/realmath.h"

constexpr int MaxMapSize = 100;
constexpr int MaxShots = 15;
constexpr int MaxExplosions = 40;

struct PlayerState {
  real X;
  real Y;
  real Heading;   // direction of travel and of the gun, never normalised
  real Speed;     // pixels per frame along Heading; negative = backwards
  real TurnRate;  // degrees added to Heading per frame
  int16_t Ammo;
  int16_t Energy;
  int16_t Reload;  // frames since the last shot, counted up to 2
};

struct ShotRecord {
  real X;
  real Y;
  real Heading;
};

struct ExplosionRecord {
  int16_t X;
  int16_t Y;
  int16_t Timer;  // 10 down to 1: the picture shown next
};

extern int16_t MapSize;
// Cell codes and picture variants, indexed [column][row] from 1; index 0
// is never used.
extern int8_t Cells[MaxMapSize + 1][MaxMapSize + 1];
extern uint8_t CellVariants[MaxMapSize + 1][MaxMapSize + 1];
extern PlayerState Players[3];  // 1 and 2
extern ShotRecord Shots[MaxShots + 1];  // 1..ShotCount live, in firing order
extern int16_t ShotCount;
extern ExplosionRecord Explosions[MaxExplosions + 1];  // 1..ExplosionCount
extern int16_t ExplosionCount;
extern int16_t FrameCounter;  // 0..9999
extern int16_t DrawPage;      // the page the current frame is drawn on
extern bool PanelDirty;       // redraw the score panel at the next frame start
extern DuelStart StartChoices;  // the map size and frame delay chosen at start

// Adds to a 16-bit counter without wrapping past its largest value.
int16_t AddSaturated(int16_t value, int amount);
// The nearest 16-bit value of a real, clamped to the 16-bit range.
int16_t ToInt16(real v);

// The title word on both pages; leaves the panel font in force.
void DrawTitle();

// Installs the keyboard monitor; the first frame is drawn on page 1.
void StartFrameLoop();
// One pass of the frame loop; true when Esc is held at its end.
bool RunFrame();
// StartFrameLoop, frames until Esc, then LeaveGame.
[[noreturn]] void PlayGame();

// Removes the keyboard monitor, closes graphics and ends with code 0.
[[noreturn]] void LeaveGame();

// "Победил N игрок!" in code page 866.
std::string WinnerText(int winner);

// Names the winner, waits for a line, says goodbye and ends with code 1.
[[noreturn]] void EndGame(int winner);
