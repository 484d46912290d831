// Writing a page as a PNG file.
#include "platform/core.h"
#include "platform/headless.h"
#include "platform/pngfile.h"

bool HeadlessSavePng(const std::string& path, int page) {
  if (page < 0) page = Graph.visualPage;
  const uint8_t* pixels = PagePixels(page);
  const int w = Graph.width, h = Graph.height;
  if (!pixels || w <= 0 || h <= 0) return false;
  // Pages hold palette numbers only, so they are the PNG's pixels as they stand.
  return WritePngData(path, EncodePalettePng(pixels, w, h, kPalette, 16));
}
