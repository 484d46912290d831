// The axes, the quick point preview and the full wireframe of the 3D view.
#include "plotter/surface3d/surfacedraw.h"

#include "platform/crt.h"
#include "platform/graph.h"
#include "plotter/plot/colours.h"
#include "plotter/surface3d/projection.h"
#include "plotter/surface3d/surfaceview.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

void DrawQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  Line(x1, y1, x2, y2);
  Line(x3, y3, x2, y2);
  Line(x3, y3, x4, y4);
  Line(x1, y1, x4, y4);
}

void DrawAxes3D() {
  const real half = static_cast<real>(Surface.FieldSide) / 2;
  const int ox = ProjectX(0, 0, 0), oy = ProjectY(0, 0, 0);
  const int xx = ProjectX(half, 0, 0), xy = ProjectY(half, 0, 0);
  const int yx = ProjectX(0, half, 0), yy = ProjectY(0, half, 0);
  const int zx = ProjectX(0, 0, half), zy = ProjectY(0, 0, half);
  SetMouseVisible(false);
  SetColor(GridColour);
  Line(ox, oy, xx, xy);
  Line(ox, oy, yx, yy);
  Line(ox, oy, zx, zy);
  SetColor(AxisColour);
  OutTextXY(xx, xy, "X");
  OutTextXY(yx, yy, "Y");
  OutTextXY(zx, zy, "Z");
  SetMouseVisible(true);
}

void DrawPreview() {
  const int n = Surface.Divisions;
  const int f = Surface.PreviewStride;
  SetMouseVisible(false);
  if (n >= 1 && n <= MaxDivisions && f >= 1) {
    // Kept: the last row and column (index n) are never in the preview.
    const int m = (n - 1) / f;
    for (int a = 0; a <= m; a++)
      for (int b = 0; b <= m; b++) {
        const int i = a * f, j = b * f;
        // Kept: a point without a value is drawn at height 320, normally
        // far off the screen.
        const real x = GridX(i), y = GridY(j), z = GridZ(i, j);
        PutPixel(ProjectX(x, y, z), ProjectY(x, y, z), Surface.SurfaceColour);
      }
  }
  DrawAxes3D();
  SetMouseVisible(true);
}

namespace {

// The screen pixels of every grid point, projected once per picture.
int PointX[MaxDivisions + 1][MaxDivisions + 1];
int PointY[MaxDivisions + 1][MaxDivisions + 1];

void ProjectGrid(int n) {
  for (int i = 0; i <= n; i++)
    for (int j = 0; j <= n; j++) {
      const real x = GridX(i), y = GridY(j), z = GridZ(i, j);
      PointX[i][j] = ProjectX(x, y, z);
      PointY[i][j] = ProjectY(x, y, z);
    }
}

bool CellHasValues(int i, int j) {
  const auto& h = Surface.Heights;
  return h[i][j] != NoHeight && h[i + 1][j] != NoHeight && h[i + 1][j + 1] != NoHeight &&
         h[i][j + 1] != NoHeight;
}

// Eight bars at the left edge, level 1 at the bottom to level 8 at the top.
void DrawLegend() {
  const int maxY = GetMaxY();
  for (int k = 0; k <= 7; k++)
    FillBox(2, maxY - Round(maxY * k / 8.0), 10, maxY - Round(maxY * (k + 1) / 8.0), LevelColour(k + 1));
}

}  // namespace

PlotResult DrawSurface(bool coloured) {
  PlotResult result;
  const int n = Surface.Divisions;
  if (n < 1 || n > MaxDivisions) return result;
  SetMouseVisible(false);
  DrawAxes3D();
  ProjectGrid(n);
  for (int i = 0; i <= n - 1; i++)
    for (int j = 0; j <= n - 1; j++) {
      if (KeyPressed()) {
        result.KeyRead = true;
        result.Key = ReadKey();
        if (result.Key == ' ') {  // stops at once: what is drawn stays, no legend
          result.End = PlotStoppedByKey;
          SetMouseVisible(true);
          return result;
        }
      }
      if (!CellHasValues(i, j)) continue;
      SetColor(coloured ? HeightColour(Surface.Heights[i][j]) : Surface.SurfaceColour);
      DrawQuad(PointX[i][j], PointY[i][j], PointX[i + 1][j], PointY[i + 1][j], PointX[i + 1][j + 1],
               PointY[i + 1][j + 1], PointX[i][j + 1], PointY[i][j + 1]);
    }
  DrawLegend();
  SetMouseVisible(true);
  return result;
}
