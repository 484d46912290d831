// The 3D command's dialogs and its view loop over the full screen.
#include "plotter/shell/surface.h"

#include <cstdint>

#include "platform/crt.h"
#include "platform/graph.h"
#include "plotter/shell/loopstate.h"
#include "plotter/shell/messages.h"
#include "plotter/surface3d/sampling.h"
#include "plotter/surface3d/surfacedraw.h"
#include "plotter/surface3d/surfaceview.h"
#include "uikit/dialogs.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

namespace {

constexpr real AngleStep = 3.14159265358979323846 / 40;  // 4.5 degrees
constexpr real ZoomFactor = 1.3;
constexpr real ShiftStep = 20;  // pixels
constexpr unsigned char SpaceKey = 0x20;
constexpr unsigned char EnterKey = 0x0D;

// A whole number from the box with the prompt of a message slot. A value of
// zero or below gives no region or grid: the box opens again from the
// default.
int16_t AskPositive(int slot, int16_t start) {
  int16_t value = start;
  InputInteger(value, Message(slot));
  while (value <= 0) {
    value = start;
    InputInteger(value, Message(slot));
  }
  return value;
}

void ClearScreen() { FillBox(0, 0, GetMaxX(), GetMaxY(), PanelFill); }

// A zoom beyond the bounds changes nothing.
void SetPixelsPerUnit(real p) {
  if (p >= MinPixelsPerUnit && p <= MaxPixelsPerUnit) Surface.PixelsPerUnit = p;
}

// The full picture stays until a key, which is dropped; an Escape read
// while it was drawn ends the view loop afterwards. A blank stops it at
// once, with no wait.
void ShowFullPicture(bool coloured, unsigned char& key) {
  const PlotResult r = DrawSurface(coloured);
  if (r.KeyRead) key = r.Key;
  if (r.End == PlotFinished) ReadKey();
}

// One key of the view loop, over the cleared screen; the full picture may
// replace the key with one read while it draws.
void ActOnKey(unsigned char& key) {
  switch (key) {
    // An arrow key's scan code, or the capital letter with its code (P,
    // H, M, K); the arrow's leading zero byte only redraws.
    case kScanDown: Surface.Tilt += AngleStep; break;
    case kScanUp: Surface.Tilt -= AngleStep; break;
    case kScanRight: Surface.Turn += AngleStep; break;
    case kScanLeft: Surface.Turn -= AngleStep; break;
    case SpaceKey: ShowFullPicture(true, key); break;
    case EnterKey: ShowFullPicture(false, key); break;
    case '+': SetPixelsPerUnit(Surface.PixelsPerUnit * ZoomFactor); break;
    case '-': SetPixelsPerUnit(Surface.PixelsPerUnit / ZoomFactor); break;
    // The keypad digits, with Num Lock on.
    case '6': Surface.ShiftX += ShiftStep; break;
    case '4': Surface.ShiftX -= ShiftStep; break;
    case '8': Surface.ShiftY += ShiftStep; break;
    case '2': Surface.ShiftY -= ShiftStep; break;
    default: break;  // Esc ends the loop; anything else only redraws
  }
}

}  // namespace

void Show3D(const std::string& text, int colour) {
  if (text.find(';') != std::string::npos) return;

  const int16_t side = AskPositive(MsgFieldPrompt, 15);
  int16_t divisions = AskPositive(MsgBreaksPrompt, 50);
  if (divisions > MaxDivisions) divisions = MaxDivisions;
  const int16_t stride = AskPositive(MsgFastPrompt, 5);

  // The heights table keeps its contents; every other field starts afresh.
  Surface.FieldSide = side;
  Surface.Divisions = divisions;
  Surface.PreviewStride = stride;
  // Kept: the start angles are 45 radians, not degrees.
  Surface.Turn = 45;
  Surface.Tilt = 45;
  Surface.ShiftX = 0;
  Surface.ShiftY = 0;
  Surface.PixelsPerUnit = 30;
  Surface.GridStep = static_cast<real>(side) / divisions;
  Surface.SurfaceColour = colour;

  SetMouseVisible(false);
  DrawProgressPanel();
  const bool seeded = SeedHeightRange(text);
  SampleSurface(text, seeded);  // a blank ends it early; its keys go unused
  ClearScreen();

  unsigned char key = 0;
  do {
    DrawPreview();
    key = ReadKey();
    ClearScreen();
    ActOnKey(key);
  } while (key != EscKey);
  SetMouseVisible(true);
}
