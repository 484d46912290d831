// Colour styles.
#pragma once

extern int AxisColour;
extern int GridColour;
extern int FunctionColours[13];
extern int CurrentStyle;  // 1..3

// Roles of the style table, rows 1..21.
enum StyleRole {
  RoleAxis = 1,
  RoleGrid = 2,
  RoleFunction0 = 3,  // FunctionColours[i] is row RoleFunction0 + i
  RolePanelFill = 16,
  RolePanelInk = 17,
  RolePressedFill = 18,
  RolePressedInk = 19,
  RoleHoverInk = 20,
  RoleHoverFill = 21
};
constexpr int StyleRoles = 21;
constexpr int StyleCount = 3;
extern int StyleTable[StyleRoles + 1][StyleCount + 1];  // [role][style], from 1

// Fills StyleTable with the three styles.
void FillStyleTable();
// Selects a style (4 wraps to 1) and copies its colours into the UI kit
// colours, AxisColour, GridColour and FunctionColours. Draws nothing.
void SetStyle(int style);
// All colour roles and the table back to zero, style 1.
void ResetStyles();
