// The plotter fuzz target's input language: the fuzzer's bytes become a
// script of what a user does with the whole program.
//
// Each step starts with an operation byte (taken modulo PlotOpCount) and
// reads its arguments from the bytes after it. Menu choices pick a title
// and an item by number from the program's real menu tables (read from a
// run of the program, per language), so every item the menus offer is
// reached, new ones included.
//
// An input whose first byte is PlotStartMarker begins with start-up
// settings, as the command line's --view, --lang and --style give them: a
// view centre and scale (each from a table of far and extreme values, or
// eight raw bytes of a real) and the language and colour style.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzzinput.h"
#include "platform/crt.h"
#include "platform/headless/headless.h"
#include "plotter/shell/startchoices.h"

enum PlotOp : uint8_t {
  PlotMenu,        // title byte, item byte
  PlotClick,       // x word, y word: a left click anywhere
  PlotRightClick,  // x word, y word
  PlotKey,         // key byte: one of the keys the program knows, or any byte
  PlotExtended,    // key byte: one of the extended keys it knows, or any scan code
  PlotText,        // a FuzzText, then Enter when the flag byte is odd
  PlotAnswer,      // backspace count byte, a FuzzText, Enter: a dialog answer
  PlotWait,        // byte * 16 ms
  PlotMove,        // x word, y word
  PlotPress,       // button byte
  PlotRelease,     // button byte
  PlotOk,          // a click on the middle of the screen, where a message box has OK
  PlotClose,       // the user closes the window
  PlotStuckKey,    // key byte (as PlotKey), count byte: the key repeats count * 8 times
  PlotFarAnswer,   // number byte: a dialog answer from PlotFarNumbers
  PlotViewRun,     // key byte (PlotViewKeys), count byte: the key pressed count + 1 times
  PlotOpCount
};

// Inputs that begin with PlotGestureMarker (before any start-up settings)
// have these operations too: the wheel, drags and touch. (The others keep
// the numbering of the inputs written before them.)
enum PlotGestureOp : uint8_t {
  PlotWheel = PlotOpCount,  // x word, y word, signed byte: the wheel turned byte * 10 hundredths of a notch there
  PlotDrag,                 // x0, y0, x1, y1 words, moves byte: a left drag
  PlotTap,                  // x word, y word
  PlotHold,                 // x word, y word, ms byte * 4: a finger held there
  PlotSwipe,                // x0, y0, x1, y1 words: one finger dragged
  PlotPinch,                // x word, y word, from byte, to byte: two fingers spread or closed about (x, y)
  PlotAllOpCount
};

constexpr uint8_t PlotStartMarker = 0xFF;
constexpr uint8_t PlotGestureMarker = 0xFE;

// Far view centres and extreme scales for the start-up settings, some
// beyond the range the view keeps.
inline const real PlotStartCentres[] = {0,     1e15,  -1e15, 1e10,        -1e10, 4e15, -4e15,
                                        1e300, -1e300, 2147483648.0, 1e6, -3e9, 0.5};
inline const real PlotStartScales[] = {1e-12, 1e-3, 0.03, 1e6, 1e12, 1e-13, 1e13, 1, 2.5e-11, 4e11};

// Numbers for every box: far centres, extreme scales, the edges of 16 and
// 32 bits for the whole-number boxes, and values beyond the reals.
inline const char* const PlotFarNumbers[] = {
    "1000000000000000", "-1000000000000000", "10000000000", "-10000000000", "4000000000000000",
    "1/1000000000000", "0.000000000001", "1/1000", "0.03", "1000000", "1000000000000", "10000000000000",
    "2147483647", "2147483648", "-2147483649", "32767", "32768", "-32768", "65535", "65536", "99999",
    "-1", "0", "0.0000001", "1/0", "99999999999999999999", "-99999999999999999999", "10^300", "-10^300"};
inline constexpr int PlotFarNumberCount = sizeof PlotFarNumbers / sizeof PlotFarNumbers[0];

// The keys that pan and zoom the view: typed bytes, then extended keys.
inline const unsigned char PlotViewKeys[] = {'+', '-'};
inline const unsigned char PlotViewScans[] = {kScanLeft, kScanRight, kScanUp, kScanDown, kScanHome};
inline constexpr int PlotViewKeyCount = sizeof PlotViewKeys + sizeof PlotViewScans;

// One language's menu bar as the program laid it out.
struct MenuLayout {
  int count = 0;
  int left[21] = {};
  int right[21] = {};
  int items[21] = {};
};

struct PlotterLayout {
  MenuLayout menus[4];  // by language 1..3
  int width = 640;
  int height = 480;
  // The item that switches the language, which changes the menu bar (menu
  // 0: none does).
  int languageMenu = 6;
  int languageItem = 1;
};

// Keys the main loop and the dialogs react to.
inline const unsigned char PlotKeys[] = {'c', 'C', '+', '-', ' ', 13, 8, 27, 'x', '0', '(', ')', ';', 'y', 't', 9};
inline const unsigned char PlotScans[] = {kScanHome, kScanUp,   kScanPgUp, kScanLeft, kScanRight,
                                          kScanEnd,  kScanDown, kScanPgDn, kScanDel,  kScanIns};

// The main loop reads the mouse a few polls after a press; a step that
// moves on waits this long.
constexpr unsigned PlotSettleMs = 20;

inline void AddMenuChoice(Script& s, const MenuLayout& m, int menu, int item) {
  const int centre = (m.left[menu] + m.right[menu]) / 2;
  const int x = m.left[menu] + 20;
  const int row = 20 + 18 * item;
  s.Click(centre, 10).Wait(PlotSettleMs);
  s.MouseMove(x, row).Wait(PlotSettleMs);
  s.Click(x, row).Wait(PlotSettleMs);
}

// A value from the table by index, or, for a byte past the table, eight
// raw bytes as a real (one that is not finite gives the table's first).
inline real StartValue(FuzzReader& in, const real* table, int count) {
  const int b = in.Byte();
  if (b < count) return table[b];
  uint64_t bits = 0;
  for (int i = 0; i < 8; i++) bits = bits << 8 | in.Byte();
  real v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return std::isfinite(v) ? v : table[0];
}

// The start-up settings at the front of the input, if any.
inline PlotterStart ReadPlotterStart(FuzzReader& in) {
  PlotterStart start;
  if (in.AtEnd() || in.data[in.pos] != PlotStartMarker) return start;
  in.Byte();
  constexpr int centres = sizeof PlotStartCentres / sizeof PlotStartCentres[0];
  constexpr int scales = sizeof PlotStartScales / sizeof PlotStartScales[0];
  start.ViewGiven = true;
  start.CentreX = StartValue(in, PlotStartCentres, centres);
  start.CentreY = StartValue(in, PlotStartCentres, centres);
  // The start-up brings the scale into the view's range (one that is not
  // positive leaves the start scale).
  start.Scale = StartValue(in, PlotStartScales, scales);
  const int choice = in.Byte();
  start.Language = choice % 3 + 1;
  start.Style = choice / 3 % 3 + 1;
  return start;
}

inline Script BuildPlotterScript(FuzzReader& in, const PlotterLayout& layout, PlotterStart& start) {
  Script s;
  s.Wait(5);
  const bool gestures = !in.AtEnd() && in.data[0] == PlotGestureMarker;
  if (gestures) in.Byte();
  start = ReadPlotterStart(in);
  int language = start.Language;
  int steps = 0;
  const auto column = [&] { return static_cast<int>(in.Word() % static_cast<unsigned>(layout.width)); };
  const auto row = [&] { return static_cast<int>(in.Word() % static_cast<unsigned>(layout.height)); };
  while (!in.AtEnd() && steps++ < 400) {
    switch (in.Byte() % (gestures ? int{PlotAllOpCount} : int{PlotOpCount})) {
      case PlotMenu: {
        const MenuLayout& m = layout.menus[language];
        if (m.count <= 0) break;
        const int menu = in.Pick(m.count) + 1;
        const int item = in.Pick(m.items[menu] > 0 ? m.items[menu] : 1) + 1;
        AddMenuChoice(s, m, menu, item);
        if (menu == layout.languageMenu && item == layout.languageItem) language = language % 3 + 1;
        break;
      }
      case PlotClick:
      case PlotRightClick: {
        const bool right = in.data[in.pos - 1] % (gestures ? int{PlotAllOpCount} : int{PlotOpCount}) == PlotRightClick;
        const int x = static_cast<int>(in.Word() % static_cast<unsigned>(layout.width));
        const int y = static_cast<int>(in.Word() % static_cast<unsigned>(layout.height));
        s.Click(x, y, right ? 1 : 0).Wait(PlotSettleMs);
        break;
      }
      case PlotKey: {
        const unsigned char k = in.Byte();
        s.Byte(k < 128 ? PlotKeys[k % sizeof PlotKeys] : k).Wait(5);
        break;
      }
      case PlotExtended: {
        const unsigned char k = in.Byte();
        s.Extended(k < 128 ? PlotScans[k % sizeof PlotScans] : k).Wait(5);
        break;
      }
      case PlotText: {
        const std::string text = FuzzText(in);
        s.Type(text);
        if (in.Byte() & 1) s.Enter();
        s.Wait(static_cast<unsigned>(text.size()) + PlotSettleMs);
        break;
      }
      case PlotAnswer: {
        const int clear = in.Pick(64);
        for (int i = 0; i < clear; i++) s.Byte(8);
        const std::string text = FuzzText(in);
        s.Type(text).Enter().Wait(static_cast<unsigned>(clear + text.size()) + PlotSettleMs);
        break;
      }
      case PlotWait: s.Wait(in.Byte() * 16u); break;
      case PlotMove: {
        const int x = static_cast<int>(in.Word() % static_cast<unsigned>(layout.width));
        const int y = static_cast<int>(in.Word() % static_cast<unsigned>(layout.height));
        s.MouseMove(x, y).Wait(PlotSettleMs);
        break;
      }
      case PlotPress: s.MouseDown(in.Pick(3)).Wait(1); break;
      case PlotRelease: s.MouseUp(in.Pick(3)).Wait(1); break;
      // A pressed button shows its press for 1.5 s before the box closes.
      case PlotOk: s.Click(layout.width / 2, layout.height / 2).Wait(1600); break;
      case PlotClose: s.CloseWindow().Wait(1); break;
      case PlotStuckKey: {
        const unsigned char k = in.Byte();
        const size_t count = static_cast<size_t>(in.Byte()) * 8;
        s.Type(std::string(count, static_cast<char>(k < 128 ? PlotKeys[k % sizeof PlotKeys] : k)));
        s.Wait(static_cast<unsigned>(count) + PlotSettleMs);
        break;
      }
      case PlotFarAnswer: {
        const std::string text = PlotFarNumbers[in.Pick(PlotFarNumberCount)];
        for (int i = 0; i < 40; i++) s.Byte(8);
        s.Type(text).Enter().Wait(static_cast<unsigned>(40 + text.size()) + PlotSettleMs);
        break;
      }
      case PlotViewRun: {
        const int key = in.Pick(PlotViewKeyCount);
        const int count = in.Byte() + 1;
        for (int i = 0; i < count; i++) {
          if (key < static_cast<int>(sizeof PlotViewKeys))
            s.Byte(PlotViewKeys[key]);
          else
            s.Extended(PlotViewScans[key - static_cast<int>(sizeof PlotViewKeys)]);
          // One pass of the main loop per key, so that the typeahead
          // buffer does not overflow and the steps after the run find the
          // keys consumed.
          s.Wait(PlotSettleMs);
        }
        break;
      }
      case PlotWheel: {
        const int wx = column(), wy = row();
        s.MouseMove(wx, wy).Wait(PlotSettleMs).Scroll(static_cast<int8_t>(in.Byte()) * 10).Wait(PlotSettleMs);
        break;
      }
      case PlotDrag: {
        const int x0 = column(), y0 = row(), x1 = column(), y1 = row();
        s.Drag(x0, y0, x1, y1, 1 + in.Pick(8)).Wait(PlotSettleMs);
        break;
      }
      case PlotTap: {
        const int tx = column(), ty = row();
        s.Tap(tx, ty).Wait(PlotSettleMs);
        break;
      }
      case PlotHold: {
        const int hx = column(), hy = row();
        s.TouchDown(1, hx, hy).Wait(in.Byte() * 4u).TouchUp(1, hx, hy).Wait(PlotSettleMs);
        break;
      }
      case PlotSwipe: {
        const int x0 = column(), y0 = row(), x1 = column(), y1 = row();
        s.TouchDown(1, x0, y0).Wait(5);
        for (int i = 1; i <= 4; i++) s.TouchMove(1, x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4).Wait(5);
        s.TouchUp(1, x1, y1).Wait(PlotSettleMs);
        break;
      }
      case PlotPinch: {
        const int cx = column(), cy = row();
        const int from = 4 + in.Byte(), to = 4 + in.Byte();
        s.TouchDown(1, cx - from / 2, cy).Wait(2).TouchDown(2, cx + from / 2, cy).Wait(5);
        for (int i = 1; i <= 4; i++) {
          const int half = (from + (to - from) * i / 4) / 2;
          s.TouchMove(1, cx - half, cy).TouchMove(2, cx + half, cy).Wait(5);
        }
        s.TouchUp(1, cx - to / 2, cy).TouchUp(2, cx + to / 2, cy).Wait(PlotSettleMs);
        break;
      }
    }
  }
  return s;
}

// Writing inputs in this language, for the seeds.
struct PlotterInput {
  std::string bytes;
  PlotterInput& Op(PlotOp op) {
    bytes += static_cast<char>(op);
    return *this;
  }
  PlotterInput& B(int b) {
    bytes += static_cast<char>(b & 0xFF);
    return *this;
  }
  PlotterInput& W(int w) { return B(w >> 8).B(w); }
  PlotterInput& Menu(int menu, int item) { return Op(PlotMenu).B(menu - 1).B(item - 1); }
  PlotterInput& Click(int x, int y) { return Op(PlotClick).W(x).W(y); }
  PlotterInput& RightClick(int x, int y) { return Op(PlotRightClick).W(x).W(y); }
  // A key of the table by its index, any other byte of 128 and up as itself.
  PlotterInput& Key(unsigned char k) { return Op(PlotKey).B(KeyIndex(k)); }
  PlotterInput& Extended(unsigned char scan) { return Op(PlotExtended).B(ScanIndex(scan)); }
  // An answer typed into a box: backspaces, the text as raw bytes, Enter.
  PlotterInput& Answer(const std::string& text, int clear = 40) {
    Op(PlotAnswer).B(clear).B(0).B(static_cast<int>(text.size()));
    bytes += text;
    return *this;
  }
  PlotterInput& Type(const std::string& text, bool enter) {
    Op(PlotText).B(0).B(static_cast<int>(text.size()));
    bytes += text;
    return B(enter ? 1 : 0);
  }
  PlotterInput& Wait(int ms) { return Op(PlotWait).B(ms / 16); }
  PlotterInput& Ok() { return Op(PlotOk); }
  // The wheel, drags and touch: the input must begin with Gestures().
  PlotterInput& Gestures() { return B(PlotGestureMarker); }
  PlotterInput& GestureOp(PlotGestureOp op) { return B(op); }
  PlotterInput& Wheel(int x, int y, int tenths) { return GestureOp(PlotWheel).W(x).W(y).B(tenths); }
  PlotterInput& Drag(int x0, int y0, int x1, int y1, int moves = 1) {
    return GestureOp(PlotDrag).W(x0).W(y0).W(x1).W(y1).B(moves - 1);
  }
  PlotterInput& Tap(int x, int y) { return GestureOp(PlotTap).W(x).W(y); }
  PlotterInput& Hold(int x, int y, int ms) { return GestureOp(PlotHold).W(x).W(y).B(ms / 4); }
  PlotterInput& Swipe(int x0, int y0, int x1, int y1) { return GestureOp(PlotSwipe).W(x0).W(y0).W(x1).W(y1); }
  PlotterInput& Pinch(int x, int y, int from, int to) { return GestureOp(PlotPinch).W(x).W(y).B(from - 4).B(to - 4); }
  PlotterInput& Close() { return Op(PlotClose); }
  PlotterInput& Stuck(unsigned char k, int times) { return Op(PlotStuckKey).B(KeyIndex(k)).B(times / 8); }
  // Start-up settings (first in an input): table indices of the centre and
  // scale, the language and style (1..3 each).
  PlotterInput& Start(int centreX, int centreY, int scale, int language = 1, int style = 1) {
    return B(PlotStartMarker).B(centreX).B(centreY).B(scale).B((style - 1) * 3 + language - 1);
  }
  PlotterInput& FarAnswer(const std::string& number) {
    for (int i = 0; i < PlotFarNumberCount; i++)
      if (number == PlotFarNumbers[i]) return Op(PlotFarAnswer).B(i);
    return Answer(number);
  }
  // A pan or zoom key ('+', '-' or a scan code) pressed times times (1..256).
  PlotterInput& ViewRun(unsigned char k, int times) {
    int index = 0;
    for (unsigned i = 0; i < sizeof PlotViewKeys; i++)
      if (PlotViewKeys[i] == k) index = static_cast<int>(i);
    for (unsigned i = 0; i < sizeof PlotViewScans; i++)
      if (PlotViewScans[i] == k) index = static_cast<int>(sizeof PlotViewKeys + i);
    return Op(PlotViewRun).B(index).B(times - 1);
  }

  static int KeyIndex(unsigned char k) {
    for (unsigned i = 0; i < sizeof PlotKeys; i++)
      if (PlotKeys[i] == k) return static_cast<int>(i);
    return k | 128;
  }
  static int ScanIndex(unsigned char k) {
    for (unsigned i = 0; i < sizeof PlotScans; i++)
      if (PlotScans[i] == k) return static_cast<int>(i);
    return k | 128;
  }
};
