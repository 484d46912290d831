// Writing a page as a PNG file.
#include <algorithm>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/pngfile.h"

// Turns a page's palette numbers into PNG data with the 16 entries of kPalette, either a rectangle
// enlarged in memory or a whole page written to a path. Both routes read the page's pixels as they
// are at the call, and give up before encoding when there is no page.
std::vector<unsigned char> HeadlessPng(int left, int top, int right, int bottom, int scale) {
  const uint8_t* pixels = VisiblePagePixels();
  const int w = PageWidth(), h = PageHeight();
  if (!pixels || left < 0 || top < 0 || right >= w || bottom >= h || left > right || top > bottom || scale < 1 ||
      scale > 8)
    return {};
  if (scale == 1 && left == 0 && top == 0 && right == w - 1 && bottom == h - 1)
    return EncodePalettePng(pixels, w, h, kPalette, 16);  // the page as it stands
  const size_t n = size_t(scale), shownW = size_t(right - left + 1);
  const size_t outW = shownW * n, outH = size_t(bottom - top + 1) * n;
  std::vector<uint8_t> out(outW * outH);
  for (size_t y = 0; y < outH; y += n) {
    // y steps by whole blocks, so y / n counts source rows: at scale 3, y = 6 reads row top + 2.
    const uint8_t* row = pixels + (size_t(top) + y / n) * size_t(w) + size_t(left);
    uint8_t* to = out.data() + y * outW;
    if (n == 1) std::copy(row, row + shownW, to);
    else for (size_t x = 0; x < shownW; ++x) std::fill_n(to + x * n, n, row[x]);
    for (size_t k = 1; k < n; ++k) std::copy(to, to + outW, to + k * outW);  // the same row again
  }
  return EncodePalettePng(out.data(), static_cast<int>(outW), static_cast<int>(outH), kPalette, 16);
}

// Any negative page picks the visible one.
bool HeadlessSavePng(const std::string& path, int page) {
  const uint8_t* pixels = page < 0 ? VisiblePagePixels() : PagePixels(page);
  const int w = PageWidth(), h = PageHeight();
  if (!pixels || w <= 0 || h <= 0) return false;
  // Pages hold palette numbers only, so they are the PNG's pixels as they stand.
  return WritePngData(path, EncodePalettePng(pixels, w, h, kPalette, 16));
}
