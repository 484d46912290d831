// The one-line text editor of the input box.
#include <algorithm>
#include <string>

#include "platform/crt.h"
#include "platform/graph.h"
#include "uikit/dialogs.h"
#include "uikit/panels.h"

namespace {

// Up to count characters from position start (0-based); empty past the end.
std::string Copy(const std::string& text, int start, int count) {
  if (start < 0) start = 0;
  if (count <= 0 || static_cast<std::size_t>(start) >= text.size()) return "";
  return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
}

}  // namespace

void EditLine(std::string& text, int x, int y, int n) {
  n = std::clamp(n, 0, MaxFieldCells);
  if (text.size() > MaxTextLength) text.resize(MaxTextLength);
  const int cw = TextWidth("a");
  int p = static_cast<int>(text.size());  // characters before the cursor
  int f = 0;                              // characters hidden at the left
  // The field reads typed text: an on-screen keyboard may come up for it.
  StartTextInput(x, y, x + n * cw + 15, y + TextHeight("a") + 7);
  for (;;) {
    const int length = static_cast<int>(text.size());
    // Keep the cursor within the n + 1 visible cell positions; once the
    // text is scrolled, the cursor stays at the right edge of the field.
    if (p < f) f = p;
    if (n - f < p) f = p - n;
    const int th = TextHeight(text);
    FillBox(x, y, x + n * cw + 15, y + th + 7, PanelFill);
    FillBox(x + 5 + cw * (p - f), y + th + 6, x + 5 + cw * (p - f + 1), y + th + 7, PanelInk);
    SetColor(PanelInk);
    OutTextXY(x + 5, y + 6, Copy(text, f, n + 1));

    // An extended key arrives as 0 and then its scan code; the scan code
    // is read as a byte of its own and looked up in this same table.
    const unsigned char key = ReadKey();
    switch (key) {
      case 13:  // Enter
        StopTextInput();
        return;
      case 8:  // Backspace
        if (p >= 1) {
          text.erase(static_cast<std::size_t>(p - 1), 1);
          p = p - 1;
        }
        break;
      case kScanRight:
        if (p < length) p = p + 1;
        break;
      case kScanLeft:
        if (p >= 1) p = p - 1;
        break;
      case kScanHome:
        p = 0;
        break;
      case kScanEnd:
        p = length;
        break;
      case kScanDel:
        if (p < length) text.erase(static_cast<std::size_t>(p), 1);
        break;
      case 0:  // prefix of an extended key
        break;
      default:
        if (p < length || text.size() < MaxTextLength) {
          // Kept: inserting into a full text pushes its last character out;
          // a character typed at the end of a full text is dropped.
          text.insert(static_cast<std::size_t>(p), 1, static_cast<char>(key));
          if (text.size() > MaxTextLength) text.resize(MaxTextLength);
          p = p + 1;
        }
        break;
    }
  }
}
