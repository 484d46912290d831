// Menu choices and shortcut keys become commands here.
#pragma once

#include <string>

void Dispatch(int menu, int item);
// True when a text is a function y = f(x): it holds neither ";" nor "y".
bool IsPlainText(const std::string& text);
