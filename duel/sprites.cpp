#include "duel/sprites.h"

#include "platform/graph.h"

ImageBuffer CellImages[8][5];
ImageBuffer MedkitImage;
ImageBuffer AmmoImage;
ImageBuffer BodyImage;
ImageBuffer ShotImage;
ImageBuffer ExplosionImages[11];

void BuildSprites() {}

void PutPicture(int x, int y, const ImageBuffer& image) {
  if (!image.empty()) PutImage(x, y, image.data(), NormalPut);
}

void DrawCell(int x, int y, int code, int variant) { (void)x, (void)y, (void)code, (void)variant; }

void FillNoise(int, int, int, int, int, int, int) {}

void Spray(int, int, int, int, int) {}

void ResetSprites() {}
