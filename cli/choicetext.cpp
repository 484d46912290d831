// The plotter's choices as text: parsing and writing the view, the language, the style and the texts.
#include "cli/choicetext.h"

#include <charconv>

#include "cli/options.h"
#include "expr/expr.h"
#include "expr/realchars.h"
#include "plotter/plot/view.h"
#include "plotter/shell/messages.h"

namespace {

// Converts the plotter's choices between text and values. The parsers report bad input by false or
// by a reason, and set their output only once the whole text has passed, so a refused text leaves
// the caller's value as it was. Nothing is kept here between calls; only the expression check
// leans on shared state, the message table, which it fills when the entry it looks at is empty.
constexpr size_t kMaxTextLength = 255;

}  // namespace

bool ParseViewText(const std::string& text, PlotterStart& start) {
  double v[3];
  size_t from = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t comma = i < 2 ? text.find(',', from) : std::string::npos;
    if (i < 2 && comma == std::string::npos) return false;
    // The third piece runs to the end of the text, so a surplus number is not dropped: "0,0,1,2"
    // hands "1,2" to ParseDecimal.
    if (!ParseDecimal(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from), v[i]))
      return false;
    from = comma + 1;
  }
  // The negated form also refuses a NaN scale, since both comparisons are false for it.
  if (!(v[2] >= MinViewScale && v[2] <= MaxViewScale)) return false;
  start.ViewGiven = true;
  start.CentreX = v[0];
  start.CentreY = v[1];
  start.Scale = v[2];
  return true;
}

std::string ViewTextError(const std::string& what, const std::string& text) {
  return what + " must be CX,CY,SCALE (three numbers, SCALE from 1e-12 to 1e12), not '" + ShownText(text) + "'";
}

bool ParseLanguageName(const std::string& text, int& language) {
  // Matching against LanguageName keeps both directions in step; a further language needs this
  // bound raised too.
  for (int l = 1; l <= 3; l++)
    if (text == LanguageName(l)) {
      language = l;
      return true;
    }
  return false;
}

const char* LanguageName(int language) {
  switch (language) {
    case 2: return "ru";
    case 3: return "lat";
    default: return "en";
  }
}

std::string CheckedFunctionText(const std::string& raw, std::string& text) {
  // Blanks go first, so that only the stored text counts towards the
  // length a text may have.
  std::string blankFree;
  for (char ch : raw)
    if (ch != ' ') blankFree.push_back(ch);
  if (blankFree.empty()) return "empty";
  if (blankFree.size() > kMaxTextLength) return "longer than " + std::to_string(kMaxTextLength) + " characters";
  if (Messages[1][ErrorMessageSlot(ExprNoValue)].empty()) FillMessages();  // the check's messages, in English
  int code = 0;
  const std::string stripped = StripBlanks(blankFree, code);
  code = CheckExpression(stripped);
  if (code != ExprOk) return Messages[1][ErrorMessageSlot(code)];
  text = stripped;
  return {};
}

std::string ExactNumberText(real v) {
  if (v == 0) return "0";  // also for -0
  char buffer[64];
  const std::to_chars_result r = ShortestToChars(buffer, buffer + sizeof buffer, v);
  // The length comes from r.ptr, not from a terminating null.
  return std::string(buffer, r.ptr);
}
