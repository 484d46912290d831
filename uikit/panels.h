// Panels, frames, graphics start-up and the button table.
#pragma once

#include <cstddef>
#include <string>

#include "platform/graph.h"

// The kit's texts (captions, messages, edited lines) keep at most this
// many characters.
constexpr std::size_t MaxTextLength = 255;

// The UI kit colours; the type holds their defaults.
struct UiColourRecord {
  int PanelFill = White;  // panels, buttons, menus, windows; the screen background
  int PanelInk = Black;
  int PressedFill = LightGray;
  int PressedInk = White;
  int HoverFill = DarkGray;
  int HoverInk = Yellow;
};
extern UiColourRecord UiColours;
// The colours by their own names, as every drawing routine reads them.
inline int& PanelFill = UiColours.PanelFill;
inline int& PanelInk = UiColours.PanelInk;
inline int& PressedFill = UiColours.PressedFill;
inline int& PressedInk = UiColours.PressedInk;
inline int& HoverFill = UiColours.HoverFill;
inline int& HoverInk = UiColours.HoverInk;

constexpr int MaxButtons = 50;
struct ButtonRecord {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  std::string Caption;
};
struct ButtonTableRecord {
  ButtonRecord Buttons[MaxButtons + 1];  // indexed by id 1..50
  int ButtonCount = 0;
  int HoveredButton = 0;
};
extern ButtonTableRecord ButtonTable;
inline ButtonRecord (&Buttons)[MaxButtons + 1] = ButtonTable.Buttons;
inline int& ButtonCount = ButtonTable.ButtonCount;
inline int& HoveredButton = ButtonTable.HoveredButton;

// The six colours back to their defaults.
void SetDefaultColours();
// Default colours, empty button table.
void ResetUiKit();

void DrawPanel(int x1, int y1, int x2, int y2, int ink, int fill, const std::string& text);
void FillBox(int x1, int y1, int x2, int y2, int colour);
void DrawWindow(int x1, int y1, int x2, int y2, const std::string& title);
// Enters graphics mode with automatic detection; ends the program with
// exit code 1 when that fails.
void StartGraphics();

void AddButton(int x1, int y1, int x2, int y2, int id, const std::string& caption);
void RemoveButton(int id);
void DrawButtons();
int ButtonClicked(int x, int y);
// The id of the button at (x, y), or 0; nothing is drawn.
int ButtonAt(int x, int y);
void HoverButtons(int x, int y);
