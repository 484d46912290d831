// The menu bar and pull-down menus.
#pragma once

#include <string>

constexpr int MaxMenus = 20;
constexpr int MaxMenuItems = 20;

struct MenuTableRecord {
  int MenuCount = 0;                         // menus on the bar, 0..20
  std::string MenuTitles[MaxMenus + 1];      // 1..20
  int TitleLeft[MaxMenus + 1] = {};          // x extent of each title; index 0 is a
  int TitleRight[MaxMenus + 1] = {};         // sentinel whose TitleRight stays 0
  int ItemCount[MaxMenus + 1] = {};          // 1..20
  std::string MenuItems[MaxMenus + 1][MaxMenuItems + 1];
  int HoveredTitle = 0;                      // highlighted title, 0 = none
};
extern MenuTableRecord MenuTable;
inline int& MenuCount = MenuTable.MenuCount;
inline std::string (&MenuTitles)[MaxMenus + 1] = MenuTable.MenuTitles;
inline int (&TitleLeft)[MaxMenus + 1] = MenuTable.TitleLeft;
inline int (&TitleRight)[MaxMenus + 1] = MenuTable.TitleRight;
inline int (&ItemCount)[MaxMenus + 1] = MenuTable.ItemCount;
inline std::string (&MenuItems)[MaxMenus + 1][MaxMenuItems + 1] = MenuTable.MenuItems;
inline int& HoveredTitle = MenuTable.HoveredTitle;

void ClearMenus();
void AddMenu(const std::string& title);
void AddMenuItem(int menu, const std::string& text);
// Rebuilds the six menus from Messages[language] (1..3; another value
// counts as 1).
void BuildMenus(int language);
void DrawMenuBar();
void HoverMenuBar(int x, int y);
void ClickMenuBar(int x, int y, int& menu, int& item);
void PullDownMenu(int x, int y, int m, int& item);
// The text of parameter item i (1..10) of MenuParameters: letter, " = ", value.
std::string ParameterItemText(int i);
// MenuTable = MenuTableRecord{}: empty tables, nothing highlighted.
void ResetMenus();
