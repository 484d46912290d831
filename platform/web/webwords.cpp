// The page's model of the texts on the screen, and the news in it.
#include "platform/web/webwords.h"

#include <algorithm>

#include "platform/cp866.h"

namespace {

bool Overlap(const ScreenArea& a, const ScreenArea& b) {
  return a.X1 <= b.X2 && b.X1 <= a.X2 && a.Y1 <= b.Y2 && b.Y1 <= a.Y2;
}

// The same text over itself: drawn again, or shifted a little (the
// game's title, drawn in layers for its relief).
bool Same(const ScreenWordsItem& item, const ScreenText& text) {
  return item.Bytes == text.Bytes && Overlap(item.Area, text.Area);
}

void DropOverlapping(std::vector<ScreenWordsItem>& items, const ScreenArea& area) {
  std::erase_if(items, [&](const ScreenWordsItem& item) { return Overlap(item.Area, area); });
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

bool WorthSaying(const std::string& bytes) {
  int characters = 0;
  bool numeral = true;
  for (unsigned char b : bytes) {
    if (b == ' ' || b < 32) continue;
    ++characters;
    if (!((b >= '0' && b <= '9') || b == '.' || b == '-' || b == '+' || b == 'E')) numeral = false;
  }
  return characters >= 2 && !numeral;
}

std::string Cp866ToUtf8(const std::string& bytes) {
  std::string out;
  for (unsigned char b : bytes) AppendUtf8(out, b < 32 || b == 127 ? uint32_t{' '} : kCp866ToUnicode[b]);
  return out;
}

void NoteTextField(ScreenWords& words, bool on, const ScreenArea& field) {
  words.Typing = on;
  words.Field = on ? field : ScreenArea{};
}

void NoteScreenText(ScreenWords& words, const ScreenText& text) {
  if (text.What == ScreenText::Cleared) {
    // A cleared page keeps its texts as the screen before the clear, which
    // a redraw brings back without news.
    for (ScreenWordsItem& item : words.Shown) words.BeforeClear.push_back(std::move(item));
    words.Shown.clear();
    return;
  }
  if (text.What == ScreenText::Covered) {
    // A picture put back (a dialog or a menu closing) takes the texts it
    // covers away.
    DropOverlapping(words.Shown, text.Area);
    return;
  }
  for (const ScreenWordsItem& item : words.Shown)
    if (Same(item, text)) return;
  auto before = std::find_if(words.BeforeClear.begin(), words.BeforeClear.end(),
                             [&](const ScreenWordsItem& item) { return Same(item, text); });
  const bool back = before != words.BeforeClear.end();
  if (back) words.BeforeClear.erase(before);
  DropOverlapping(words.Shown, text.Area);
  words.Shown.push_back(ScreenWordsItem{text.Area, text.Bytes});
  const bool typed = words.Typing && Overlap(ScreenArea{text.Area.X1, text.Area.Y1, text.Area.X1, text.Area.Y1},
                                             words.Field);
  if (back || !(typed || WorthSaying(text.Bytes))) return;
  // The latest text at a place (a field typed into) stands for the
  // earlier ones of this take.
  std::erase_if(words.Fresh, [&](const ScreenWordsItem& item) {
    return item.Area.X1 == text.Area.X1 && item.Area.Y1 == text.Area.Y1;
  });
  words.Fresh.push_back(ScreenWordsItem{text.Area, text.Bytes});
}

std::string TakeScreenWords(ScreenWords& words) {
  std::string out;
  for (const ScreenWordsItem& item : words.Fresh) {
    out += std::to_string(item.Area.X1);
    out += '\t';
    out += std::to_string(item.Area.Y1);
    out += '\t';
    out += Cp866ToUtf8(item.Bytes);
    out += '\n';
  }
  words.Fresh.clear();
  words.BeforeClear.clear();
  return out;
}
