// The game's own dialog and drawing kit: bevelled frames in fixed colours
// (light grey face, white highlight, dark grey and black shadow), text
// boxes, a titled window, a message box and a number box.
//
// Text is drawn in whatever font and size are in force. None of the
// drawing operations hides the mouse cursor; the two dialogs do.
#pragma once

#include <cstdint>
#include <string>

// The kit's one setting; the type holds its start value.
struct KitRecord {
  // When true, the text boxes and the titled window grow to fit their text.
  bool AutoSize = false;
};
extern KitRecord Kit;
inline bool& AutoSize = Kit.AutoSize;

// Corners (x1, y1) top left and (x2, y2) bottom right, inclusive.
void RaisedFrame(int x1, int y1, int x2, int y2);
void SunkenFrame(int x1, int y1, int x2, int y2);
// Light grey box, raised bevel, centred black text.
void TextButton(int x1, int y1, int x2, int y2, const std::string& text);
// The same with a sunken bevel.
void PressedButton(int x1, int y1, int x2, int y2, const std::string& text);
// Raised box with a sunken inner bevel and centred black text.
void TextPanel(int x1, int y1, int x2, int y2, const std::string& text);
// Raised light grey window with a blue title bar and a white title.
void TitledWindow(int x1, int y1, int x2, int y2, const std::string& title);

// Decimal text, minus sign for negatives, no leading blanks or zeros.
std::string IntToText(int16_t value);

// Modal message box with an OK button, centred on the screen. Closed by a
// left click strictly inside OK or by a key; the key is not read and stays
// in the keyboard buffer. The box area is left black.
void GameMessage(const std::string& text);

// Modal box reading up to five digits until Enter; Backspace deletes the
// last one, other keys are ignored. value gets 0..99999 (0 for no digits).
// The box area is left black.
void AskNumber(const std::string& prompt, int32_t& value);

// The decimal value of a text of digits in 32-bit arithmetic (each
// character counts its code minus 48 at its place), 0 for empty text.
int32_t DigitsToLong(const std::string& digits);

// Kit = KitRecord{}: back to the start state (AutoSize off).
void ResetKit();
