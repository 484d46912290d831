// Writing a page as a PNG file.
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/pngfile.h"

bool HeadlessSavePng(const std::string& path, int page) {
  const uint8_t* pixels = page < 0 ? VisiblePagePixels() : PagePixels(page);
  const int w = PageWidth(), h = PageHeight();
  if (!pixels || w <= 0 || h <= 0) return false;
  // Pages hold palette numbers only, so they are the PNG's pixels as they stand.
  return WritePngData(path, EncodePalettePng(pixels, w, h, kPalette, 16));
}
