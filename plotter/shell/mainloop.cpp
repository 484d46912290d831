// Start-up of the plotter and its polling main loop.
#include "plotter/shell/mainloop.h"

#include "expr/expr.h"
#include "expr/vocabulary.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "plotter/plot/curves.h"
#include "plotter/plot/view.h"
#include "plotter/shell/board.h"
#include "plotter/shell/dispatch.h"
#include "plotter/shell/frame.h"
#include "plotter/shell/funcdata.h"
#include "plotter/shell/funclist.h"
#include "plotter/shell/gestures.h"
#include "plotter/shell/menuids.h"
#include "plotter/shell/menus.h"
#include "plotter/shell/messages.h"
#include "plotter/shell/styles.h"
#include "plotter/shell/viewcontrol.h"
#include "plotter/surface3d/surfaceview.h"
#include "uikit/mouse.h"
#include "uikit/panels.h"

namespace {

constexpr unsigned char EnterKey = 0x0D;
constexpr unsigned char SpaceKey = 0x20;

// Closing the window ends the program the same way as Esc.
void QuitPlotter() { ExitProgram(); }

}  // namespace

void ResetPlotter() {
  Loop = LoopRecord{};
  ResetUiKit();
  ResetExpressionEngine();
  ResetView();
  ResetMessages();
  ResetMenus();
  ResetStyles();
  ResetFunctionList();
  ResetGraphs();
  ResetSurface();
  ResetFrame();
  ResetBoard();
}

namespace {

// The second graphics start-up: the drawing state as a fresh graphics
// mode has it, on a cleared screen.
void ResetGraphicsState() {
  SetActivePage(0);
  SetVisualPage(0);
  SetLineStyle(SolidLn, 0, NormWidth);
  SetFillStyle(SolidFill, White);
  SetColor(White);
  ClearDevice();
}

}  // namespace

void StartPlotter(const PlotterStart& start) {
  SetQuitHandler(QuitPlotter);
  SetDefaultColours();
  ResetView();  // the grid step it clears is computed again by the first redraw
  if (start.ViewGiven) {
    ViewCentreX = start.CentreX;
    ViewCentreY = start.CentreY;
    StoreViewScale(start.Scale);
  }
  // The start letters; the values keep what they hold unless the start
  // brings its own.
  for (int i = 1; i <= ParamCount; i++) {
    ParamLetters[i] = StartParamLetters[i];
    if (start.ParametersGiven) ParamValues[i] = start.Parameters[i];
  }
  Language = start.Language >= 1 && start.Language <= 3 ? start.Language : 1;
  StartGraphics();  // text widths are measured from here on
  FillMessages();
  BuildMenus(Language);
  AddButton(10, GetMaxY() - 14, 24, GetMaxY(), PreviousButton, "<");
  AddButton(26, GetMaxY() - 14, 40, GetMaxY(), NextButton, ">");
  FunctionTexts[0] = "---";
  // Given texts take the slots from 1 on; the last one is current.
  for (size_t i = 0; i < start.Functions.size() && i < MaxFunctions; i++) {
    FunctionTexts[i + 1] = start.Functions[i];
    FunctionCount = static_cast<int>(i + 1);
    CurrentFunction = FunctionCount;
  }
  CurrentStyle = start.Style >= 1 && start.Style <= 3 ? start.Style : 1;
  FillStyleTable();
  SetStyle(CurrentStyle);
  // The expression engine's name tables are constant; nothing to fill.
  ResetGraphicsState();
  Redraw();
  SetMouseVisible(true);
}

namespace {

// World coordinates of the mouse, shown in a panel at the top right.
void ShowMousePosition() {
  real wx = WorldX(MouseX());
  real wy = WorldY(MouseY());
  std::string text = RealToStr(wx) + ";" + RealToStr(wy);
  SetMouseVisible(false);
  DrawPanel(GetMaxX() - 200, 20, GetMaxX() - 5, 40, PanelInk, PanelFill, text);
  SetMouseVisible(true);
}

// One byte from the keyboard. An extended key's scan code arrives as the
// next byte and is looked up like a typed character.
void HandleKey(unsigned char key) {
  // Kept: a typed character with a scan code's value acts as that key
  // (capital H is Up, F9's scan code is "C").
  switch (key) {
    case 'c':
    case 'C': Dispatch(MenuFunction, ItemCopy); break;
    case kScanPgUp: SelectAdjacent(NextButton); break;
    case kScanPgDn: SelectAdjacent(PreviousButton); break;
    case kScanDel: Dispatch(MenuFunction, ItemDelete); break;
    case SpaceKey: Dispatch(MenuView, ItemShowFunction); break;
    case EnterKey: Dispatch(MenuView, ItemRefresh); break;
    case kScanDown: SetViewCentre(ViewCentreX, ViewCentreY - PanStep); break;
    case kScanLeft: SetViewCentre(ViewCentreX - PanStep, ViewCentreY); break;
    case kScanHome: SetViewCentre(0, 0); break;
    case kScanRight: SetViewCentre(ViewCentreX + PanStep, ViewCentreY); break;
    case kScanUp: SetViewCentre(ViewCentreX, ViewCentreY + PanStep); break;
    case '+': SetViewScale(ViewScale / 1.5); break;
    case '-': SetViewScale(ViewScale * 1.5); break;
    default: break;  // Esc ends the loop; everything else is ignored
  }
}

// The wheel turned while a menu, a dialog or a picture had the program is
// not for the picture that the command leaves.
void ForgetWheel() { MouseWheelTurned(); }

void MainLoop() {
  Loop.LoopEntered = true;
  do {
    HoverMenuBar(MouseX(), MouseY());
    HoverButtons(MouseX(), MouseY());
    // The wheel zooms about the pointer and keeps the board.
    if (const int notches = MouseWheelTurned(); notches != 0) WheelZoom(MouseX(), MouseY(), notches);
    if (MouseButtonPressed(1)) ShowMousePosition();
    if (MouseButtonPressed(0)) {
      if (InCoordinateArea(LastPressX, LastPressY)) {
        // A click there does nothing; a drag pans the picture.
        DragView(LastPressX, LastPressY);
      } else {
        SelectAdjacent(ButtonClicked(MouseX(), MouseY()));
        ChosenMenu = 0;
        ClickMenuBar(MouseX(), MouseY(), ChosenMenu, ChosenItem);
        Dispatch(ChosenMenu, ChosenItem);
        ForgetWheel();
      }
    }
    if (KeyPressed()) {
      LastKey = ReadKey();
      HandleKey(LastKey);
      ForgetWheel();
    }
  } while (LastKey != EscKey);
}

}  // namespace

void DrawEveryFunction() {
  for (int i = 1; i <= MaxFunctions; i++) {
    if (LastKey == EscKey) break;  // an implicit plot read an Esc: the program is ending
    if (FunctionTexts[i].empty()) continue;
    CurrentFunction = i;
    Dispatch(MenuView, ItemShowFunction);  // what Space does
  }
}

PlotterStart CurrentChoices() {
  PlotterStart now;
  for (int i = 1; i <= MaxFunctions; i++)
    if (!FunctionTexts[i].empty()) now.Functions.push_back(FunctionTexts[i]);
  now.Language = Language;
  now.Style = CurrentStyle;
  now.ViewGiven = true;
  now.CentreX = ViewCentreX;
  now.CentreY = ViewCentreY;
  now.Scale = ViewScale;
  now.ParametersGiven = true;
  for (int i = 1; i <= ParamCount; i++) now.Parameters[i] = ParamValues[i];
  return now;
}

void PlotterMain() { PlotterMainWith(PlotterStart{}); }

void PlotterMainWith(const PlotterStart& start) {
  ResetPlotter();
  PlotterMainOnState(start);
}

void PlotterMainOnState(const PlotterStart& start) {
  StartPlotter(start);
  // Texts given at start are drawn in order, as Create draws each new one.
  if (!start.Functions.empty()) DrawEveryFunction();
  MainLoop();
  ExitProgram();
}
