// Writing a page as a PNG file.
#include <vector>

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/pngfile.h"

bool HeadlessSavePng(const std::string& path, int page) {
  const uint8_t* pixels = page < 0 ? VisiblePagePixels() : PagePixels(page);
  const int w = PageWidth(), h = PageHeight();
  if (!pixels || w <= 0 || h <= 0) return false;
  std::vector<uint32_t> rgb(size_t(w) * size_t(h));
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = kPalette[pixels[i] & 15];
  return WritePngFile(path, rgb.data(), w, h);
}
