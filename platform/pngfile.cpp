// PNG files of pictures in 0xRRGGBB pixels: 8-bit RGB, one zlib stream.
#include "platform/pngfile.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/filewrite.h"
#include "platform/pngdeflate.h"

namespace {

constexpr int kMaxColours = 16;  // what fits in 4 bits a pixel
constexpr uint8_t kDepthRgb = 8, kColourRgb = 2;
constexpr uint8_t kDepthPalette = 4, kColourPalette = 3;

void Put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
}

void Chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, PngCrc32(out.data() + start, out.size() - start));
}

// The picture's size is one PNG can hold and one whose rows can be counted.
bool SizeFits(int w, int h) {
  return w > 0 && h > 0 &&
         static_cast<uint64_t>(w) * static_cast<uint64_t>(h) <= (uint64_t(1) << 31);
}

// The file around rows (each led by its filter byte), or empty when
// they cannot be compressed. The extra chunks (PLTE, tRNS) go between
// the header and the data.
std::vector<unsigned char> Assemble(
    int w, int h, uint8_t depth, uint8_t colourType, const std::vector<unsigned char>& rows,
    const std::vector<std::pair<const char*, std::vector<unsigned char>>>& extra) {
  std::vector<unsigned char> packed;
  if (!PngDeflate(rows, packed)) return {};

  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  Put32(header, static_cast<uint32_t>(w));
  Put32(header, static_cast<uint32_t>(h));
  header.insert(header.end(), {depth, colourType, 0, 0, 0});
  Chunk(png, "IHDR", header);
  for (const auto& [type, data] : extra) Chunk(png, type, data);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", {});
  return png;
}

std::vector<unsigned char> EncodeRgb(const uint32_t* rgb, int w, int h, const PngOptions& options) {
  std::vector<unsigned char> rows;
  rows.reserve(size_t(h) * (1 + 3 * size_t(w)));
  for (int y = 0; y < h; ++y) {
    rows.push_back(0);  // no filter
    const uint32_t* row = rgb + size_t(y) * size_t(w);
    for (int x = 0; x < w; ++x) {
      rows.push_back(static_cast<unsigned char>(row[x] >> 16));
      rows.push_back(static_cast<unsigned char>(row[x] >> 8));
      rows.push_back(static_cast<unsigned char>(row[x]));
    }
  }
  std::vector<std::pair<const char*, std::vector<unsigned char>>> extra;
  if (options.Transparent) {
    // The colour key: each sample in 16 bits.
    const uint32_t c = *options.Transparent;
    extra.push_back({"tRNS",
                     {0, static_cast<unsigned char>(c >> 16), 0, static_cast<unsigned char>(c >> 8),
                      0, static_cast<unsigned char>(c)}});
  }
  return Assemble(w, h, kDepthRgb, kColourRgb, rows, extra);
}

}  // namespace

std::vector<unsigned char> EncodePalettePng(const uint8_t* pixels, int w, int h,
                                            const uint32_t* palette, int colours,
                                            const PngOptions& options) {
  if (pixels == nullptr || palette == nullptr || !SizeFits(w, h)) return {};
  if (colours < 1 || colours > kMaxColours) return {};
  const size_t stride = 1 + (size_t(w) + 1) / 2;
  std::vector<unsigned char> rows(stride * size_t(h), 0);
  // Two pixels a byte, the left one in the high half; the largest number
  // seen tells at the end whether every one lay in the palette.
  const size_t pairs = size_t(w) / 2;
  unsigned largest = 0;
  for (int y = 0; y < h; ++y) {
    const uint8_t* in = pixels + size_t(y) * size_t(w);
    unsigned char* out = rows.data() + size_t(y) * stride + 1;  // after the filter byte 0
    for (size_t i = 0; i < pairs; ++i) {
      const unsigned left = in[2 * i], right = in[2 * i + 1];
      largest = std::max(largest, std::max(left, right));
      out[i] = static_cast<unsigned char>((left << 4 | right) & 0xFF);
    }
    if (w % 2 != 0) {
      const unsigned last = in[w - 1];
      largest = std::max(largest, last);
      out[pairs] = static_cast<unsigned char>((last << 4) & 0xFF);
    }
  }
  if (largest >= static_cast<unsigned>(colours)) return {};
  std::vector<std::pair<const char*, std::vector<unsigned char>>> extra;
  std::vector<unsigned char> plte;
  int transparent = -1;
  for (int i = 0; i < colours; ++i) {
    const uint32_t c = palette[i] & 0xFFFFFFu;
    plte.insert(plte.end(), {static_cast<unsigned char>(c >> 16),
                             static_cast<unsigned char>(c >> 8), static_cast<unsigned char>(c)});
    if (options.Transparent && transparent < 0 && c == (*options.Transparent & 0xFFFFFFu))
      transparent = i;
  }
  extra.push_back({"PLTE", plte});
  if (transparent >= 0) {
    // Alpha for the entries up to the transparent one; the rest stay opaque.
    std::vector<unsigned char> alpha(size_t(transparent) + 1, 255);
    alpha.back() = 0;
    extra.push_back({"tRNS", alpha});
  }
  return Assemble(w, h, kDepthPalette, kColourPalette, rows, extra);
}

std::vector<unsigned char> EncodePng(const uint32_t* rgb, int w, int h, const PngOptions& options) {
  if (rgb == nullptr || !SizeFits(w, h)) return {};
  // The colours in order of their first pixel, the transparent one first,
  // so that its tRNS entry is the only one; more than 16 take RGB.
  std::array<uint32_t, kMaxColours> palette{};
  int colours = 0;
  if (options.Transparent) palette[colours++] = *options.Transparent & 0xFFFFFFu;
  const size_t count = size_t(w) * size_t(h);
  std::vector<uint8_t> pixels(count);
  uint32_t last = 0;
  uint8_t lastIndex = 0;
  bool haveLast = false;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t c = rgb[i] & 0xFFFFFFu;
    if (!haveLast || c != last) {
      int k = 0;
      while (k < colours && palette[size_t(k)] != c) ++k;
      if (k == colours) {
        if (colours == kMaxColours) return EncodeRgb(rgb, w, h, options);
        palette[size_t(colours++)] = c;
      }
      last = c;
      lastIndex = static_cast<uint8_t>(k);
      haveLast = true;
    }
    pixels[i] = lastIndex;
  }
  return EncodePalettePng(pixels.data(), w, h, palette.data(), colours, options);
}

bool WritePngData(const std::string& path, const std::vector<unsigned char>& png) {
  if (png.empty()) return false;
  std::string error;
  return WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error);
}

bool WritePngFile(const std::string& path, const uint32_t* rgb, int w, int h,
                  const PngOptions& options) {
  return WritePngData(path, EncodePng(rgb, w, h, options));
}
