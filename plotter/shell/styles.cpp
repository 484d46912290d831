// The three colour styles and the role variables they set.
#include "plotter/shell/styles.h"

#include "platform/graph.h"
#include "plotter/plot/colours.h"
#include "uikit/panels.h"

StyleRecord Styles;

namespace {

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

struct StyleTableRecord {
  int StyleTable[StyleRoles + 1][StyleCount + 1] = {};  // [role][style], from 1
};
StyleTableRecord Table;

// Rows in role order: axes, grid, the 13 function colours, then the panel
// fill, ink, pressed fill, pressed ink, hover ink and hover fill.
const int StyleValues[StyleRoles][StyleCount] = {
    {LightGray, Blue, Blue},                       // axes
    {DarkGray, LightBlue, LightGray},              // grid
    {DarkGray, DarkGray, Yellow},                  // function 0
    {White, Black, White},                         // function 1
    {LightGray, Blue, Yellow},                     // function 2
    {LightGreen, Green, Green},                    // function 3
    {LightRed, Cyan, Cyan},                        // function 4
    {LightBlue, Red, Red},                         // function 5
    {Red, Magenta, Magenta},                       // function 6
    {LightCyan, LightCyan, LightCyan},             // function 7
    {LightMagenta, LightMagenta, LightMagenta},    // function 8
    {Cyan, Cyan, Cyan},                            // function 9
    {Blue, Blue, Blue},                            // function 10
    {Green, Green, Green},                         // function 11
    {Magenta, Magenta, Magenta},                   // function 12
    {Black, White, DarkGray},                      // panel fill
    {LightGray, Blue, Yellow},                     // panel ink
    {White, Black, Black},                         // pressed fill
    {Black, White, White},                         // pressed ink
    {Yellow, Black, White},                        // hover ink
    {DarkGray, LightBlue, LightGray}};             // hover fill

}  // namespace

void FillStyleTable() {
  for (int role = 1; role <= StyleRoles; role++)
    for (int style = 1; style <= StyleCount; style++)
      Table.StyleTable[role][style] = StyleValues[role - 1][style - 1];
}

void SetStyle(int style) {
  CurrentStyle = style;
  if (CurrentStyle > StyleCount || CurrentStyle < 1) CurrentStyle = 1;
  const int s = CurrentStyle;
  const auto& t = Table.StyleTable;
  AxisColour = t[RoleAxis][s];
  GridColour = t[RoleGrid][s];
  for (int i = 0; i < FunctionColourCount; i++) FunctionColours[i] = t[RoleFunction0 + i][s];
  PanelFill = t[RolePanelFill][s];
  PanelInk = t[RolePanelInk][s];
  PressedFill = t[RolePressedFill][s];
  PressedInk = t[RolePressedInk][s];
  HoverInk = t[RoleHoverInk][s];
  HoverFill = t[RoleHoverFill][s];
}

void ResetStyles() {
  RoleColours = RoleColourRecord{};
  Styles = StyleRecord{};
  Table = StyleTableRecord{};
}
