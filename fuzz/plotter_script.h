// The plotter fuzz target's input language: the fuzzer's bytes become a
// script of what a user does with the whole program.
//
// Each step starts with an operation byte (taken modulo PlotOpCount) and
// reads its arguments from the bytes after it. Menu choices pick a title
// and an item by number from the program's real menu tables (read from a
// run of the program, per language), so every item the menus offer is
// reached, new ones included.
#pragma once

#include <string>
#include <vector>

#include "fuzz/fuzzinput.h"
#include "platform/crt.h"
#include "platform/headless.h"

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
  PlotOpCount
};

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

inline Script BuildPlotterScript(FuzzReader& in, const PlotterLayout& layout) {
  Script s;
  s.Wait(5);
  int language = 1;
  int steps = 0;
  while (!in.AtEnd() && steps++ < 400) {
    switch (in.Byte() % PlotOpCount) {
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
        const bool right = in.data[in.pos - 1] % PlotOpCount == PlotRightClick;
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
  PlotterInput& Close() { return Op(PlotClose); }
  PlotterInput& Stuck(unsigned char k, int times) { return Op(PlotStuckKey).B(KeyIndex(k)).B(times / 8); }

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
