// The page's words: which drawn texts are news for the live region.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/web/webwords.h"
#include "tests/support/screentexts.h"

namespace {

// Feeds a ScreenWords with made-up screen events and checks which texts it then hands out as news.
// The builders below make the events: a text drawn, an area covered, the whole screen cleared.
// NoteScreenText takes them in the order they would happen on screen, and a Take collects what is
// new since the last one. Each test owns its ScreenWords, so what counts as already said comes
// only from the events and takes inside that test.
ScreenText Drawn(int x, int y, const std::string& bytes) {
  ScreenText t;
  t.What = ScreenText::Drawn;
  // As the core gives it: TextWidth wide, at least one pixel.
  t.Area = ScreenArea{x, y, x + std::max(8 * static_cast<int>(bytes.size()), 1) - 1, y + 7};
  t.Bytes = bytes;
  return t;
}

ScreenText Covered(int x1, int y1, int x2, int y2) {
  ScreenText t;
  t.What = ScreenText::Covered;
  t.Area = ScreenArea{x1, y1, x2, y2};
  return t;
}

ScreenText Cleared() {
  ScreenText t;
  t.What = ScreenText::Cleared;
  t.Area = ScreenArea{0, 0, 639, 479};
  return t;
}

// Taking also empties the pending news, so a test can call it just to mark everything so far as
// said.
std::vector<std::string> Take(ScreenWords& w) { return TakeWordTexts(w); }

using Texts = std::vector<std::string>;

TEST(ScreenWords, NewTextsAreNewsInDrawingOrderAndOnlyOnce) {
  ScreenWords w;
  NoteScreenText(w, Drawn(10, 5, "Function"));
  NoteScreenText(w, Drawn(47, 468, "f1(x) = sin(x)"));
  // The extra parentheses keep the macro from splitting the braced list at its comma; one-element
  // lists do without them.
  EXPECT_EQ(Take(w), (Texts{"Function", "f1(x) = sin(x)"}));
  // Drawn again where it stands (a repainted bar): no news.
  NoteScreenText(w, Drawn(10, 5, "Function"));
  EXPECT_EQ(Take(w), Texts{});
}

TEST(ScreenWords, ATypedFieldSaysItsLatestText) {
  ScreenWords w;
  NoteScreenText(w, Drawn(200, 200, "Input function"));
  // All six texts start at the same point with no take between them, so each replaces the one
  // before and only the last is left to say.
  for (const char* typed : {"s", "si", "sin", "sin(", "sin(x", "sin(x)"}) NoteScreenText(w, Drawn(175, 220, typed));
  EXPECT_EQ(Take(w), (Texts{"Input function", "sin(x)"}));
  NoteScreenText(w, Drawn(175, 220, "sin(x)*"));
  EXPECT_EQ(Take(w), Texts{"sin(x)*"});
}

TEST(ScreenWords, ATextDrawnInShiftedLayersIsSaidOnce) {
  ScreenWords w;
  // The offset moves both coordinates: the layers start at (209, -1), (212, 2), (211, 1) and (210,
  // 0). Overlapping copies of one text must count as one.
  for (int d : {-1, 2, 1, 0}) NoteScreenText(w, Drawn(210 + d, d, "Title"));
  NoteScreenText(w, Drawn(210, 0, "Title"));  // on the other page
  EXPECT_EQ(Take(w), Texts{"Title"});
}

TEST(ScreenWords, ARedrawAfterAClearIsNoNewsButWhatChangedIs) {
  ScreenWords w;
  NoteScreenText(w, Drawn(10, 5, "Function"));
  NoteScreenText(w, Drawn(47, 468, "f1(x) = x"));
  Take(w);
  // A clear alone does not make old texts news: "Function" returns unchanged at its place and
  // stays silent, while the line at (47, 468) returns with other words.
  NoteScreenText(w, Cleared());
  NoteScreenText(w, Drawn(10, 5, "Function"));
  NoteScreenText(w, Drawn(47, 468, "f2(x) = x*x"));
  EXPECT_EQ(Take(w), Texts{"f2(x) = x*x"});
}

TEST(ScreenWords, AClosedDialogIsNewsWhenItOpensAgain) {
  ScreenWords w;
  NoteScreenText(w, Drawn(250, 200, "Integral is 2"));
  NoteScreenText(w, Drawn(300, 230, "OK"));
  EXPECT_EQ(Take(w), (Texts{"Integral is 2", "OK"}));
  // The rectangle encloses both texts ("Integral is 2" spans columns 250 to 353, "OK" 300 to 315).
  // Unlike a clear, covering them makes the same words news again.
  NoteScreenText(w, Covered(200, 160, 440, 300));  // the background put back
  NoteScreenText(w, Drawn(250, 200, "Integral is 2"));
  NoteScreenText(w, Drawn(300, 230, "OK"));
  EXPECT_EQ(Take(w), (Texts{"Integral is 2", "OK"}));
}

TEST(ScreenWords, NumbersAndSingleLettersAloneAreNeverSaid) {
  struct Case {
    std::string Bytes;
    bool Said;
  };
  // An exponent or surrounding blanks still leave a bare number; a percent sign, a unit letter or
  // a second number after a semicolon makes the text worth saying.
  for (const Case& c : std::vector<Case>{{"0.5", false}, {"-12", false}, {"1E-5", false}, {"X", false},
                                         {" 3 ", false}, {"57%", true}, {"12 M", true}, {"1.5;-2", true},
                                         {"(0.5;1)", true}, {"OK", true}}) {
    EXPECT_EQ(WorthSaying(c.Bytes), c.Said) << c.Bytes;
    // A fresh object for each case, since all are drawn at (0, 0) and would otherwise replace one
    // another.
    ScreenWords w;
    NoteScreenText(w, Drawn(0, 0, c.Bytes));
    EXPECT_EQ(Take(w).size(), c.Said ? 1u : 0u) << c.Bytes;
  }
}

TEST(ScreenWords, AFieldEmptiedAndTypedAgainSaysTheTextAgain) {
  ScreenWords w;
  NoteScreenText(w, Drawn(105, 106, "ab"));
  EXPECT_EQ(Take(w), Texts{"ab"});
  // The empty text still has an area one pixel wide, at column 105 where "ab" begins. Without this
  // step the second "ab" would be a plain repaint and give no news.
  NoteScreenText(w, Drawn(105, 106, ""));
  NoteScreenText(w, Drawn(105, 106, "ab"));
  EXPECT_EQ(Take(w), Texts{"ab"});
}

TEST(ScreenWords, NumbersTypedIntoAnOpenFieldAreSaid) {
  ScreenWords w;
  // While the field is open, bare numbers inside its area are said: "12" covers columns 189 to 204
  // and rows 170 to 177. The "7" at row 300 lies below it and stays silent.
  NoteTextField(w, true, ScreenArea{184, 164, 454, 184});
  NoteScreenText(w, Drawn(189, 170, "1"));
  NoteScreenText(w, Drawn(189, 170, "12"));
  NoteScreenText(w, Drawn(300, 300, "7"));  // outside the field: an axis label
  EXPECT_EQ(Take(w), Texts{"12"});
  // Once the field is closed, a number at the very same place is silent again.
  NoteTextField(w, false, ScreenArea{});
  NoteScreenText(w, Drawn(189, 170, "13"));
  EXPECT_EQ(Take(w), Texts{});
}

TEST(ScreenWords, PlacesAndCyrillicTextReachThePageAsUtf8) {
  ScreenWords w;
  NoteScreenText(w, Drawn(20, 30, "\x8F\xAE\xA1\xA5\xA4\xA8\xAB 1"));  // "Победил 1"
  // One record is column, tab, row, tab, text, newline. The seven one-byte letters become two
  // bytes each; the space and the digit stay as they are.
  EXPECT_EQ(TakeScreenWords(w), "20\t30\t\xD0\x9F\xD0\xBE\xD0\xB1\xD0\xB5\xD0\xB4\xD0\xB8\xD0\xBB 1\n");
  EXPECT_EQ(TakeScreenWords(w), "");
}

}  // namespace
