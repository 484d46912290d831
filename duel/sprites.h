// The game's pictures: drawn with plain graphics operations in the top-left
// corner of the active page at start-up, captured with GetImage, and from
// then on put with PutImage in copy mode.
#pragma once

#include <vector>

// One captured picture, in the platform's GetImage format; empty until
// BuildSprites has run.
using ImageBuffer = std::vector<unsigned char>;

// Every picture of the game; the type holds the start values (all empty).
struct PictureRecord {
  // CellImages[r][c]: cell code r - 1 (r = 0..7), variant c = 1..4
  // (column 0 unused); 41 x 41.
  ImageBuffer CellImages[8][5];
  ImageBuffer MedkitImage;  // cell code -3, 41 x 41
  ImageBuffer AmmoImage;    // cell code -2, 41 x 41
  ImageBuffer BodyImage;    // the vehicle, 20 x 13
  ImageBuffer ShotImage;    // a shot, 7 x 7
  // ExplosionImages[1..10] (index 0 unused), 21 x 21; frame 10 shows first.
  ImageBuffer ExplosionImages[11];
};
extern PictureRecord Pictures;
// The pictures by their own names, as the drawing code reads them.
inline ImageBuffer (&CellImages)[8][5] = Pictures.CellImages;
inline ImageBuffer& MedkitImage = Pictures.MedkitImage;
inline ImageBuffer& AmmoImage = Pictures.AmmoImage;
inline ImageBuffer& BodyImage = Pictures.BodyImage;
inline ImageBuffer& ShotImage = Pictures.ShotImage;
inline ImageBuffer (&ExplosionImages)[11] = Pictures.ExplosionImages;

// Draws and captures every picture above in the top-left corner of the
// active page (within 60 x 60 pixels; the drawing stays there), using Random.
// Expects AutoSize off and the 8 x 8 font.
void BuildSprites();

// PutImage of one picture at (x, y), top left; nothing for an empty one.
void PutPicture(int x, int y, const ImageBuffer& image);

// Puts the picture of a cell code (-3..6) and variant (1..4) at (x, y),
// top left. Codes or variants outside these ranges draw nothing.
void DrawCell(int x, int y, int code, int variant);

// Fills (x1, y1)-(x2, y2) with background, then puts count dots of the dot
// colour at random places inside, never on the last column or row.
void FillNoise(int x1, int y1, int x2, int y2, int background, int dotColour, int count);

// Puts count dots of the colour at random places no farther than r from
// (cx, cy). A count <= 0 or a negative r draws nothing.
void Spray(int cx, int cy, int r, int colour, int count);

// Pictures = PictureRecord{}: frees every picture (back to the start state).
void ResetSprites();
