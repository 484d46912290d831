// Shared state, start-up, the frame loop and the two ways out.
#include "duel/game.h"

#include <cstring>
#include <string>

#include "duel/duel.h"
#include "duel/keyboard.h"
#include "duel/kit.h"
#include "duel/map.h"
#include "duel/players.h"
#include "duel/shots.h"
#include "duel/sprites.h"
#include "platform/crt.h"
#include "platform/graph.h"

int16_t MapSize = 0;
int8_t Cells[MaxMapSize + 1][MaxMapSize + 1];
uint8_t CellVariants[MaxMapSize + 1][MaxMapSize + 1];
PlayerState Players[3];
ShotRecord Shots[MaxShots + 1];
int16_t ShotCount = 0;
ExplosionRecord Explosions[MaxExplosions + 1];
int16_t ExplosionCount = 0;
int16_t FrameCounter = 0;
int16_t DrawPage = 0;
bool PanelDirty = false;
DuelStart StartChoices;

namespace {

// "Введите размер карты (1<N<=100) :" in code page 866.
const std::string SizePrompt =
    "\x82\xA2\xA5\xA4\xA8\xE2\xA5 \xE0\xA0\xA7\xAC\xA5\xE0 \xAA\xA0\xE0\xE2\xEB"
    " (1<N<=100) :";
// "Победил " and " игрок!" in code page 866.
const std::string WinnerHead = "\x8F\xAE\xA1\xA5\xA4\xA8\xAB ";
const std::string WinnerTail = " \xA8\xA3\xE0\xAE\xAA!";

// Closing the window ends the game the way Esc does.
void QuitFromWindow() { LeaveGame(); }

void ReadKeys() {
  PlayerState& p1 = Players[1];
  PlayerState& p2 = Players[2];
  if (Keyboard.IsDown(kKeyUp)) p2.Speed += 1;
  if (Keyboard.IsDown(kKeyDown)) p2.Speed -= 0.5;
  if (Keyboard.IsDown(kKeyRight)) p2.TurnRate += 4;
  if (Keyboard.IsDown(kKeyLeft)) p2.TurnRate -= 4;
  if (Keyboard.IsDown(kKeyW)) p1.Speed += 1;
  if (Keyboard.IsDown(kKeyS)) p1.Speed -= 1;
  if (Keyboard.IsDown(kKeyD)) p1.TurnRate += 4;
  if (Keyboard.IsDown(kKeyA)) p1.TurnRate -= 4;
  if (Keyboard.IsDown(kKeyRightCtrl) && ShotCount < MaxShots && p2.Ammo > 0 && p2.Reload >= 2)
    Fire(2);
  if (Keyboard.IsDown(kKeyLeftCtrl) && ShotCount < MaxShots && p1.Ammo > 0 && p1.Reload >= 2)
    Fire(1);
}

void AdvancePlayers() {
  for (int k = 1; k <= 2; ++k) {
    PlayerState& p = Players[k];
    real r = DegToRad(p.Heading);
    MovePlayer(k, std::cos(r) * p.Speed, std::sin(r) * p.Speed);
    if (p.Reload < 2) p.Reload = static_cast<int16_t>(p.Reload + 1);
    p.Speed = p.Speed / 1.5;
    p.Heading = p.Heading + p.TurnRate;
    p.TurnRate = p.TurnRate / 1.6;
  }
}

}  // namespace

int16_t AddSaturated(int16_t value, int amount) {
  int sum = value + amount;
  if (sum > INT16_MAX) sum = INT16_MAX;
  if (sum < INT16_MIN) sum = INT16_MIN;
  return static_cast<int16_t>(sum);
}

int16_t ToInt16(real v) {
  int32_t i = Round(v);
  if (i > INT16_MAX) i = INT16_MAX;
  if (i < INT16_MIN) i = INT16_MIN;
  return static_cast<int16_t>(i);
}

void ResetDuel() {
  MapSize = 0;
  std::memset(Cells, 0, sizeof Cells);
  std::memset(CellVariants, 0, sizeof CellVariants);
  std::memset(Players, 0, sizeof Players);
  std::memset(Shots, 0, sizeof Shots);
  ShotCount = 0;
  std::memset(Explosions, 0, sizeof Explosions);
  ExplosionCount = 0;
  FrameCounter = 0;
  DrawPage = 0;
  PanelDirty = false;
  StartChoices = DuelStart{};
  ResetKeyboardMonitor();
  ResetKit();
  ResetSprites();
}

void DrawTitle() {
  SetTextStyle(GothicFont, HorizDir, 6);
  for (int page = 0; page <= 1; ++page) {
    SetActivePage(page);
    // Shadow, body and highlight layers give the word its relief.
    SetColor(15);
    OutTextXY(209, -1, "Velkorin");
    SetColor(6);
    OutTextXY(212, 2, "Velkorin");
    SetColor(2);
    OutTextXY(211, 1, "Velkorin");
    SetColor(10);
    OutTextXY(212, 1, "Velkorin");
    OutTextXY(210, 0, "Velkorin");
  }
  SetTextStyle(TriplexFont, HorizDir, 1);
}

bool RunFrame() {
  if (PanelDirty) DrawScorePanel();
  UpdateShots();
  FrameCounter = static_cast<int16_t>(FrameCounter + 1);
  if (FrameCounter >= 10000) FrameCounter = 0;
  if (FrameCounter % 800 == 0) SpawnPickups();
  DrawPage = static_cast<int16_t>(1 - DrawPage);
  SetActivePage(DrawPage);
  DrawScene();
  SetVisualPage(DrawPage);
  Delay(StartChoices.FrameMs);
  ReadKeys();
  AdvancePlayers();
  return Keyboard.IsDown(kKeyEsc);
}

void LeaveGame() {
  // Done does nothing when the monitor is not installed, so every way out
  // may call it.
  Keyboard.Done();
  CloseGraph();
  Halt(0);
}

std::string WinnerText(int winner) {
  return WinnerHead + IntToText(static_cast<int16_t>(winner)) + WinnerTail;
}

void EndGame(int winner) {
  Keyboard.Done();
  SetVisualPage(0);
  SetActivePage(0);
  SetTextStyle(DefaultFont, HorizDir, 1);
  AutoSize = true;
  GameMessage(WinnerText(winner));
  // The key that closed the box is still waiting and starts this line.
  ReadLine();
  CloseGraph();
  WriteOutput(" Bue.");
  Halt(1);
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

  int32_t size = StartChoices.MapSize;
  while (size < 2 || size > MaxMapSize) AskNumber(SizePrompt, size);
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

void PlayGame() {
  StartFrameLoop();
  while (!RunFrame()) {
  }
  LeaveGame();
}
