// The menu bar along the top of the screen and its pull-down menus.
#include "plotter/shell/menus.h"

#include <vector>

#include "expr/expr.h"
#include "platform/graph.h"
#include "plotter/shell/messages.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

int MenuCount = 0;
std::string MenuTitles[MaxMenus + 1];
int TitleLeft[MaxMenus + 1] = {};
int TitleRight[MaxMenus + 1] = {};
int ItemCount[MaxMenus + 1] = {};
std::string MenuItems[MaxMenus + 1][MaxMenuItems + 1];
int HoveredTitle = 0;

void ClearMenus() {
  for (int m = 1; m <= MenuCount; m++) ItemCount[m] = 0;
  MenuCount = 0;
}

void AddMenu(const std::string& title) {
  if (MenuCount >= MaxMenus) return;
  int m = ++MenuCount;
  MenuTitles[m] = title;
  TitleLeft[m] = TitleRight[m - 1] + 10;
  TitleRight[m] = TitleLeft[m] + TextWidth(title) + 10;
}

void AddMenuItem(int menu, const std::string& text) {
  if (menu < 1 || menu > MaxMenus || ItemCount[menu] >= MaxMenuItems) return;
  ItemCount[menu]++;
  MenuItems[menu][ItemCount[menu]] = text.substr(0, MenuItemLength);
}

std::string ParameterItemText(int i) {
  return std::string(1, ParamLetters[i]) + " = " + RealToStr(ParamValues[i]);
}

void BuildMenus(int language) {
  if (language < 1 || language > 3) language = 1;
  const std::string* text = Messages[language];
  ClearMenus();
  AddMenu(text[1]);
  for (int slot : {2, 3, 4, 5, 50, 6}) AddMenuItem(1, text[slot]);
  AddMenu(text[7]);
  for (int slot : {8, 9, 10, 11}) AddMenuItem(2, text[slot]);
  AddMenu(text[13]);
  for (int slot : {14, 15, 16}) AddMenuItem(3, text[slot]);
  AddMenu(text[17]);
  for (int slot : {18, 42, 54, 55, 56}) AddMenuItem(4, text[slot]);
  AddMenu(text[19]);
  for (int i = 1; i <= 10; i++) AddMenuItem(5, ParameterItemText(i));
  AddMenu(text[12]);
  for (int slot : {24, 23}) AddMenuItem(6, text[slot]);
}

static void DrawTitle(int m, int ink, int fill) {
  DrawPanel(TitleLeft[m], 3, TitleRight[m], 17, ink, fill, MenuTitles[m]);
}

void DrawMenuBar() {
  SetMouseVisible(false);
  DrawPanel(0, 0, GetMaxX(), 20, PanelInk, PanelFill, "");
  for (int m = 1; m <= MenuCount; m++) DrawTitle(m, PanelInk, PanelFill);
  SetMouseVisible(true);
}

// The bar reacts from x = 10 to the right end of the last title, rows 0..20.
static bool InMenuBar(int x, int y) { return y <= 20 && x >= 10 && x <= TitleRight[MenuCount]; }

// A title owns the columns right of its left edge up to its right edge;
// the left edge column and the gaps between titles belong to none.
static int TitleUnder(int x) {
  for (int m = 1; m <= MenuCount; m++)
    if (TitleLeft[m] < x && x <= TitleRight[m]) return m;
  return 0;
}

void HoverMenuBar(int x, int y) {
  if (!InMenuBar(x, y)) {
    if (HoveredTitle != 0) {
      SetMouseVisible(false);
      DrawTitle(HoveredTitle, PanelInk, PanelFill);
      HoveredTitle = 0;
      SetMouseVisible(true);
    }
    return;
  }
  int c = TitleUnder(x);
  if (c == 0 || c == HoveredTitle) return;
  SetMouseVisible(false);
  if (HoveredTitle != 0) DrawTitle(HoveredTitle, PanelInk, PanelFill);
  DrawTitle(c, HoverInk, HoverFill);
  HoveredTitle = c;
  SetMouseVisible(true);
}

void ClickMenuBar(int x, int y, int& menu, int& item) {
  if (!InMenuBar(x, y)) return;
  int c = TitleUnder(x);
  if (c >= 1 && c <= MenuCount)
    PullDownMenu(TitleLeft[c], 20, c, item);
  else
    item = 0;
  menu = c;
}

static void DrawItem(int x, int y, int w, int r, int m, int i, int ink, int fill) {
  DrawPanel(x + 2, y + r * (i - 1) + 5, x + w - 2, y + r * i + 5, ink, fill, MenuItems[m][i]);
}

void PullDownMenu(int x, int y, int m, int& item) {
  SetMouseVisible(false);
  int count = ItemCount[m];
  int w = 0;
  for (int i = 1; i <= count; i++) {
    int iw = TextWidth(MenuItems[m][i]) + 17;
    if (iw > w) w = iw;
  }
  int r = TextHeight(MenuItems[m][1]) + 10;
  int h = r * count + 10;

  std::vector<unsigned char> saved(ImageSize(0, 0, w, h));
  GetImage(x, y, x + w, y + h, saved.data());

  DrawPanel(x, y, x + w, y + h, PanelInk, PanelFill, "");
  for (int i = 1; i <= count; i++) DrawItem(x, y, w, r, m, i, PanelInk, PanelFill);
  SetMouseVisible(true);

  item = 0;
  int hl = 0;
  int prev = 0;
  do {
    int mx = MouseX();
    int my = MouseY();
    if (x <= mx && mx <= x + w && y + 5 <= my && my <= y + h - 5) {
      // The nearest row number, which lies half a row below the drawn rows.
      hl = Round(static_cast<real>(my - y) / r);
      if (hl < 0 || hl > count) hl = 0;
      if (hl != prev) {
        SetMouseVisible(false);
        if (prev >= 1 && prev <= count) DrawItem(x, y, w, r, m, prev, PanelInk, PanelFill);
        if (hl >= 1 && hl <= count) DrawItem(x, y, w, r, m, hl, HoverInk, HoverFill);
        SetMouseVisible(true);
      }
      prev = hl;
    } else if (hl != 0) {
      SetMouseVisible(false);
      DrawItem(x, y, w, r, m, hl, PanelInk, PanelFill);
      hl = 0;
      prev = 0;
      SetMouseVisible(true);
    }
  } while (!MouseButtonPressed(0));
  item = hl;

  SetMouseVisible(false);
  PutImage(x, y, saved.data(), NormalPut);
  SetMouseVisible(true);
}

void ResetMenus() {
  MenuCount = 0;
  HoveredTitle = 0;
  for (int m = 0; m <= MaxMenus; m++) {
    MenuTitles[m].clear();
    TitleLeft[m] = 0;
    TitleRight[m] = 0;
    ItemCount[m] = 0;
    for (std::string& text : MenuItems[m]) text.clear();
  }
}
