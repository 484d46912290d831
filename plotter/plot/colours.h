// The colour roles the pictures are drawn in. The shell's colour styles set
// them; the drawing code only reads them.
#pragma once

constexpr int FunctionColourCount = 13;  // slot i draws in FunctionColours[i mod 13]

struct RoleColourRecord {
  int AxisColour = 0;
  int GridColour = 0;  // also frames the status line
  int FunctionColours[FunctionColourCount] = {};
};
extern RoleColourRecord RoleColours;
// The roles by their own names.
inline int& AxisColour = RoleColours.AxisColour;
inline int& GridColour = RoleColours.GridColour;
inline int (&FunctionColours)[FunctionColourCount] = RoleColours.FunctionColours;
