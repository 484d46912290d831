// Which of the texts a program draws are news for the page's live region
// (the words a screen reader says), in plain C++ so that it is tested
// without a browser.
//
// The page keeps a model of the texts on the screen, fed from the Text
// hook: a text drawn where the same text stands already (a redrawn menu
// bar or status line, the same panel on the game's other page) is no
// news, nor is a screen redrawn after a clear with the texts it had; a
// text that replaces another at its place (the field of a line editor,
// typed into) is news once, in its latest form. A bare number (an axis
// label) or a single character (an axis name) is never said alone, but
// in the open field of a box (what is typed so far) every text is.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"

struct ScreenWordsItem {
  ScreenArea Area;
  std::string Bytes;  // code page 866
};

struct ScreenWords {
  std::vector<ScreenWordsItem> Shown;        // the texts on the screen, as far as known
  std::vector<ScreenWordsItem> BeforeClear;  // those the last clear wiped, until the next take
  std::vector<ScreenWordsItem> Fresh;        // news since the last take, in drawing order
  bool Typing = false;                       // a field reads typed text (TextInput hook)
  ScreenArea Field;
};

// The TextInput hook's news: a field opened at that area, or closed.
void NoteTextField(ScreenWords& words, bool on, const ScreenArea& field);

void NoteScreenText(ScreenWords& words, const ScreenText& text);

// The news since the last take, one text a line as "X<tab>Y<tab>TEXT"
// (the text in UTF-8); empty when there is none.
std::string TakeScreenWords(ScreenWords& words);

// A text a reader would say: two characters or more besides blanks, and
// not a number alone.
bool WorthSaying(const std::string& bytes);

// Code page 866 bytes as UTF-8; the control bytes become blanks.
std::string Cp866ToUtf8(const std::string& bytes);
