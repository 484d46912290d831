// The game's pictures: drawn and captured at start-up, then put in copy mode.
#include "duel/sprites.h"

#include "duel/kit.h"
#include "duel/state.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "uikit/panels.h"

PictureRecord Pictures;

namespace {

// The rectangle (x1, y1)-(x2, y2) of the active page, in a block of
// exactly its size.
void Capture(ImageBuffer& image, int x1, int y1, int x2, int y2) {
  image.assign(ImageSize(x1, y1, x2, y2), 0);
  GetImage(x1, y1, x2, y2, image.data());
}

void CaptureCell(ImageBuffer& image) { Capture(image, 0, 0, 40, 40); }

// A circle in a colour; a negative radius draws nothing.
void ColourCircle(int x, int y, int radius, int colour) {
  if (radius < 0) return;
  SetColor(colour);
  Circle(x, y, radius);
}

void BuildMedkit() {
  FillNoise(0, 0, 40, 40, White, LightGray, 300);
  RaisedFrame(0, 0, 40, 40);
  // The black shadow of the cross, then the red cross two pixels up and left.
  FillNoise(7, 17, 37, 27, Black, Red, 0);
  FillNoise(17, 7, 27, 37, Black, Red, 0);
  FillNoise(5, 15, 35, 25, Red, LightRed, 130);
  FillNoise(15, 5, 25, 35, Red, LightRed, 130);
  CaptureCell(MedkitImage);
}

void BuildAmmo() {
  static const int StripeColours[4] = {White, LightGray, DarkGray, Black};
  for (int i = 0; i <= 10; i++) {
    for (int k = 0; k < 4; k++) {
      SetColor(StripeColours[k]);
      Line(4 * i + k, 0, 4 * i + k, 40);
    }
  }
  TextButton(13, 13, 25, 25, "M");
  RaisedFrame(0, 0, 40, 40);
  CaptureCell(AmmoImage);
}

// The rings shrink by one pixel from variant to variant, so cycling the
// variants animates the water.
void BuildWater(int v) {
  FillNoise(0, 0, 40, 40, LightBlue, LightBlue, 1);
  for (int j = 0; j <= 9; j++) {
    for (int centreX = 20; centreX <= 21; centreX++) {
      ColourCircle(centreX, 20, 4 * j - v, White);
      ColourCircle(centreX, 20, 4 * j - v + 1, LightBlue);
      ColourCircle(centreX, 20, 4 * j - v + 2, Blue);
      ColourCircle(centreX, 20, 4 * j - v + 3, Black);
    }
  }
  RaisedFrame(0, 0, 40, 40);
  CaptureCell(CellImages[CodeWater + 1][v]);
}

void BuildCellVariant(int v) {
  BuildWater(v);

  FillNoise(0, 0, 40, 40, LightGray, White, 1000);  // indestructible block
  RaisedFrame(0, 0, 40, 40);
  CaptureCell(CellImages[CodeBlock + 1][v]);

  FillNoise(0, 0, 40, 40, DarkGray, Brown, 1800);  // strongest wall
  RaisedFrame(0, 0, 40, 40);
  CaptureCell(CellImages[CodeStrongestWall + 1][v]);

  // Walls of strength 1..4: the weaker, the fewer brown and more green dots.
  for (int w = 2; w <= 5; w++) {
    FillNoise(0, 0, 40, 40, DarkGray, Brown, 100 * w);
    RaisedFrame(0, 0, 40, 40);
    for (int k = 0; k < 3000 - 500 * w; k++) {
      const int x = Random(40);
      const int y = Random(40);
      PutPixel(x, y, Green);
    }
    CaptureCell(CellImages[w][v]);
  }

  FillNoise(0, 0, 40, 40, Green, Cyan, Random(250) + 200);  // floor, no frame
  CaptureCell(CellImages[CodeFloor + 1][v]);
}

// A black disc with a grey dome, a white highlight up and left and a blue
// rim on the right; the capture cuts it flat at top and bottom.
void BuildBody() {
  SetColor(Black);
  for (int i = 1; i <= 9; i++) {
    Circle(10, 10, i);
    Circle(11, 10, i);
  }
  SetColor(DarkGray);
  for (int i = 3; i <= 5; i++) {
    Circle(8, 7, i);
    Circle(8, 8, i);
  }
  SetColor(LightGray);
  for (int i = 1; i <= 3; i++) {
    Circle(7, 7, i);
    Circle(8, 7, i);
  }
  SetColor(White);
  Circle(6, 7, 1);
  Circle(7, 7, 1);
  SetColor(Blue);
  for (int i = 2; i <= 3; i++) {
    Arc(11, 10, 230 + 19 * i, 430 - 19 * i, 10 - i);
    Arc(12, 10, 230 + 19 * i, 430 - 19 * i, 10 - i);
  }
  Capture(BodyImage, 1, 4, 20, 16);
}

void BuildShot() {
  DrawCell(1, 1, CodeWeakestWall, 1);  // the weakest wall as background
  ColourCircle(5, 5, 4, Green);
  ColourCircle(5, 5, 3, LightRed);
  ColourCircle(5, 5, 2, Yellow);
  ColourCircle(5, 5, 1, White);
  Capture(ShotImage, 2, 2, 8, 8);
}

// Frame 10 is a white and yellow flash, frame 1 dark red and grey smoke.
void BuildExplosions() {
  for (int j = 1; j <= 10; j++) {
    DrawCell(0, 0, CodeFloor, 1);
    Spray(10, 10, 6, White, 200 * (j - 5));
    Spray(10, 10, 8, Red, 50 * (6 - j));
    Spray(10, 10, 7, Yellow, 50 * (j - 2));
    Spray(10, 10, 10, LightGray, 100 - 27 * j);
    Spray(10, 10, 11, DarkGray, 150 - 25 * j);
    Capture(ExplosionImages[j], 0, 0, 20, 20);
  }
}

}  // namespace

void BuildSprites() {
  BuildMedkit();
  BuildAmmo();
  // Kept: variant 4 of every code is built though only water shows it.
  for (int v = 1; v <= 4; v++) BuildCellVariant(v);

  // The grass background for the vehicle picture.
  FillNoise(0, 0, 40, 40, Green, Cyan, Random(250) + 200);
  BuildBody();
  BuildShot();
  BuildExplosions();
}

void PutPicture(int x, int y, const ImageBuffer& image) {
  if (!image.empty()) PutImage(x, y, image.data(), NormalPut);
}

void DrawCell(int x, int y, int code, int variant) {
  if (code == CodeEnergy) {
    PutPicture(x, y, MedkitImage);
  } else if (code == CodeAmmo) {
    PutPicture(x, y, AmmoImage);
  } else if (code >= CodeBlock && code <= CodeWater && variant >= 1 && variant <= 4) {
    PutPicture(x, y, CellImages[code + 1][variant]);
  }
}

void FillNoise(int x1, int y1, int x2, int y2, int background, int dotColour, int count) {
  FillBox(x1, y1, x2, y2, background);
  // Kept: no dot falls on the last column or row.
  for (int k = 0; k < count; k++) {
    const int x = x1 + Random(x2 - x1);
    const int y = y1 + Random(y2 - y1);
    PutPixel(x, y, dotColour);
  }
}

void Spray(int cx, int cy, int r, int colour, int count) {
  // With a negative radius no point could ever lie near enough.
  if (r < 0) return;
  for (int k = 0; k < count; k++) {
    int x, y;
    do {
      x = cx + Random(2 * r) - r;
      y = cy + Random(2 * r) - r;
    } while ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r);
    PutPixel(x, y, colour);
  }
}

void ResetSprites() { Pictures = PictureRecord{}; }
