// The three colour styles and the role variables they set.
#include "plotter/shell/styles.h"

#include "uikit/panels.h"

int AxisColour = 0;
int GridColour = 0;
int FunctionColours[13] = {};
int CurrentStyle = 1;
int StyleTable[StyleRoles + 1][StyleCount + 1] = {};

// Rows in role order: axes, grid, the 13 function colours, then the panel
// fill, ink, pressed fill, pressed ink, hover ink and hover fill.
static const int StyleValues[StyleRoles][StyleCount] = {
    {7, 1, 1},    {8, 9, 7},                                  // axes, grid
    {8, 8, 14},   {15, 0, 15}, {7, 1, 14}, {10, 2, 2}, {12, 3, 3},  // functions 0..4
    {9, 4, 4},    {4, 5, 5},   {11, 11, 11}, {13, 13, 13},          // functions 5..8
    {3, 3, 3},    {1, 1, 1},   {2, 2, 2},    {5, 5, 5},             // functions 9..12
    {0, 15, 8},   {7, 1, 14},                                 // panel fill, ink
    {15, 0, 0},   {0, 15, 15},                                // pressed fill, ink
    {14, 0, 15},  {8, 9, 7}};                                 // hover ink, fill

void FillStyleTable() {
  for (int role = 1; role <= StyleRoles; role++)
    for (int style = 1; style <= StyleCount; style++)
      StyleTable[role][style] = StyleValues[role - 1][style - 1];
}

void SetStyle(int style) {
  CurrentStyle = style;
  if (CurrentStyle > StyleCount || CurrentStyle < 1) CurrentStyle = 1;
  int s = CurrentStyle;
  AxisColour = StyleTable[RoleAxis][s];
  GridColour = StyleTable[RoleGrid][s];
  for (int i = 0; i < 13; i++) FunctionColours[i] = StyleTable[RoleFunction0 + i][s];
  PanelFill = StyleTable[RolePanelFill][s];
  PanelInk = StyleTable[RolePanelInk][s];
  PressedFill = StyleTable[RolePressedFill][s];
  PressedInk = StyleTable[RolePressedInk][s];
  HoverInk = StyleTable[RoleHoverInk][s];
  HoverFill = StyleTable[RoleHoverFill][s];
}

void ResetStyles() {
  AxisColour = 0;
  GridColour = 0;
  for (int& c : FunctionColours) c = 0;
  CurrentStyle = 1;
  for (auto& row : StyleTable)
    for (int& v : row) v = 0;
}
