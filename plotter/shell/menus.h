// The menu bar and pull-down menus.
#pragma once

#include <string>

void ClearMenus();
void AddMenu(const std::string& title);
void AddMenuItem(int menu, const std::string& text);
void BuildMenus(int language);
void DrawMenuBar();
void HoverMenuBar(int x, int y);
void ClickMenuBar(int x, int y, int& menu, int& item);
void PullDownMenu(int x, int y, int m, int& item);
