// Panels, frames, graphics start-up and the button table.
#pragma once

#include <cstddef>
#include <string>

// The kit's texts (captions, messages, edited lines) keep at most this
// many characters.
constexpr std::size_t MaxTextLength = 255;

// UI kit colours (palette numbers).
extern int PanelFill;    // 15: panels, buttons, menus, windows; the screen background
extern int PanelInk;     // 0
extern int PressedFill;  // 7
extern int PressedInk;   // 15
extern int HoverFill;    // 8
extern int HoverInk;     // 14

constexpr int MaxButtons = 50;
struct ButtonRecord {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  std::string Caption;
};
extern ButtonRecord Buttons[MaxButtons + 1];  // indexed by id 1..50
extern int ButtonCount;
extern int HoveredButton;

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
void HoverButtons(int x, int y);
