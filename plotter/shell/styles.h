// Colour styles.
#pragma once

extern int AxisColour;
extern int GridColour;
extern int FunctionColours[13];
extern int CurrentStyle;  // 1..3

// Fills StyleTable with the three styles.
void FillStyleTable();
// Selects a style (4 wraps to 1) and copies its colours into the UI kit
// colours, AxisColour, GridColour and FunctionColours. Draws nothing.
void SetStyle(int style);
