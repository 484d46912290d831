// The texts a program drew, as the headless backend recorded them, and the
// page's words taken from its model of them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/web/webwords.h"

// True when the last run drew this text (code page 866 bytes) anywhere.
inline bool DrawnAnywhere(const std::string& bytes) {
  const auto& texts = HeadlessTexts();
  return std::any_of(texts.begin(), texts.end(),
                     [&](const ScreenText& t) { return t.What == ScreenText::Drawn && t.Bytes == bytes; });
}

// One take of the page's words: their texts, without their places.
inline std::vector<std::string> TakeWordTexts(ScreenWords& words) {
  std::vector<std::string> texts;
  const std::string lines = TakeScreenWords(words);
  size_t at = 0;
  while (at < lines.size()) {
    const size_t end = lines.find('\n', at);
    const std::string line = lines.substr(at, end - at);
    texts.push_back(line.substr(line.find('\t', line.find('\t') + 1) + 1));
    at = end + 1;
  }
  return texts;
}
