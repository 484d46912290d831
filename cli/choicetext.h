// The plotter's choices as text, the same on the command line and in a
// lesson file: the view, the language's name, a checked expression and
// numbers that read back exactly.
#pragma once

#include <string>

#include "platform/realmath.h"
#include "plotter/shell/startchoices.h"

// "CX,CY,SCALE": three decimal reals, the scale within the range the view
// keeps. Sets the start's view; false for a bad text.
bool ParseViewText(const std::string& text, PlotterStart& start);
// What a bad view text is told.
std::string ViewTextError(const std::string& what, const std::string& text);

// "en", "ru", "lat" for 1, 2, 3; false for any other text.
bool ParseLanguageName(const std::string& text, int& language);
const char* LanguageName(int language);

// An expression as Function/Create stores it: blanks removed and checked.
// Returns the reason the text is refused (English), or "" with text set.
// An empty text is refused with "empty".
std::string CheckedFunctionText(const std::string& raw, std::string& text);

// The shortest decimal text that reads back as the same real ("0.03",
// "-2", "1e-12").
std::string ExactNumberText(real v);
