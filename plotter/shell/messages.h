// The three-language message table.
#pragma once

#include <string>

extern int Language;                 // 1 English, 2 Russian (CP866 bytes), 3 Russian in Latin letters
extern std::string Messages[4][61];  // [Language][slot], slots 1..56 used, at most 34 characters

constexpr int MessageLength = 34;  // a longer text keeps its first 34 characters

void FillMessages();
// Empties the table and sets Language back to 1.
void ResetMessages();
// Code page 866 bytes of a UTF-8 text (Latin characters pass unchanged,
// Cyrillic letters become their CP866 codes, anything else "?").
std::string Utf8ToCp866(const std::string& text);
