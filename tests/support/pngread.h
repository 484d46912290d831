// Reads back the PNG files the programs write (8-bit RGB, unfiltered
// rows, one zlib stream split over any number of IDAT chunks), so that a
// test can compare their pixels.
#pragma once

#if __has_include(<zlib.h>)
#include <zlib.h>
#define PNGREAD_ZLIB 1
#endif

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct PngPicture {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;  // 0xRRGGBB, row by row
  bool Valid() const { return Width > 0 && Height > 0; }
};

inline uint32_t PngRead32(const std::vector<unsigned char>& d, size_t at) {
  return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | d[at + 3];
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

// An invalid picture when the file is missing or not of that form.
inline PngPicture ReadPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (d.size() < 8 || !std::equal(kSignature, kSignature + 8, d.begin())) return {};
  PngPicture p;
  std::vector<unsigned char> packed;
  for (size_t at = 8; at + 12 <= d.size();) {
    const uint32_t length = PngRead32(d, at);
    if (at + 12 + length > d.size()) return {};
    const std::string type(d.begin() + long(at) + 4, d.begin() + long(at) + 8);
    const size_t data = at + 8;
    if (type == "IHDR") {
      if (length != 13 || d[data + 8] != 8 || d[data + 9] != 2) return {};
      p.Width = static_cast<int>(PngRead32(d, data));
      p.Height = static_cast<int>(PngRead32(d, data + 4));
    } else if (type == "IDAT") {
      packed.insert(packed.end(), d.begin() + long(data), d.begin() + long(data + length));
    } else if (type == "IEND") {
      break;
    }
    at += 12 + length;
  }
  if (!p.Valid()) return {};
  const size_t stride = 1 + 3 * size_t(p.Width);
  std::vector<unsigned char> raw(stride * size_t(p.Height));
  if (!PngInflate(packed, raw)) return {};
  p.Pixels.resize(size_t(p.Width) * size_t(p.Height));
  for (int y = 0; y < p.Height; ++y) {
    const unsigned char* row = raw.data() + size_t(y) * stride;
    if (row[0] != 0) return {};
    for (int x = 0; x < p.Width; ++x)
      p.Pixels[size_t(y) * size_t(p.Width) + size_t(x)] =
          uint32_t(row[1 + 3 * x]) << 16 | uint32_t(row[2 + 3 * x]) << 8 | row[3 + 3 * x];
  }
  return p;
}
