// The menu bar and pull-down menus.
#pragma once

#include <string>

constexpr int MaxMenus = 20;
constexpr int MaxMenuItems = 20;
constexpr int MenuItemLength = 20;  // a longer item text keeps its first 20 characters

extern int MenuCount;                          // menus on the bar, 0..20
extern std::string MenuTitles[MaxMenus + 1];   // 1..20
extern int TitleLeft[MaxMenus + 1];            // x extent of each title; index 0 is a
extern int TitleRight[MaxMenus + 1];           // sentinel whose TitleRight stays 0
extern int ItemCount[MaxMenus + 1];            // 1..20
extern std::string MenuItems[MaxMenus + 1][MaxMenuItems + 1];
extern int HoveredTitle;                       // highlighted title, 0 = none

void ClearMenus();
void AddMenu(const std::string& title);
void AddMenuItem(int menu, const std::string& text);
void BuildMenus(int language);
void DrawMenuBar();
void HoverMenuBar(int x, int y);
void ClickMenuBar(int x, int y, int& menu, int& item);
void PullDownMenu(int x, int y, int m, int& item);
// The text of parameter item i (1..10) of menu 5: letter, " = ", value.
std::string ParameterItemText(int i);
// Empty tables, nothing highlighted.
void ResetMenus();
