// The three-language message table.
#pragma once

#include <string>

extern int Language;                 // 1 English, 2 Russian (CP866 bytes), 3 Russian in Latin letters
extern std::string Messages[4][61];  // [Language][slot], slots 1..56 used, at most 34 characters

void FillMessages();
