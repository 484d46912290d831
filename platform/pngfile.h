// PNG files of pictures. The programs' pictures have at most 16 colours:
// they are written with a palette, 4 bits a pixel, which is several times
// smaller and quicker to compress than 8-bit RGB. A picture with more
// colours is written as 8-bit RGB. Either way the file reads back pixel
// for pixel as the picture it was made from. One zlib stream at level 6,
// rows unfiltered.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PngOptions {
  // Pixels of this colour (0xRRGGBB) are written fully transparent (a
  // tRNS chunk); every other pixel is opaque.
  std::optional<uint32_t> Transparent;
};

// The PNG file of a w x h picture of 0xRRGGBB pixels (the top byte is
// ignored), row by row; empty when it cannot be made (no pixels, or the
// compressor fails).
std::vector<unsigned char> EncodePng(const uint32_t* rgb, int w, int h,
                                     const PngOptions& options = {});

// The PNG file of a w x h picture of palette numbers (each below
// colours, colours at most 16), with the palette as 0xRRGGBB; empty when
// it cannot be made (no pixels, a bad palette or a number outside it).
std::vector<unsigned char> EncodePalettePng(const uint8_t* pixels, int w, int h,
                                            const uint32_t* palette, int colours,
                                            const PngOptions& options = {});

// Writes a file made by one of the above to path, whole or not at all
// (platform/filewrite.h); true on success, else false with errno set.
bool WritePngData(const std::string& path, const std::vector<unsigned char>& png);

// Writes EncodePng's file to path; true on success.
bool WritePngFile(const std::string& path, const uint32_t* rgb, int w, int h,
                  const PngOptions& options = {});
