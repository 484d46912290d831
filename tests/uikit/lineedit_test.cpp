// The line editor: every key, the scrolling view and the 255-character
// limit.
#include "tests/uikit/uikit_support.h"

namespace {

using LineEditTest = UiKitTest;

// An extended key is a zero byte followed by its scan code. The zero is built with a count because
// a string made from a literal would end at it.
const std::string Home = std::string(1, '\0') + char(kScanHome);
const std::string End = std::string(1, '\0') + char(kScanEnd);
const std::string Left = std::string(1, '\0') + char(kScanLeft);
const std::string Right = std::string(1, '\0') + char(kScanRight);
const std::string Del = std::string(1, '\0') + char(kScanDel);
const std::string Bksp = "\b";

// Edits `initial` with the typed bytes, then Enter.
std::string Edit(const std::string& initial, const std::string& typed, RunEnd* end = nullptr) {
  // The editor works on a copy, so the caller's `initial` stays as it was.
  std::string text = initial;
  Script s;
  for (unsigned char b : typed) s.Byte(b);
  // Enter is added here to close the editor; a typed string with its own Enter would end the edit
  // early.
  s.Enter();
  const RunResult r = RunHeadless(s, [&] {
    StartGraphics();
    EditLine(text, 100, 100, 10);
  });
  // The text alone cannot show whether Enter was reached, so callers that care pass a pointer and
  // check for Exit.
  if (end) *end = r.End;
  return text;
}

struct EditCase {
  const char* name;
  std::string initial, typed, expected;
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }


class LineEditKeys : public UiKitTest, public testing::WithParamInterface<EditCase> {};

TEST_P(LineEditKeys, KeysEditTheText) {
  const EditCase& c = GetParam();
  // Starts as a value the check below refuses, so it passes only if Edit stored the run's real
  // end.
  RunEnd end = RunEnd::TimeLimit;
  EXPECT_EQ(Edit(c.initial, c.typed, &end), c.expected);
  EXPECT_EQ(end, RunEnd::Exit);
}

// The zero byte adds no text, and the byte after it is handled like a typed one: capital K, G, M,
// O and S therefore move or delete, and F1 types a semicolon. In a full text the cursor stays at
// 255 when a letter is dropped. Left then moves it to 254, where c goes in and pushes the last a
// out.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEditKeys,
    testing::Values(
        EditCase{"TypingAppends", "", "abc", "abc"},
        EditCase{"EnterAloneKeepsText", "0.03", "", "0.03"},
        EditCase{"Backspace", "abc", Bksp, "ab"},
        EditCase{"BackspaceAtStartDoesNothing", "abc", Home + Bksp, "abc"},
        EditCase{"DelInside", "abc", Home + Del, "bc"},
        EditCase{"DelAtEndDoesNothing", "abc", Del, "abc"},
        EditCase{"LeftThenInsert", "hello", Left + Left + "X", "helXlo"},
        EditCase{"LeftAtStartStays", "ab", Home + Left + "X", "Xab"},
        EditCase{"RightAtEndStays", "ab", Right + "c", "abc"},
        EditCase{"HomeRightInsert", "abc", Home + Right + "X", "aXbc"},
        EditCase{"HomeAndEnd", "hello", Home + "X" + End + "Y", "XhelloY"},
        EditCase{"BackspaceInside", "abcd", Left + Bksp, "abd"},
        EditCase{"CapitalKIsLeft", "ab", "KX", "aXb"},
        EditCase{"CapitalGIsHomeAndSIsDel", "abc", "GS", "bc"},
        EditCase{"CapitalMIsRightAndOIsEnd", "abc", "GMXOY", "aXbcY"},
        EditCase{"LowerCaseLettersAreText", "", "gkmos", "gkmos"},
        EditCase{"EscAndTabAreText", "a", "\x1b\t", "a\x1b\t"},
        EditCase{"OtherExtendedKeyTypesItsScanCode", "a", std::string(1, '\0') + char(kScanF1),
                 "a;"},
        EditCase{"FullTextInsertPushesLastOut", std::string(255, 'a'), Home + "b",
                 "b" + std::string(254, 'a')},
        EditCase{"FullTextAtEndDropsAndKeepsCursor", std::string(255, 'a'), "b" + Left + "c",
                 std::string(254, 'a') + "c"},
        EditCase{"TypingFillsUpTo255", std::string(254, 'a'), "xy", std::string(254, 'a') + "x"},
        EditCase{"OverlongTextIsCut", std::string(300, 'a'), "", std::string(255, 'a')}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// What the field of EditLine(text, 100, 100, 10) shows: its first visible
// characters and the cursor bar under a cell.
Screen ExpectedField(const std::string& visible, int cell) {
  // Draws the expected field by hand in a run of its own. The field is 8 pixels per cell plus 15
  // wide, so ten cells span x 100 to 195. The bar for cell 3 runs from 129 to 137.
  Screen g;
  RunHeadless(Script{}, [&] {
    StartGraphics();
    FillBox(100, 100, 100 + 10 * 8 + 15, 100 + 8 + 7, PanelFill);
    FillBox(105 + 8 * cell, 114, 105 + 8 * (cell + 1), 115, PanelInk);
    SetColor(PanelInk);
    OutTextXY(105, 106, visible);
    // The copy reaches beyond the field on all sides, so stray drawing around it also counts as a
    // mismatch.
    g = CaptureRect(95, 95, 205, 125);
  });
  return g;
}

// Opens the editor on text, types the bytes and leaves it open.
Screen OpenField(const std::string& text, const std::string& typed) {
  // No Enter is added: the script runs out while the editor waits, and the field stays on the page
  // to be copied after the run.
  Script s;
  for (unsigned char b : typed) s.Byte(b);
  std::string t = text;
  const RunResult r = RunHeadless(s, [&] {
    StartGraphics();
    EditLine(t, 100, 100, 10);
  });
  EXPECT_EQ(r.End, RunEnd::ScriptUsedUp);
  return CaptureRect(95, 95, 205, 125);
}

// `visible` begins with the first character in view, and `cell` is the cursor's distance from it,
// not its place in the whole text.
struct ViewCase {
  const char* name;
  std::string text, typed, visible;
  int cell;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }


class LineEditView : public UiKitTest, public testing::WithParamInterface<ViewCase> {};

TEST_P(LineEditView, FieldShowsTheCursorAndTheTextAroundIt) {
  const ViewCase& c = GetParam();
  // Both calls start a run that replaces the page, but each returns its own copy, so their order
  // does not matter.
  EXPECT_EQ(OpenField(c.text, c.typed), ExpectedField(c.visible, c.cell));
}

const std::string Twenty = "abcdefghijklmnopqrst";

// The view starts at the cursor position minus 10, but not below 0. With the cursor at 20 it
// starts at k; three times Left puts it at 17, so the view starts at h. Cell 10 also shows the
// character under the cursor, so eleven letters appear there and after Home, but ten when the
// cursor is behind the last one.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEditView,
    testing::Values(ViewCase{"ShortText", "abc", "", "abc", 3},
                    ViewCase{"ShortTextCursorMoved", "abc", Left, "abc", 2},
                    ViewCase{"LongTextOpensScrolledToTheEnd", Twenty, "", "klmnopqrst", 10},
                    ViewCase{"ScrolledCursorStaysAtTheRightEdge", Twenty, Left + Left + Left,
                             "hijklmnopqr", 10},
                    ViewCase{"HomeShowsTheFirstCells", Twenty, Home, "abcdefghijk", 0},
                    ViewCase{"HomeThenRightMovesWithinTheView", Twenty, Home + Right + Right,
                             "abcdefghijk", 2},
                    ViewCase{"EndScrollsBack", Twenty, Home + End, "klmnopqrst", 10},
                    ViewCase{"TypingScrolls", "abcdefghij", "XY", "cdefghijXY", 10},
                    ViewCase{"BackspaceScrollsBack", "abcdefghijkl", Bksp + Bksp, "abcdefghij",
                             10}),
    [](const testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

// The number of cells affects only the view, so zero or a negative number must not stop the
// editing. Both editors read from one script, and each takes its keys up to its own Enter.
TEST_F(LineEditTest, FieldOfNoCellsStillEdits) {
  std::string a = "abc", b = "abc";
  RunHeadless(Script{}.Type("d").Enter().Type("e").Enter(), [&] {
    StartGraphics();
    EditLine(a, 100, 100, 0);
    EditLine(b, 100, 100, -5);
  });
  EXPECT_EQ(a, "abcd");
  EXPECT_EQ(b, "abce");
}

}  // namespace
