// The three-language message table.
#pragma once

#include <string>

constexpr int LanguageCount = 3;
constexpr int MessageSlots = 60;

struct MessageTableRecord {
  int Language = 1;  // 1 English, 2 Russian (CP866 bytes), 3 Russian in Latin letters
  // [Language][slot], slots 1..56 used, at most 34 characters each
  std::string Messages[LanguageCount + 1][MessageSlots + 1];
};
extern MessageTableRecord MessageTable;
inline int& Language = MessageTable.Language;
inline std::string (&Messages)[LanguageCount + 1][MessageSlots + 1] = MessageTable.Messages;

// The message slots by the texts they hold (English shown).
enum MessageSlot {
  MsgFunctionMenu = 1,     // "Function"
  MsgCreate = 2,           // "Create"
  MsgEdit = 3,             // "Edit"
  MsgDelete = 4,           // "Delete"
  MsgCopy = 5,             // "  Copy  "
  MsgExit = 6,             // "Exit"
  MsgViewMenu = 7,         // "View"
  MsgShowFunction = 8,     // "Show function"
  MsgRefresh = 9,          // "Refresh"
  MsgZoom = 10,            // "Zoom"
  MsgMoveTo = 11,          // "Move To"
  MsgStylesMenu = 12,      // "Styles"
  MsgIntegralMenu = 13,    // "Integral"
  MsgRectangles = 14,      // "Priam."
  MsgTrapezoids = 15,      // "Trapez"
  MsgSimpson = 16,         // "Simpson"
  MsgResearchMenu = 17,    // "Research"
  MsgResearch = 18,        // "Research"
  MsgParameterMenu = 19,   // "Change parametr"
  MsgChangeStyle = 23,     // "Change Style"
  MsgChangeLanguage = 24,  // "Change language"
  MsgIntegralFrom = 26,    // "Integral from: a = "
  MsgIntegralTo = 27,      // "Integral to: b = "
  MsgIntegralParts = 28,   // "Number of breakes: n = "
  MsgIntegralIs = 29,      // "Integral is "
  MsgParameterPrompt = 33, // "Input paramert"
  MsgInputY = 34,          // "Input Y:"
  MsgInputX = 35,          // "Input X:"
  MsgScalePrompt = 36,     // "Input Scale"
  MsgNoPoint = 37,         // "No point"
  MsgAddOpening = 38,      // "Please add \"(\""
  MsgAddClosing = 39,      // "Please add \")\""
  MsgWrongInput = 40,      // "Wrong Input!"
  MsgFunctionPrompt = 41,  // "Input function"
  MsgTangent = 42,         // "Touch line"
  MsgTangentPrompt = 43,   // "Input X of touch"
  MsgRelaxPrompt = 44,     // "Input \"Relax\""
  MsgLengthXPrompt = 45,   // "Length X"
  MsgLengthYPrompt = 46,   // "Length Y"
  MsgStartPrompt = 47,     // "Start w:"
  MsgEndPrompt = 48,       // "End w:"
  MsgPointsPrompt = 49,    // "Number of points:"
  Msg3D = 50,              // "3D"
  MsgFieldPrompt = 51,     // "Take field NxN:"
  MsgBreaksPrompt = 52,    // "Number of breakes (0<n<111):"
  MsgFastPrompt = 53,      // "\"Fast resolution\":"
  MsgAsymptotes = 54,      // "Assimpt. lines"
  MsgDerivative = 55,      // "Build f`(x)"
  MsgAntiderivative = 56,  // "Build F(x)"
};

// The text of a slot in the current language.
const std::string& Message(int slot);
// The slot of an expression error code's message (1 no value, 2 and 3
// unbalanced parentheses, 4 a foreign character); 0 for any other code.
int ErrorMessageSlot(int code);

void FillMessages();
// MessageTable = MessageTableRecord{}: an empty table, Language 1.
void ResetMessages();
// Code page 866 bytes of a UTF-8 text (Latin characters pass unchanged,
// Cyrillic letters become their CP866 codes, anything else "?").
std::string Utf8ToCp866(const std::string& text);
