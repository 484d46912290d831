// The 3D command's dialogs and its view loop over the full screen.
#include "plotter/shell/surface.h"

#include <cstdint>

#include "platform/crt.h"
#include "platform/graph.h"
#include "plotter/shell/messages.h"
#include "plotter/shell/styles.h"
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

// A whole number from the box with the prompt of a message slot. A value of
// zero or below has no sensible region or grid: the box opens again,
// showing the refused value for correction.
int16_t AskPositive(int16_t start, int slot) {
  int16_t value = start;
  do InputInteger(value, Messages[Language][slot]);
  while (value <= 0);
  return value;
}

void ClearScreen() { FillBox(0, 0, GetMaxX(), GetMaxY(), PanelFill); }

void Zoom(real factor) {
  const real p = Surface.PixelsPerUnit * factor;
  if (p >= MinPixelsPerUnit && p <= MaxPixelsPerUnit) Surface.PixelsPerUnit = p;
}

// One key of the view loop; the screen has just been cleared.
void ActOnKey(unsigned char key) {
  switch (key) {
    case 'P': Surface.Tilt += AngleStep; break;  // Down
    case 'H': Surface.Tilt -= AngleStep; break;  // Up
    case 'M': Surface.Turn += AngleStep; break;  // Right
    case 'K': Surface.Turn -= AngleStep; break;  // Left
    case ' ': DrawSurface(true); break;
    case 13: DrawSurface(false); break;
    case '+': Zoom(ZoomFactor); break;
    case '-': Zoom(1 / ZoomFactor); break;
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

  const int16_t side = AskPositive(15, 51);
  int16_t divisions = AskPositive(50, 52);
  if (divisions > MaxDivisions) divisions = MaxDivisions;
  const int16_t stride = AskPositive(5, 53);

  // The heights table keeps its contents; every other field starts afresh.
  Surface.FieldSide = side;
  Surface.Divisions = divisions;
  Surface.PreviewStride = stride;
  Surface.Turn = 45;
  Surface.Tilt = 45;
  Surface.ShiftX = 0;
  Surface.ShiftY = 0;
  Surface.PixelsPerUnit = 30;
  Surface.GridStep = static_cast<real>(side) / divisions;
  Surface.SurfaceColour = colour;
  Surface.AxisColour = AxisColour;
  Surface.GridColour = GridColour;

  SetMouseVisible(false);
  DrawProgressPanel();
  const bool seeded = SeedHeightRange(text);
  SampleSurface(text, seeded);
  ClearScreen();

  Surface.Key = 0;
  do {
    DrawPreview();
    Surface.Key = ReadKey();
    ClearScreen();
    ActOnKey(Surface.Key);
  } while (Surface.Key != 27);
  SetMouseVisible(true);
}
