// Everything the game draws during play: the title, the score panel and both players' views.
#include "duel/scene.h"

#include <cmath>

#include "duel/kit.h"
#include "duel/sprites.h"
#include "duel/state.h"
#include "platform/graph.h"

namespace {

// Where the distance box sits.
constexpr int DistanceBoxLeft = 560;

// Shots and the other vehicle show when nearer than this, explosions when
// at most this far.
// Kept: the nearer-than and at-most thresholds differ.
constexpr int SightRange = 80;

const char* const TitleWord = "Velkorin";

void DrawView(int k) {
  const PlayerState& p = Players[k];
  int n = UsableMapSize();
  int c0 = Trunc(p.X / CellSize);
  int r0 = Trunc(p.Y / CellSize);
  int offX = CellSize * c0 - Round(p.X);
  int offY = CellSize * r0 - Round(p.Y);
  for (int a = -2; a <= 2; ++a) {
    for (int b = -2; b <= 2; ++b) {
      int sx = ViewLeft(k) + 160 + CellSize * a + offX;
      int sy = 225 + CellSize * b + offY;
      int c = c0 + a;
      int r = r0 + b;
      if (c >= 0 && c < n && r >= 0 && r < n) {
        int code = Cells[c + 1][r + 1];
        int variant = CellVariants[c + 1][r + 1];
        if (code == CodeWater) variant = FrameCounter % 4 + 1;
        DrawCell(sx, sy, code, variant);
      } else {
        DrawCell(sx, sy, CodeBlock, 1);
      }
    }
  }
  for (int s = 1; s <= ShotCount; ++s)
    if (Distance(p.X, p.Y, Shots[s].X, Shots[s].Y) < SightRange)
      DrawShot(ViewLeft(k) + 160 + Shots[s].X - p.X, 225 + Shots[s].Y - p.Y);
}

}  // namespace

int ViewLeft(int k) { return 300 * k - 300; }

void DrawTitle() {
  SetTextStyle(GothicFont, HorizDir, 6);
  for (int page = 0; page <= 1; ++page) {
    SetActivePage(page);
    // Shadow, body and highlight layers give the word its relief.
    SetColor(White);
    OutTextXY(209, -1, TitleWord);
    SetColor(Brown);
    OutTextXY(212, 2, TitleWord);
    SetColor(Green);
    OutTextXY(211, 1, TitleWord);
    SetColor(LightGreen);
    OutTextXY(212, 1, TitleWord);
    OutTextXY(210, 0, TitleWord);
  }
  SetTextStyle(TriplexFont, HorizDir, 1);
}

void DrawScorePanel() {
  PanelDirty = false;
  const PlayerState& p1 = Players[1];
  const PlayerState& p2 = Players[2];
  const int16_t distance = ToInt16(Distance(p1.X, p1.Y, p2.X, p2.Y));
  for (int page = 0; page <= 1; ++page) {
    SetActivePage(page);
    TextPanel(DistanceBoxLeft, 50, DistanceBoxLeft + 60, 75, IntToText(distance));
    for (int j = 1; j <= 2; ++j) {
      int left = 400 * (j - 1) + 60;
      TextPanel(left, 50, left + 100, 75, IntToText(Players[j].Energy) + "%");
      TextPanel(left, 76, left + 100, 101, IntToText(Players[j].Ammo) + " M");
    }
  }
}

void DrawScene() {
  DrawView(1);
  DrawView(2);

  const PlayerState& p1 = Players[1];
  const PlayerState& p2 = Players[2];
  if (Distance(p1.X, p1.Y, p2.X, p2.Y) < SightRange) {
    DrawBody(160 + p2.X - p1.X, 225 + p2.Y - p1.Y, p2.Heading);
    DrawBody(ViewLeft(2) + 160 + p1.X - p2.X, 225 + p1.Y - p2.Y, p1.Heading);
  }
  DrawBody(160, 225, p1.Heading);
  DrawBody(ViewLeft(2) + 160, 225, p2.Heading);

  DrawExplosions();

  // The cell pictures spill over the windows; black bars on all four sides
  // cut them back, then each window gets its frame. The two views lie far
  // enough apart that neither's bars touch the other's frame.
  SetFillStyle(SolidFill, Black);
  for (int k = 1; k <= 2; ++k) {
    const int left = ViewLeft(k);
    Bar(left + 240, 105, left + 280, 345);
    Bar(left + 40, 105, left + 80, 345);
    Bar(left + 80, 305, left + 240, 345);
    Bar(left + 80, 105, left + 240, 145);
    RaisedFrame(left + 80, 145, left + 240, 305);
  }
}

void DrawBody(real sx, real sy, real heading) {
  SetColor(Black);
  PutPicture(Round(sx) - 10, Round(sy) - 6, BodyImage);
  // Kept: the gun barrel reaches less far up and down than sideways.
  real r = DegToRad(heading);
  Line(Round(sx + 10 * std::cos(r)), Round(sy + 7.5 * std::sin(r)), Round(sx + 15 * std::cos(r)),
       Round(sy + 12.75 * std::sin(r)));
}

void DrawShot(real x, real y) { PutPicture(Round(x) - 5, Round(y) - 5, ShotImage); }

void DrawExplosions() {
  int e = 1;
  while (e <= ExplosionCount) {
    ExplosionRecord& ex = Explosions[e];
    for (int k = 1; k <= 2; ++k) {
      const PlayerState& p = Players[k];
      if (Distance(p.X, p.Y, ex.X, ex.Y) <= SightRange && ex.Timer >= 1 &&
          ex.Timer <= ExplosionLife)
        PutPicture(Round(ViewLeft(k) + ex.X - p.X + 160), Round(ex.Y - p.Y + 225 - 10),
                   ExplosionImages[ex.Timer]);
    }
    ex.Timer = static_cast<int16_t>(ex.Timer - 1);
    if (ex.Timer <= 0) {
      // Kept: the explosion moved into entry e waits for the next frame.
      for (int i = e; i < ExplosionCount; ++i) Explosions[i] = Explosions[i + 1];
      ExplosionCount = static_cast<int16_t>(ExplosionCount - 1);
    }
    ++e;
  }
}
