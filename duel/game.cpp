// Start-up and the frame loop: the top of the game, which calls every
// other module.
#include "duel/game.h"

#include <cmath>
#include <string>

#include "duel/endings.h"
#include "duel/keymonitor.h"
#include "duel/kit.h"
#include "duel/map.h"
#include "duel/players.h"
#include "duel/scene.h"
#include "duel/shots.h"
#include "duel/sprites.h"
#include "duel/state.h"
#include "platform/crt.h"
#include "platform/graph.h"

DuelStart StartChoices;

namespace {

// "Введите размер карты (1<N<=100) :" in code page 866.
const std::string SizePrompt =
    "\x82\xA2\xA5\xA4\xA8\xE2\xA5 \xE0\xA0\xA7\xAC\xA5\xE0 \xAA\xA0\xE0\xE2\xEB"
    " (1<N<=100) :";

constexpr int MinMapSize = 2;
// The pause that paces the game, once per frame.
// FrameCounter runs 0..FrameCounterLimit - 1.
constexpr int FrameCounterLimit = 10000;
// New pickups appear whenever FrameCounter is a multiple of this.
constexpr int PickupPeriod = 800;
// A player may fire again this many frames after a shot.
constexpr int ReloadFrames = 2;

// Closing the window ends the game the way Esc does.
void QuitFromWindow() { LeaveGame(); }

void ReadKeys() {
  PlayerState& p1 = Players[1];
  PlayerState& p2 = Players[2];
  // Kept: player 2 brakes by 0.5, player 1 by 1.
  if (Keyboard.IsDown(kKeyUp)) p2.Speed += 1;
  if (Keyboard.IsDown(kKeyDown)) p2.Speed -= 0.5;
  if (Keyboard.IsDown(kKeyRight)) p2.TurnRate += 4;
  if (Keyboard.IsDown(kKeyLeft)) p2.TurnRate -= 4;
  if (Keyboard.IsDown(kKeyW)) p1.Speed += 1;
  if (Keyboard.IsDown(kKeyS)) p1.Speed -= 1;
  if (Keyboard.IsDown(kKeyD)) p1.TurnRate += 4;
  if (Keyboard.IsDown(kKeyA)) p1.TurnRate -= 4;
  if (Keyboard.IsDown(kKeyRightCtrl) && ShotCount < MaxShots && p2.Ammo > 0 &&
      p2.Reload >= ReloadFrames)
    Fire(2);
  if (Keyboard.IsDown(kKeyLeftCtrl) && ShotCount < MaxShots && p1.Ammo > 0 &&
      p1.Reload >= ReloadFrames)
    Fire(1);
}

void AdvancePlayers() {
  for (int k = 1; k <= 2; ++k) {
    PlayerState& p = Players[k];
    real r = DegToRad(p.Heading);
    MovePlayer(k, std::cos(r) * p.Speed, std::sin(r) * p.Speed);
    if (p.Reload < ReloadFrames) p.Reload = static_cast<int16_t>(p.Reload + 1);
    p.Speed = p.Speed / 1.5;
    p.Heading = p.Heading + p.TurnRate;
    p.TurnRate = p.TurnRate / 1.6;
  }
}

// StartFrameLoop, frames until Esc, then LeaveGame.
[[noreturn]] void PlayGame() {
  StartFrameLoop();
  while (!RunFrame()) {
  }
  LeaveGame();
}

}  // namespace

void ResetDuel() {
  ResetState();
  StartChoices = DuelStart{};
  ResetKeyboardMonitor();
  ResetKit();
  ResetSprites();
}

void DuelMain() { DuelMainWith(DuelStart{}); }

void DuelMainWith(const DuelStart& start) {
  ResetDuel();
  StartChoices = start;
  SetQuitHandler(QuitFromWindow);
  int driver = VGA;
  int mode = VGAMed;
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) Halt(1);

  // A size given at start answers the prompt; otherwise it is asked until
  // it lies in range.
  int32_t size = StartChoices.MapSize;
  while (size < MinMapSize || size > MaxMapSize) AskNumber(SizePrompt, size);
  MapSize = static_cast<int16_t>(size);

  Randomize();
  BuildSprites();
  GenerateMap();
  // Both pages start blank: the pictures were drawn on page 0.
  SetActivePage(1);
  ClearDevice();
  SetActivePage(0);
  ClearDevice();
  DrawTitle();
  DrawScorePanel();

  PlayGame();
}

void StartFrameLoop() {
  SetQuitHandler(QuitFromWindow);
  DrawPage = 0;
  Keyboard.Init();
}

bool RunFrame() {
  if (PanelDirty) DrawScorePanel();
  UpdateShots();
  FrameCounter = static_cast<int16_t>(FrameCounter + 1);
  // Kept: at the wrap to 0 pickups come after 400 frames, not 800.
  if (FrameCounter >= FrameCounterLimit) FrameCounter = 0;
  if (FrameCounter % PickupPeriod == 0) SpawnPickups();
  DrawPage = static_cast<int16_t>(1 - DrawPage);
  SetActivePage(DrawPage);
  DrawScene();
  SetVisualPage(DrawPage);
  Delay(StartChoices.FrameMs);
  ReadKeys();
  AdvancePlayers();
  // Kept: Esc counts only when it is held at the end of a frame.
  return Keyboard.IsDown(kKeyEsc);
}
