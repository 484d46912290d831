// The web backend's translation of browser key and pointer events.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/crt.h"
#include "platform/keyevents.h"
#include "platform/view.h"
#include "platform/web/webinput.h"

namespace {

// Builds browser events by hand and checks what they turn into: typed bytes, held key codes,
// framebuffer points and the core's input records. In a key event a is the key's place and b what
// it types: a character is its code point, and a named key is -1 minus its index in the name list.
// Index 0 gives -1 and index 3 gives -4, so the two never meet. A name that is not in the list has
// index -1 and gives 0, which types nothing.
WebEvent NamedKey(const char* key, int modifiers = 0) {
  WebEvent e;
  e.kind = WebEvent::KeyDown;
  e.a = DomCodeIndex(key);
  e.b = -1 - DomKeyIndex(key);
  e.c = modifiers;
  return e;
}

// The place is KeyA for every character, because the typed byte is expected to follow b and not
// the place.
WebEvent Character(uint32_t codePoint, int modifiers = 0) {
  WebEvent e;
  e.kind = WebEvent::KeyDown;
  e.a = DomCodeIndex("KeyA");
  e.b = static_cast<int>(codePoint);
  e.c = modifiers;
  return e;
}

// The buffer starts with 0xEE, so a byte that is counted but never written shows up. The string is
// built with its length, since many keys begin with a zero byte.
std::string Bytes(const WebEvent& e) {
  unsigned char out[2] = {0xEE, 0xEE};
  const int n = WebKeyBytes(e, out);
  return std::string(reinterpret_cast<const char*>(out), static_cast<size_t>(n));
}

TEST(WebKeys, NamedKeysGiveTheBytesOfTheWindow) {
  // The bytes are a std::string because a C string would end at the leading zero.
  struct Case {
    const char* key;
    int modifiers;
    std::string bytes;
  };
  // Keys without a character give a zero and then a scan code. F10 follows F1 in sequence, nine
  // further on, while F12 has a code of its own, 0x86. Literals that begin with \0 need the
  // explicit length 2, or they would be empty.
  const Case cases[] = {
      {"Enter", 0, "\r"},
      {"Backspace", 0, "\b"},
      {"Escape", 0, "\x1b"},
      {"Tab", 0, "\t"},
      {"Tab", kWebShift, std::string("\0\x0f", 2)},
      {"ArrowUp", 0, std::string(1, '\0') + static_cast<char>(kScanUp)},
      {"ArrowLeft", kWebShift, std::string(1, '\0') + static_cast<char>(kScanLeft)},
      {"PageDown", 0, std::string(1, '\0') + static_cast<char>(kScanPgDn)},
      {"Delete", 0, std::string(1, '\0') + static_cast<char>(kScanDel)},
      {"F1", 0, std::string(1, '\0') + static_cast<char>(kScanF1)},
      {"F10", 0, std::string(1, '\0') + static_cast<char>(kScanF1 + 9)},
      {"F12", 0, std::string("\0\x86", 2)},
  };
  for (const Case& c : cases) EXPECT_EQ(Bytes(NamedKey(c.key, c.modifiers)), c.bytes) << c.key;
}

TEST(WebKeys, CharactersTypeTheirCodePage866Byte) {
  EXPECT_EQ(Bytes(Character('a')), "a");
  EXPECT_EQ(Bytes(Character('+', kWebShift)), "+");
  // Code page 866 has the small Cyrillic letters from U+0430 at 0xA0, so U+0434 is 0xA0 + 4 =
  // 0xA4.
  EXPECT_EQ(Bytes(Character(0x0434)), "\xA4");  // д
  EXPECT_EQ(Bytes(Character(0x0401)), "\xF0");  // Ё
  EXPECT_EQ(Bytes(Character(0x2116)), "\xFC");  // the No. sign of the Russian layout
  // AltGr (which the browser reports with Ctrl and Alt) types.
  EXPECT_EQ(Bytes(Character('@', kWebCtrl | kWebAlt | kWebAltGraph)), "@");
  // Shortcuts and characters outside the code page type nothing.
  EXPECT_EQ(Bytes(Character('c', kWebCtrl)), "");
  EXPECT_EQ(Bytes(Character('a', kWebMeta)), "");
  EXPECT_EQ(Bytes(Character(0x1F600)), "");
  EXPECT_EQ(Bytes(Character(0x263A)), "");  // a graphics character of a control byte
  // A key-up, an unknown key and a named key beyond the list add nothing.
  WebEvent up = Character('a');
  // Everything but the kind is the same as in the press that typed "a".
  up.kind = WebEvent::KeyUp;
  EXPECT_EQ(Bytes(up), "");
  EXPECT_EQ(Bytes(Character(0)), "");
  WebEvent beyond = NamedKey("Enter");
  // Stands for index -1 + 1000 = 999, far beyond the end of the list, and must not be looked up.
  beyond.b = -1000;
  EXPECT_EQ(Bytes(beyond), "");
}

TEST(WebKeys, HeldKeyCodesByPlace) {
  EXPECT_EQ(WebKeyCode(DomCodeIndex("KeyW")), kKeyW);
  EXPECT_EQ(WebKeyCode(DomCodeIndex("KeyA")), kKeyA);
  EXPECT_EQ(WebKeyCode(DomCodeIndex("KeyS")), kKeyS);
  EXPECT_EQ(WebKeyCode(DomCodeIndex("KeyD")), kKeyD);
  // The two Ctrl keys have separate codes, so a handler can tell them apart.
  EXPECT_EQ(WebKeyCode(DomCodeIndex("ControlLeft")), kKeyLeftCtrl);
  EXPECT_EQ(WebKeyCode(DomCodeIndex("ControlRight")), kKeyRightCtrl);
  EXPECT_EQ(WebKeyCode(DomCodeIndex("ArrowUp")), kKeyUp);
  EXPECT_EQ(WebKeyCode(DomCodeIndex("ArrowDown")), kKeyDown);
  EXPECT_EQ(WebKeyCode(DomCodeIndex("ArrowLeft")), kKeyLeft);
  EXPECT_EQ(WebKeyCode(DomCodeIndex("ArrowRight")), kKeyRight);
  EXPECT_EQ(WebKeyCode(DomCodeIndex("Escape")), kKeyEsc);
  EXPECT_EQ(WebKeyCode(DomCodeIndex("Numpad8")), 0x48);  // the keypad's own code, no prefix
  // -1 is what DomCodeIndex returns for an unknown name, so the two calls can be chained without a
  // check; 0 means no key.
  EXPECT_EQ(WebKeyCode(-1), 0);
  EXPECT_EQ(WebKeyCode(100000), 0);
}

TEST(WebKeys, NameListsAndIndexesAgree) {
  // Goes over pointers to the lists, so that the comparison inside can tell which of the two it is
  // reading.
  for (const std::string* names : {&DomCodeNames(), &DomKeyNames()}) {
    // Each list is text with one name a line, and a name's line number, from 0, is its index. A
    // name listed twice would fail at one of its lines.
    std::istringstream lines(*names);
    std::string name;
    int i = 0;
    while (std::getline(lines, name)) {
      EXPECT_EQ(names == &DomCodeNames() ? DomCodeIndex(name) : DomKeyIndex(name), i) << name;
      ++i;
    }
    // Without this an empty list would pass, as the loop would have nothing to check.
    EXPECT_GT(i, 20);
  }
  EXPECT_EQ(DomCodeIndex("NoSuchKey"), -1);
  EXPECT_EQ(DomKeyIndex("Shift"), -1);  // a modifier adds no bytes
}

TEST(WebPointer, CanvasPixelsMapToTheFramebuffer) {
  // Starts at -1, so the zeros that follow must have been written by the call.
  int fx = -1, fy = -1;
  CanvasToFrame(0, 0, 640, 480, fx, fy);
  EXPECT_EQ(fx, 0);
  EXPECT_EQ(fy, 0);
  CanvasToFrame(639, 479, 640, 480, fx, fy);
  EXPECT_EQ(fx, 639);
  EXPECT_EQ(fy, 479);
  // The two-page mode is shown 4:3: every shown line is over the row it shows.
  for (int line = 0; line < 480; ++line) {
    CanvasToFrame(5, line, 640, 350, fx, fy);
    EXPECT_EQ(fy, FrameRowOfShownLine(line, 350, 480)) << line;
  }
  CanvasToFrame(639, 479, 640, 350, fx, fy);
  // The last of the 480 lines lands on the last of the 350 rows and not one past it.
  EXPECT_EQ(fy, 349);
  // Outside the canvas (a drag past its edge): clamped.
  CanvasToFrame(-40, 9000, 640, 350, fx, fy);
  EXPECT_EQ(fx, 0);
  EXPECT_EQ(fy, 349);
  // With no size there is no last pixel to clamp to, so the answer is 0 and not -1.
  CanvasToFrame(5, 5, 0, 0, fx, fy);  // no screen
  EXPECT_EQ(fx, 0);
  EXPECT_EQ(fy, 0);
}

// Browsers number the buttons left 0, middle 1, right 2. The driver has right before middle, so 1
// and 2 change places, and other numbers give -1.
TEST(WebPointer, ButtonsInTheDriversNumbering) {
  EXPECT_EQ(WebDriverButton(0), 0);
  EXPECT_EQ(WebDriverButton(2), 1);
  EXPECT_EQ(WebDriverButton(1), 2);
  EXPECT_EQ(WebDriverButton(3), -1);
  EXPECT_EQ(WebDriverButton(-1), -1);
}

// Writes the resulting records as "What:A,B,C" with spaces between them, so a whole result is
// compared as one string and an event that yields nothing is "". The framebuffer is always 640 x
// 480 here, so canvas points inside it keep their numbers.
std::string Translated(WebEvent::Kind kind, int a, int b, int c = 0, bool handler = false) {
  WebEvent e;
  e.kind = kind;
  e.a = a;
  e.b = b;
  e.c = c;
  InputEvent out[kMaxInputsPerWebEvent];
  const int n = TranslateWebEvent(e, handler, 640, 480, out);
  std::string s;
  for (int i = 0; i < n; ++i) {
    if (!s.empty()) s += " ";
    s += std::to_string(out[i].What) + ":" + std::to_string(out[i].A) + "," + std::to_string(out[i].B) + "," +
         std::to_string(out[i].C);
  }
  return s;
}

TEST(WebEvents, WheelTouchAndGamepadsBecomeTheCoreRecord) {
  // Writes one expected record in the same form as Translated, with unused fields as 0.
  const auto ev = [](InputEvent::Kind k, int a, int b = 0, int c = 0) {
    return std::to_string(k) + ":" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c);
  };
  struct Case {
    std::string got, expected;
  };
  // Wheel steps change sign, since a browser counts downwards as positive. In mode 0 the value is
  // divided by 100, so 350 gives -3.5, rounded to -4; in mode 1 by 3, so 300 gives -100; in mode 2
  // it stays 100. Pad buttons come in thousandths: a d-pad value of 1 already counts as pressed,
  // and a trigger at 500 becomes 500 * 32767 / 1000 = 16383.5, cut to 16383. Buttons and axes
  // outside the mapping give nothing.
  const Case cases[] = {
      // Pixels are hundredths of a notch, > 0 up; a line or page step is a notch or more.
      {Translated(WebEvent::Wheel, 0, 10000), ev(InputEvent::Wheel, -100)},
      {Translated(WebEvent::Wheel, 0, -12000), ev(InputEvent::Wheel, 120)},
      {Translated(WebEvent::Wheel, 0, 350), ev(InputEvent::Wheel, -4)},
      {Translated(WebEvent::Wheel, 1, 300), ev(InputEvent::Wheel, -100)},
      {Translated(WebEvent::Wheel, 1, -900), ev(InputEvent::Wheel, 300)},
      {Translated(WebEvent::Wheel, 2, 100), ev(InputEvent::Wheel, -100)},
      {Translated(WebEvent::Wheel, 0, 0), ""},
      // Canvas pixels to the framebuffer's, clamped.
      {Translated(WebEvent::TouchDown, 9, 100, 50), ev(InputEvent::TouchDown, 9, 100, 50)},
      {Translated(WebEvent::TouchMove, 9, 900, -5), ev(InputEvent::TouchMove, 9, 639, 0)},
      {Translated(WebEvent::TouchCancel, 9, 1, 2), ev(InputEvent::TouchCancel, 9, 1, 2)},
      // The standard mapping: south, start, the d-pad; the triggers are axes.
      {Translated(WebEvent::PadButton, 0, 0, 1000), ev(InputEvent::PadButton, 0, PadSouth, 1)},
      {Translated(WebEvent::PadButton, 1, 9, 1000), ev(InputEvent::PadButton, 1, PadStart, 1)},
      {Translated(WebEvent::PadButton, 1, 12, 0), ev(InputEvent::PadButton, 1, PadUp, 0)},
      {Translated(WebEvent::PadButton, 1, 15, 1), ev(InputEvent::PadButton, 1, PadRight, 1)},
      {Translated(WebEvent::PadButton, 0, 7, 500), ev(InputEvent::PadAxis, 0, PadRightTrigger, 16383)},
      {Translated(WebEvent::PadButton, 0, 17, 1000), ""},
      {Translated(WebEvent::PadAxis, 0, 1, -32767), ev(InputEvent::PadAxis, 0, PadLeftY, -32767)},
      {Translated(WebEvent::PadAxis, 0, 4, 100), ""},
      {Translated(WebEvent::PadAdded, 2, 0), ev(InputEvent::PadAdded, 2)},
      {Translated(WebEvent::PadRemoved, 2, 0), ev(InputEvent::PadRemoved, 2)},
      // Keys: bytes, or held keys for a handler (repeats marked).
      {Translated(WebEvent::KeyDown, DomCodeIndex("KeyW"), 'w'), ev(InputEvent::KeyByte, 'w')},
      {Translated(WebEvent::KeyDown, DomCodeIndex("KeyW"), 'w', 0, true), ev(InputEvent::KeyDown, kKeyW)},
      {Translated(WebEvent::KeyDown, DomCodeIndex("KeyW"), 'w', kWebRepeat, true), ev(InputEvent::KeyDown, kKeyW, 1)},
      {Translated(WebEvent::KeyUp, DomCodeIndex("ControlRight"), 0, 0, true), ev(InputEvent::KeyUp, kKeyRightCtrl)},
      {Translated(WebEvent::Repaint, 0, 0), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(WebEvents, ThePageIsHandedEveryKindAndBitOnce) {
  const std::string& text = WebConstants();
  // The newline is part of the search, so the whole number has to match: "Shift=1" alone would
  // also be found in "Shift=16".
  EXPECT_NE(text.find("KeyDown=1\n"), std::string::npos);
  EXPECT_NE(text.find("PadAxis=15\n"), std::string::npos);
  EXPECT_NE(text.find("Shift=1\n"), std::string::npos);
  EXPECT_NE(text.find("Repeat=32\n"), std::string::npos);
  // Searches again from just after the start of the first hit, so a second KeyDown entry would be
  // found.
  EXPECT_EQ(text.find("KeyDown=", text.find("KeyDown=") + 1), std::string::npos);
}

}  // namespace
