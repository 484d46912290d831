// The function list driven as a user drives it: menu clicks, the C, Del,
// PgUp and PgDn keys, the arrow buttons and typed expressions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crt.h"
#include "plotter/shell/funclist.h"
#include "plotter/plot/colours.h"
#include "plotter/shell/styles.h"
#include "tests/plotter/plotter_support.h"

namespace {

// Function/Create with a typed text and Enter.
Script& Create(Script& s, const std::string& text) {
  return ChooseMenu(s.Wait(5), MenuFunction, ItemCreate).Type(text).Enter().Wait(5);
}

// A setup that fills the given slots, the last one current.
std::function<void()> Slots(std::vector<int> slots) {
  FunctionSlots texts;
  for (int b : slots) texts.push_back({b, "x+" + std::to_string(b)});
  return WithFunctions(texts, slots.back());
}

RunResult RunToEsc(Script s, const std::function<void()>& setup = {}) {
  return RunPlotter(s.Wait(5).Esc(), setup);
}

std::vector<int> UsedSlots() {
  std::vector<int> used;
  for (int b = 1; b <= 20; b++)
    if (!FunctionTexts[b].empty()) used.push_back(b);
  return used;
}

TEST(FunctionList, CreateTakesTheLowestFreeSlotAndRemovesBlanks) {
  Script s;
  Create(s, " sin ( x ) +  1 ");
  RunResult r = RunToEsc(s, Slots({2, 7}));
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(FunctionTexts[1], "sin(x)+1");
  EXPECT_EQ(CurrentFunction, 1);
  EXPECT_EQ(FunctionCount, 3);
  EXPECT_EQ(FunctionTexts[0], "---");
}

TEST(FunctionList, CopyFillsTheLowestFreeSlotWithTheCurrentText) {
  Script s;
  Create(s, "x*x");               // slot 1
  s.Extended(kScanPgDn).Wait(5);  // previous from the lowest wraps to slot 7
  s.Type("c").Wait(5);
  RunToEsc(s, Slots({2, 7}));
  EXPECT_EQ(UsedSlots(), (std::vector<int>{1, 2, 3, 7}));
  EXPECT_EQ(FunctionTexts[3], "x+7");
  EXPECT_EQ(CurrentFunction, 3);
  EXPECT_EQ(FunctionCount, 4);
}

TEST(FunctionList, DeleteStepsToThePreviousSlotWrappingRound) {
  Script s;
  s.Wait(5).Extended(kScanDel).Wait(5);
  RunToEsc(s, Slots({1, 5, 3}));  // slot 3 current
  EXPECT_EQ(CurrentFunction, 1);
  EXPECT_EQ(UsedSlots(), (std::vector<int>{1, 5}));

  s.Extended(kScanDel).Wait(5);  // from slot 1 the search wraps to 20 and down to 5
  RunToEsc(s, Slots({1, 5, 3}));
  EXPECT_EQ(CurrentFunction, 5);
  EXPECT_EQ(FunctionCount, 1);

  s.Extended(kScanDel).Wait(5).Extended(kScanDel).Wait(5);  // the last one, then once more on none
  RunToEsc(s, Slots({1, 5, 3}));
  EXPECT_EQ(CurrentFunction, 0);
  EXPECT_EQ(FunctionCount, 0);
  EXPECT_TRUE(UsedSlots().empty());
}

TEST(FunctionList, NextAndPreviousWrapByKeysAndButtons) {
  struct Case {
    const char* what;
    std::vector<int> slots;  // the last is current
    int key;                 // scan code, or 0 for a button click
    int buttonX;
    int expected;
  };
  const Case cases[] = {
      {"PgUp from 20 goes to the lowest", {4, 9, 20}, kScanPgUp, 0, 4},
      {"PgDn from the lowest goes to the highest", {20, 9, 4}, kScanPgDn, 0, 20},
      {"PgUp skips empty slots", {4, 9, 20, 6}, kScanPgUp, 0, 9},
      {"\">\" from 20 goes to the lowest", {4, 9, 20}, 0, 33, 4},
      {"\"<\" from the lowest goes to the highest", {20, 9, 4}, 0, 17, 20},
      {"one function stays on PgUp", {12}, kScanPgUp, 0, 12},
      {"one function stays on \"<\"", {12}, 0, 17, 12},
  };
  for (const Case& c : cases) {
    Script s;
    s.Wait(5);
    if (c.key != 0) s.Extended(static_cast<unsigned char>(c.key));
    else s.Click(c.buttonX, 479 - 7);
    RunToEsc(s.Wait(20), Slots(c.slots));
    EXPECT_EQ(CurrentFunction, c.expected) << c.what;
  }
}

TEST(FunctionList, EditThatEmptiesTheTextDeletesIt) {
  Script s;
  ChooseMenu(s.Wait(5), MenuFunction, ItemEdit).Byte(8).Byte(8).Byte(8).Enter().Wait(5);
  RunToEsc(s, WithFunctions({{1, "x"}, {2, "x*x"}}, 2));
  EXPECT_EQ(FunctionTexts[2], "");
  EXPECT_EQ(FunctionCount, 1);
  EXPECT_EQ(CurrentFunction, 1);
}

TEST(FunctionList, EditKeepsTheSlotAndRemovesBlanks) {
  Script s;
  ChooseMenu(s.Wait(5), MenuFunction, ItemEdit).Type(" + 2").Enter().Wait(5);
  RunToEsc(s, WithFunctions({{4, "x"}}));
  EXPECT_EQ(FunctionTexts[4], "x+2");
  EXPECT_EQ(CurrentFunction, 4);
  EXPECT_EQ(FunctionCount, 1);
  // The status line names the edited text; nothing is plotted.
  Screen screen = CaptureScreen();
  EXPECT_TRUE(RegionMatchesText(screen, 47, 468, "f4(x) = x+2", 7));
  EXPECT_FALSE(RegionHasColour(screen, 0, 22, 639, 462, FunctionColours[4]));
}

TEST(FunctionList, CreateLeftEmptyAddsNothingButPlotsTheCurrentFunctionAgain) {
  Script s;
  Create(s, "");
  RunToEsc(s, WithFunction("x"));
  EXPECT_EQ(FunctionCount, 1);
  EXPECT_EQ(UsedSlots(), (std::vector<int>{1}));
  // y = x drawn again in slot 1's colour: (col, 239 - (col - 320)).
  for (int col : {150, 250, 400, 500})
    EXPECT_EQ(HeadlessVisualPixel(col, 239 - (col - 320)), FunctionColours[1]) << col;
}

TEST(FunctionList, CreateLeftEmptyOnAnEmptyListPlotsThePlaceholder) {
  // "---" has the value 0 everywhere: its graph runs along the x-axis row
  // in FunctionColours[0], and the strip above it keeps its start colour.
  Script s;
  Create(s, "");
  RunToEsc(s.MouseMove(600, 300).Wait(5));
  EXPECT_EQ(FunctionCount, 0);
  EXPECT_EQ(CurrentFunction, 0);
  for (int col : {5, 100, 400, 600}) {
    EXPECT_EQ(HeadlessVisualPixel(col, 239), FunctionColours[0]) << col;
    EXPECT_EQ(HeadlessVisualPixel(col, 238), 0) << col;
  }
}

TEST(FunctionList, CreateDrawsInTheColourOfItsSlot) {
  // Slots 1, 2 and 4..13 used: the new text lands in slot 3, and slot 14
  // after it shares slot 1's colour.
  Script s;
  Create(s, "x");
  Create(s, "0-x");
  RunToEsc(s, [] {
    for (int b : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) FunctionTexts[b] = "1";
    FunctionCount = 12;
    CurrentFunction = 1;
  });
  EXPECT_EQ(FunctionTexts[3], "x");
  EXPECT_EQ(FunctionTexts[14], "0-x");
  EXPECT_EQ(CurrentFunction, 14);
  EXPECT_EQ(HeadlessVisualPixel(400, 239 - 80), FunctionColours[3]);
  EXPECT_EQ(HeadlessVisualPixel(400, 239 + 80), FunctionColours[1]);
  EXPECT_NE(FunctionColours[3], FunctionColours[1]);
}

TEST(FunctionList, SlotThirteenSharesThePlaceholderColour) {
  // Slot 13 takes FunctionColours[13 mod 13], the dark grey of slot 0, for
  // its graph and its status swatch.
  Script s;
  Create(s, "x");
  RunToEsc(s.MouseMove(600, 300).Wait(5), [] {
    for (int b = 1; b <= 12; b++) FunctionTexts[b] = "1";
    FunctionCount = 12;
    CurrentFunction = 1;
  });
  EXPECT_EQ(CurrentFunction, 13);
  EXPECT_EQ(HeadlessVisualPixel(400, 239 - 80), FunctionColours[0]);  // off every grid line
  EXPECT_EQ(HeadlessVisualPixel(620, 472), FunctionColours[0]);
  EXPECT_EQ(FunctionColours[0], 8);
}

TEST(FunctionList, CreateOnAFullListDoesNothing) {
  ResetPlotter();
  for (int b = 1; b <= 20; b++) FunctionTexts[b] = "x";
  FunctionCount = 20;
  CurrentFunction = 20;
  CreateFunction();  // no free slot: no dialog, nothing changes
  CopyFunction();
  EXPECT_EQ(FunctionCount, 20);
  EXPECT_EQ(CurrentFunction, 20);
}

TEST(FunctionList, CommandsOnAnEmptyListLeaveItEmpty) {
  RunHeadless(Script(), [] {
    ResetPlotter();
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    EditFunction();
    DeleteFunction();
    CopyFunction();
    StepFunction(+1);  // would search for ever
    SelectAdjacent(2);
  });
  EXPECT_EQ(FunctionCount, 0);
  EXPECT_EQ(CurrentFunction, 0);
  EXPECT_EQ(FunctionTexts[0], "---");
  EXPECT_TRUE(UsedSlots().empty());
}

// A wrong text shows its message; after the message box closes the input
// box opens again with the blank-stripped text for the user to correct.
TEST(FunctionList, WrongTextsShowTheirMessageAndReopenWithTheText) {
  struct Case {
    const char* typed;
    const char* message;
    const char* correction;  // typed into the reopened box
    const char* stored;
  };
  const Case cases[] = {
      {"sin( x", "Please add \")\"", ")", "sin(x)"},
      {"sin(x ))", "Please add \"(\"", "\x08", "sin(x)"},
      {"2 ^x", "Wrong Input!", "\x08\x08*x", "2*x"},
  };
  auto shownAgain = [](std::string t) {
    std::erase(t, ' ');
    return t;
  };
  for (const Case& c : cases) {
    Script s;
    Create(s, c.typed).Wait(50);
    RunResult shown = RunPlotter(s);  // stops while the message shows
    EXPECT_EQ(shown.End, RunEnd::ScriptUsedUp);
    Screen screen = CaptureScreen();
    const int w = 8 * static_cast<int>(std::string(c.message).size()) / 2;
    EXPECT_TRUE(RegionMatchesText(screen, 319 - w, 239 - 25, c.message, 7)) << c.typed;
    EXPECT_EQ(FunctionCount, 0);

    s.Type(" ").Wait(50);  // closes the message box; the input box opens again
    RunPlotter(s);
    screen = CaptureScreen();
    // The field of the 400 x 80 box around the centre shows the text
    // without its blanks.
    EXPECT_TRUE(RegionMatchesText(screen, 119 + 15 + 5, 239 + 5 + 6, shownAgain(c.typed), 7)) << c.typed;

    s.Type(c.correction).Enter().Wait(5);
    RunToEsc(s);
    EXPECT_EQ(FunctionTexts[1], c.stored) << c.typed;
    EXPECT_EQ(FunctionCount, 1);
    EXPECT_EQ(CurrentFunction, 1);
  }
}

}  // namespace
