// Modal dialogs: message box, line editor, input boxes.
#pragma once

#include <cstdint>
#include <string>

#include "expr/expr.h"

void ShowMessage(const std::string& text, int base);
// More cells than any screen can show; keeps the field arithmetic small.
constexpr int MaxFieldCells = 4096;
void EditLine(std::string& text, int x, int y, int n);
void InputBox(int x1, int y1, int x2, int y2, std::string& text, const std::string& prompt);
void InputReal(real& value, const std::string& prompt);
void InputInteger(int16_t& value, const std::string& prompt);
int16_t DigitsToInt(const std::string& text);
