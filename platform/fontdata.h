// Font tables generated at build time (tools/fontgen).
#pragma once

// The 8 x 8 bitmap font by code page 866 byte; bit 7 of a row is the
// leftmost pixel.
extern const unsigned char kDefaultFont[256][8];

// A stroked glyph: its left and right bearings and a run of x, y pairs in
// font units (y downwards); the pair -128, -128 lifts the pen.
struct StrokeGlyph {
  signed char Left;
  signed char Right;
  unsigned Offset;  // first pair in the coordinate table
  unsigned Count;   // number of pairs
};

// Glyphs for the bytes 32..127; top and base are the cap line and the base
// line in font units.
struct StrokeFont {
  const StrokeGlyph* Glyphs;
  const signed char* Coords;
  int Top;
  int Base;
};

extern const StrokeFont kGothicFont;
extern const StrokeFont kTriplexFont;
