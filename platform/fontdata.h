// Font tables generated at build time (tools/fontgen).
#pragma once

// The 8 x 8 bitmap font by code page 866 byte; bit 7 of a row is the
// leftmost pixel.
extern const unsigned char kDefaultFont[256][8];

// A stroked glyph: its left and right bearings and a run of x, y pairs in
// font units (y downwards); the pair -128, -128 lifts the pen.
struct StrokeGlyph {
  signed char left;
  signed char right;
  unsigned offset;  // first pair in the coordinate table
  unsigned count;   // number of pairs
};

// Glyphs for the bytes 32..127; top and base are the cap line and the base
// line in font units.
struct StrokeFont {
  const StrokeGlyph* glyphs;
  const signed char* coords;
  int top;
  int base;
};

extern const StrokeFont kGothicFont;
extern const StrokeFont kTriplexFont;
