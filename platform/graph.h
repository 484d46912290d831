// BGI-style graphics over a 16-colour framebuffer.
//
// Integer pixels, origin top left, every operation clipped at the screen
// edges. Any 32-bit coordinate is safe. Colours are palette numbers 0..15
// (values outside are taken modulo 16).
#pragma once

#include <cstdint>
#include <string>

// Drivers and modes accepted by InitGraph.
constexpr int Detect = 0;  // automatic detection: 640 x 480, one page
constexpr int VGA = 9;
constexpr int VGALo = 0;
constexpr int VGAMed = 1;  // 640 x 350, two pages
constexpr int VGAHi = 2;   // 640 x 480, one page

// The colour of each palette number as 0xRRGGBB: the standard 16-colour
// palette, for whatever turns the pages into pictures.
extern const uint32_t kPalette[16];

// The sixteen palette colours.
constexpr int Black = 0;
constexpr int Blue = 1;
constexpr int Green = 2;
constexpr int Cyan = 3;
constexpr int Red = 4;
constexpr int Magenta = 5;
constexpr int Brown = 6;
constexpr int LightGray = 7;
constexpr int DarkGray = 8;
constexpr int LightBlue = 9;
constexpr int LightGreen = 10;
constexpr int LightCyan = 11;
constexpr int LightRed = 12;
constexpr int LightMagenta = 13;
constexpr int Yellow = 14;
constexpr int White = 15;

// GraphResult codes.
constexpr int grOk = 0;
constexpr int grNoInitGraph = -1;
constexpr int grNotDetected = -2;
constexpr int grInvalidMode = -10;

// Line styles and widths.
constexpr int SolidLn = 0;
constexpr int DottedLn = 1;
constexpr int CenterLn = 2;
constexpr int DashedLn = 3;
constexpr int UserBitLn = 4;  // the pattern argument is used as the bit mask
constexpr int NormWidth = 1;
constexpr int ThickWidth = 3;

// Fill styles (only solid fills are drawn; EmptyFill fills with colour 0).
constexpr int EmptyFill = 0;
constexpr int SolidFill = 1;

// Fonts and text direction.
constexpr int DefaultFont = 0;  // 8 x 8 bitmap font, code page 866
constexpr int TriplexFont = 1;  // stroked
constexpr int GothicFont = 4;   // stroked
constexpr int HorizDir = 0;

// PutImage operations (only the normal copy is used by the programs); the
// others combine each picture pixel with the screen pixel.
constexpr int NormalPut = 0;
constexpr int XORPut = 1;
constexpr int OrPut = 2;
constexpr int AndPut = 3;
constexpr int NotPut = 4;  // copies the inverted picture

// Enters graphics mode. driver Detect picks 640 x 480 with one page
// (mode is set to VGAHi); VGA with VGAMed gives 640 x 350 with two pages.
// The path is accepted and ignored: no files are read. On failure
// GraphResult reports a negative code.
void InitGraph(int& driver, int& mode, const std::string& path);
int GraphResult();  // the last result; reading it resets it to grOk
void CloseGraph();
void ClearDevice();  // clears the active page to colour 0, resets nothing else
int GetMaxX();
int GetMaxY();

void SetColor(int colour);
int GetColor();
void SetFillStyle(int pattern, int colour);
// Line masks repeat every 16 pixels from a line's first end point:
// DottedLn 0xCCCC, CenterLn 0xFF18, DashedLn 0xF8F8 (5 on, 3 off); the
// pattern argument counts only for UserBitLn. Thickness is NormWidth or
// ThickWidth (3 pixels). Solid lines are the same from either end.
void SetLineStyle(int style, unsigned pattern, int thickness);
// Sizes 1..10 (others are clamped). The bitmap font is magnified by the
// size; a stroked font's cap height (its TextHeight) is 11 pixels at size
// 1, 25 at 4, 44 at 6 and 133 at 10. Text is always horizontal.
void SetTextStyle(int font, int direction, int size);

void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);  // on the active page; 0 outside the screen
void Line(int x1, int y1, int x2, int y2);  // both end points drawn
void Rectangle(int x1, int y1, int x2, int y2);
void Bar(int x1, int y1, int x2, int y2);  // filled, corners in any order, no outline
void Circle(int x, int y, int radius);
// Angles in degrees counter-clockwise from the positive x axis; they may
// exceed 360. A negative radius draws nothing.
void Arc(int x, int y, int startAngle, int endAngle, int radius);

void OutTextXY(int x, int y, const std::string& text);  // left/top justified, byte for byte
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);

// Image buffers: ImageSize bytes hold the rectangle (x1, y1)-(x2, y2)
// inclusive, corners in any order: a 4-byte header (width, height) and one
// byte per pixel. A rectangle wider or taller than 65535 pixels has size 0
// and GetImage then stores nothing. GetImage stores pixels outside the
// screen as 0; PutImage clips at the screen edges.
unsigned ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, void* bitmap);
void PutImage(int x, int y, const void* bitmap, int op);

void SetActivePage(int page);  // pages beyond the mode's count are ignored
void SetVisualPage(int page);
int GetActivePage();
int GetVisualPage();
