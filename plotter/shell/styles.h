// Colour styles: each sets the picture's colour roles (plot/colours.h) and
// the UI kit colours.
#pragma once

constexpr int StyleCount = 3;

struct StyleRecord {
  int CurrentStyle = 1;  // 1..3
};
extern StyleRecord Styles;
inline int& CurrentStyle = Styles.CurrentStyle;

// Fills the style table with the three styles.
void FillStyleTable();
// Selects a style (4 wraps to 1) and copies its colours into the UI kit
// colours, AxisColour, GridColour and FunctionColours. Draws nothing.
void SetStyle(int style);
// All colour roles and the table back to zero, style 1.
void ResetStyles();
