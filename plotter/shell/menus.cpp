// The menu bar along the top of the screen and its pull-down menus.
#include "plotter/shell/menus.h"

#include <vector>

#include "expr/expr.h"
#include "platform/graph.h"
#include "plotter/shell/menuids.h"
#include "plotter/shell/messages.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

MenuTableRecord MenuTable;

namespace {

constexpr int MenuItemLength = 20;  // a longer item text keeps its first 20 characters

// The title and item slots of each menu, in bar order; the parameter menu
// gets its items from the parameter values instead.
struct MenuPlan {
  int menu;
  int titleSlot;
  int itemSlots[MaxMenuItems];  // up to the first 0
};
const MenuPlan MenuPlans[] = {
    {MenuFunction, MsgFunctionMenu, {MsgCreate, MsgEdit, MsgDelete, MsgCopy, Msg3D, MsgExit}},
    {MenuView, MsgViewMenu, {MsgShowFunction, MsgRefresh, MsgZoom, MsgMoveTo}},
    {MenuIntegral, MsgIntegralMenu, {MsgRectangles, MsgTrapezoids, MsgSimpson}},
    {MenuResearch, MsgResearchMenu, {MsgResearch, MsgTangent, MsgAsymptotes, MsgDerivative, MsgAntiderivative}},
    {MenuParameters, MsgParameterMenu, {}},
    {MenuStyles, MsgStylesMenu, {MsgChangeLanguage, MsgChangeStyle}},
};

}  // namespace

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
  for (const MenuPlan& plan : MenuPlans) {
    AddMenu(text[plan.titleSlot]);
    for (int i = 0; i < MaxMenuItems && plan.itemSlots[i] != 0; i++)
      AddMenuItem(plan.menu, text[plan.itemSlots[i]]);
    if (plan.menu == MenuParameters)
      for (int i = ItemFirstParameter; i <= ItemLastParameter; i++) AddMenuItem(plan.menu, ParameterItemText(i));
  }
}

namespace {

void DrawTitle(int m, int ink, int fill) {
  DrawPanel(TitleLeft[m], 3, TitleRight[m], 17, ink, fill, MenuTitles[m]);
}

}  // namespace

void DrawMenuBar() {
  // Kept: HoveredTitle stays as it is, so after a redraw that title lights
  // up again only once the mouse has moved to another title or left the bar.
  SetMouseVisible(false);
  DrawPanel(0, 0, GetMaxX(), 20, PanelInk, PanelFill, "");
  for (int m = 1; m <= MenuCount; m++) DrawTitle(m, PanelInk, PanelFill);
  SetMouseVisible(true);
}

namespace {

// The bar reacts from x = 10 to the right end of the last title, rows 0..20.
bool InMenuBar(int x, int y) { return y <= 20 && x >= 10 && x <= TitleRight[MenuCount]; }

// A title owns the columns right of its left edge up to its right edge;
// the left edge column and the gaps between titles belong to none.
int TitleUnder(int x) {
  for (int m = 1; m <= MenuCount; m++)
    if (TitleLeft[m] < x && x <= TitleRight[m]) return m;
  return 0;
}

}  // namespace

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

namespace {

void DrawItem(int x, int y, int w, int r, int m, int i, int ink, int fill) {
  DrawPanel(x + 2, y + r * (i - 1) + 5, x + w - 2, y + r * i + 5, ink, fill, MenuItems[m][i]);
}

}  // namespace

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
      // Kept: the nearest row number, which lies half a row below the
      // drawn rows (the top 4 pixels of the first row highlight nothing).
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

void ResetMenus() { MenuTable = MenuTableRecord{}; }
