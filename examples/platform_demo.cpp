// A test pattern in a window: the 16 colours, lines, circles, arcs, dashed
// lines, text in the 8 x 8 font (with Cyrillic letters) and in the stroked
// Gothic and Triplex fonts, and the mouse cursor.
//
// Keys: Space switches between the 640 x 480 mode and the two-page
// 640 x 350 mode (where 1 and 2 show page 0 or page 1); Esc ends.
// A left click draws a small cross where it was made.
#include <cstdio>
#include <string>

#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/mousedrv.h"
#include "platform/sdl/sdlrun.h"

namespace {

void DrawPattern(int page) {
  SetActivePage(page);
  ClearDevice();
  const int maxX = GetMaxX();
  const int maxY = GetMaxY();

  // The colour bars, each labelled with its number.
  const int barW = (maxX + 1) / 16;
  SetTextStyle(DefaultFont, HorizDir, 1);
  for (int c = 0; c < 16; ++c) {
    SetFillStyle(SolidFill, c);
    Bar(c * barW, 0, c * barW + barW - 1, 30);
    SetColor(c == 15 ? 0 : 15);
    OutTextXY(c * barW + 4, 11, std::to_string(c));
  }

  // The frame and its diagonals: the corner pixels must all be lit.
  SetColor(15);
  SetLineStyle(SolidLn, 0, NormWidth);
  Rectangle(0, 0, maxX, maxY);
  SetColor(8);
  Line(0, 0, maxX, maxY);
  Line(maxX, 0, 0, maxY);

  // Circles: round on the screen in both modes.
  const int cy = maxY / 2;
  SetColor(14);
  Circle(110, cy, 70);
  SetColor(12);
  Circle(110, cy, 40);
  SetColor(10);
  Arc(110, cy, 0, 90, 55);
  SetColor(11);
  Arc(110, cy, 180, 450, 25);  // more than a full turn

  // Line styles.
  const int lx = 220;
  SetColor(15);
  SetLineStyle(SolidLn, 0, NormWidth);
  Line(lx, 50, lx + 180, 50);
  SetLineStyle(DashedLn, 0, NormWidth);
  Line(lx, 60, lx + 180, 60);
  SetLineStyle(DottedLn, 0, NormWidth);
  Line(lx, 70, lx + 180, 70);
  SetLineStyle(CenterLn, 0, NormWidth);
  Line(lx, 80, lx + 180, 80);
  SetLineStyle(DashedLn, 0, NormWidth);
  SetColor(13);
  Rectangle(lx, 90, lx + 180, 130);
  Line(lx, 90, lx + 180, 130);
  SetLineStyle(SolidLn, 0, NormWidth);

  // A fan of lines.
  SetColor(9);
  for (int i = 0; i <= 12; ++i) Line(540, cy, 440 + i * 16, cy - 90);

  // Text in the 8 x 8 font, with the Cyrillic letters of code page 866.
  SetColor(15);
  OutTextXY(lx, 145, "The 8 x 8 font: ABC abc 0123 +-*/");
  std::string cyrillic = "\x8F\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0!";  // Привет, мир!
  OutTextXY(lx, 158, cyrillic);
  std::string alphabet;
  for (int b = 0x80; b < 0xB0; ++b) alphabet.push_back(static_cast<char>(b));
  for (int b = 0xE0; b < 0xF2; ++b) alphabet.push_back(static_cast<char>(b));
  OutTextXY(lx, 171, alphabet.substr(0, 48));
  OutTextXY(lx, 181, alphabet.substr(48));
  SetTextStyle(DefaultFont, HorizDir, 2);
  SetColor(7);
  OutTextXY(lx, 195, "Size 2");
  // Box-drawing and block characters: the lines must join from cell to
  // cell, across and down.
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(15);
  OutTextXY(330, 195, "\xC9\xCD\xCD\xD1\xCD\xCD\xBB \xDA\xC4\xC2\xC4\xBF \xB0\xB1\xB2\xDB");
  OutTextXY(330, 203, "\xBA\xAF\xAC\xB3" "ab\xBA \xC3\xC4\xC5\xC4\xB4 \xDC\xDF\xDD\xDE");
  OutTextXY(330, 211, "\xC8\xCD\xCD\xCF\xCD\xCD\xBC \xC0\xC4\xC1\xC4\xD9 \xFC\xF8\xFB\xFE");

  // The stroked fonts.
  SetTextStyle(GothicFont, HorizDir, 4);
  SetColor(10);
  OutTextXY(20, maxY - 120, "Velkorin Gothic");
  SetTextStyle(TriplexFont, HorizDir, 2);
  SetColor(11);
  OutTextXY(20, maxY - 60, "Triplex: 1234567890 M %");
  SetTextStyle(TriplexFont, HorizDir, 1);
  SetColor(6);
  const std::string size = std::to_string(maxX + 1) + " x " + std::to_string(maxY + 1) +
                           ", page " + std::to_string(page);
  OutTextXY(20, maxY - 30, size);

  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(7);
  OutTextXY(maxX - 8 * 30, maxY - 12, "Space: mode  1/2: page  Esc");
}

bool EnterMode(bool twoPages) {
  int driver = twoPages ? VGA : Detect;
  int mode = twoPages ? VGAMed : VGAHi;
  InitGraph(driver, mode, "");
  if (GraphResult() != grOk) return false;
  DrawPattern(0);
  if (twoPages) {
    DrawPattern(1);
    SetActivePage(1);
    SetColor(12);
    Circle(GetMaxX() - 80, GetMaxY() / 2, 40);  // page 1 has a mark of its own
    SetActivePage(0);
  }
  SetVisualPage(0);
  return true;
}

void Cross(int x, int y) {
  MouseHideCursor();
  SetColor(15);
  Line(x - 4, y, x + 4, y);
  Line(x, y - 4, x, y + 4);
  MouseShowCursor();
}

void DemoMain() {
  bool twoPages = false;
  if (!EnterMode(twoPages)) {
    std::fputs("platform_demo: no graphics window could be opened\n", stderr);
    Halt(1);
  }
  MouseShowCursor();
  for (;;) {
    int count = 0, x = 0, y = 0;
    MouseGetPresses(0, count, x, y);
    if (count > 0) Cross(x, y);
    if (!KeyPressed()) continue;
    const unsigned char key = ReadKey();
    if (key == 27) break;
    if (key == 0) {
      ReadKey();  // extended keys do nothing here
    } else if (key == ' ') {
      CloseGraph();
      twoPages = !twoPages;
      if (!EnterMode(twoPages)) Halt(1);
      MouseShowCursor();
    } else if ((key == '1' || key == '2') && twoPages) {
      MouseHideCursor();
      SetVisualPage(key - '1');
      MouseShowCursor();
    } else {
      Sound(440);  // a short beep for any other key
      Delay(60);
      NoSound();
    }
  }
  CloseGraph();
}

}  // namespace

int main() { return RunWindowed(DemoMain); }
