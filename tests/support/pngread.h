// Reads back the PNG files the programs write (8-bit RGB, or a palette
// of 1, 2, 4 or 8 bits a pixel; any row filter; one zlib stream split
// over any number of IDAT chunks; a tRNS chunk), so that a test can
// compare their pixels.
#pragma once

#if __has_include(<zlib.h>)
#include <zlib.h>
#define PNGREAD_ZLIB 1
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct PngPicture {
  int Width = 0, Height = 0;
  int BitDepth = 0, ColourType = 0;  // as the header says: 2 RGB, 3 palette
  size_t PaletteSize = 0;
  std::vector<uint32_t> Pixels;  // 0xRRGGBB, row by row
  std::vector<uint8_t> Alpha;    // one per pixel, 255 where opaque
  bool Valid() const { return Width > 0 && Height > 0; }
};

inline uint32_t PngRead32(const std::vector<unsigned char>& d, size_t at) {
  return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | d[at + 3];
}

// The CRC-32 of a chunk's type and data.
inline uint32_t PngCrc(const unsigned char* p, size_t n) {
#ifdef PNGREAD_ZLIB
  return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), p, static_cast<uInt>(n)));
#else
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc & 1) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
#endif
}

// Unpacks a zlib stream into raw (of its expected size). Without zlib
// (the WebAssembly build, whose pictures are stored uncompressed) only
// stored blocks are read.
inline bool PngInflate(const std::vector<unsigned char>& packed, std::vector<unsigned char>& raw) {
#ifdef PNGREAD_ZLIB
  uLongf rawSize = static_cast<uLongf>(raw.size());
  return uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) == Z_OK &&
         rawSize == raw.size();
#else
  size_t at = 2, out = 0;
  for (bool last = false; !last;) {
    if (at + 5 > packed.size() || (packed[at] & 6) != 0) return false;  // stored blocks only
    last = (packed[at] & 1) != 0;
    const size_t n = packed[at + 1] | size_t(packed[at + 2]) << 8;
    at += 5;
    if (at + n > packed.size() || out + n > raw.size()) return false;
    std::copy(packed.begin() + long(at), packed.begin() + long(at + n), raw.begin() + long(out));
    at += n;
    out += n;
  }
  return out == raw.size();
#endif
}

// Undoes the row filters in place; bpp is the bytes per pixel (at least 1).
inline bool PngUnfilter(std::vector<unsigned char>& raw, size_t stride, int height, size_t bpp) {
  const size_t n = stride - 1;
  std::vector<unsigned char> zero(n, 0);
  for (int y = 0; y < height; ++y) {
    unsigned char* row = raw.data() + size_t(y) * stride;
    const unsigned char* up = y > 0 ? raw.data() + size_t(y - 1) * stride + 1 : zero.data();
    unsigned char* p = row + 1;
    for (size_t i = 0; i < n; ++i) {
      const int a = i >= bpp ? p[i - bpp] : 0, b = up[i], c = i >= bpp ? up[i - bpp] : 0;
      int add = 0;
      switch (row[0]) {
        case 0: break;
        case 1: add = a; break;
        case 2: add = b; break;
        case 3: add = (a + b) / 2; break;
        case 4: {
          const int e = a + b - c, ea = std::abs(e - a), eb = std::abs(e - b), ec = std::abs(e - c);
          add = ea <= eb && ea <= ec ? a : eb <= ec ? b : c;
          break;
        }
        default: return false;
      }
      p[i] = static_cast<unsigned char>(p[i] + add);
    }
  }
  return true;
}

// The picture in a PNG file's bytes; an invalid picture when they are not
// of that form.
inline PngPicture ReadPngData(const std::vector<unsigned char>& d) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (d.size() < 8 || !std::equal(kSignature, kSignature + 8, d.begin())) return {};
  PngPicture p;
  std::vector<unsigned char> packed, palette, paletteAlpha, keyColour;
  for (size_t at = 8; at + 12 <= d.size();) {
    const uint32_t length = PngRead32(d, at);
    if (at + 12 + length > d.size()) return {};
    const std::string type(d.begin() + long(at) + 4, d.begin() + long(at) + 8);
    const size_t data = at + 8;
    const auto body = [&] {
      return std::vector<unsigned char>(d.begin() + long(data), d.begin() + long(data + length));
    };
    if (PngCrc(d.data() + at + 4, length + 4) != PngRead32(d, data + length))
      return {};
    if (type == "IHDR") {
      if (length != 13 || d[data + 10] != 0 || d[data + 11] != 0 || d[data + 12] != 0) return {};
      p.Width = static_cast<int>(PngRead32(d, data));
      p.Height = static_cast<int>(PngRead32(d, data + 4));
      p.BitDepth = d[data + 8];
      p.ColourType = d[data + 9];
    } else if (type == "PLTE") {
      palette = body();
    } else if (type == "tRNS") {
      (p.ColourType == 3 ? paletteAlpha : keyColour) = body();
    } else if (type == "IDAT") {
      packed.insert(packed.end(), d.begin() + long(data), d.begin() + long(data + length));
    } else if (type == "IEND") {
      break;
    }
    at += 12 + length;
  }
  const bool rgb = p.ColourType == 2 && p.BitDepth == 8;
  const bool indexed = p.ColourType == 3 && (p.BitDepth == 1 || p.BitDepth == 2 || p.BitDepth == 4 ||
                                             p.BitDepth == 8);
  if (!p.Valid() || p.Width > 100000 || p.Height > 100000 || !(rgb || indexed)) return {};
  p.PaletteSize = palette.size() / 3;
  if (indexed && (palette.size() % 3 != 0 || p.PaletteSize == 0 || p.PaletteSize > (1u << p.BitDepth) ||
                  paletteAlpha.size() > p.PaletteSize))
    return {};
  if (!keyColour.empty() && keyColour.size() != 6) return {};
  const size_t bits = rgb ? 24 : size_t(p.BitDepth);
  const size_t stride = 1 + (bits * size_t(p.Width) + 7) / 8;
  std::vector<unsigned char> raw(stride * size_t(p.Height));
  if (!PngInflate(packed, raw)) return {};
  if (!PngUnfilter(raw, stride, p.Height, rgb ? 3 : 1)) return {};
  p.Pixels.resize(size_t(p.Width) * size_t(p.Height));
  p.Alpha.assign(p.Pixels.size(), 255);
  for (int y = 0; y < p.Height; ++y) {
    const unsigned char* row = raw.data() + size_t(y) * stride + 1;
    for (int x = 0; x < p.Width; ++x) {
      const size_t i = size_t(y) * size_t(p.Width) + size_t(x);
      if (rgb) {
        p.Pixels[i] = uint32_t(row[3 * x]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2];
        if (keyColour.size() == 6 && row[3 * x] == keyColour[1] && row[3 * x + 1] == keyColour[3] &&
            row[3 * x + 2] == keyColour[5])
          p.Alpha[i] = 0;
        continue;
      }
      const size_t bit = size_t(x) * size_t(p.BitDepth);
      const unsigned shift = 8 - unsigned(p.BitDepth) - unsigned(bit % 8);
      const size_t index = (row[bit / 8] >> shift) & ((1u << p.BitDepth) - 1);
      if (index >= p.PaletteSize) return {};
      p.Pixels[i] = uint32_t(palette[3 * index]) << 16 | uint32_t(palette[3 * index + 1]) << 8 |
                    palette[3 * index + 2];
      if (index < paletteAlpha.size()) p.Alpha[i] = paletteAlpha[index];
    }
  }
  return p;
}

// An invalid picture when the file is missing or not of that form.
inline PngPicture ReadPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return ReadPngData(
      std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}
