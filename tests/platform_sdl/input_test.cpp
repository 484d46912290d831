// Translation of SDL events into key bytes, held-key codes and mouse
// actions.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/sdl/sdlinput.h"
#include "tests/platform_sdl/platform_sdl_support.h"

namespace {

// Feeds hand-made SDL events to the input translation and compares what comes out with tables of
// expected results. The first tests call the lookup functions directly, one key or button at a
// time. The later ones pass a whole event through Translate, which collects its actions, and
// Describe, which turns them into a short string that a table can hold. Each event is translated
// by itself with an explicit view and handler flag; only the keypad test also uses SDL's event
// queue, which it starts, empties and shuts down. Bytes builds expected strings from numbers, so
// that a zero byte can stand inside them.
std::string Bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s.push_back(static_cast<char>(b));
  return s;
}


// Extended keys give two bytes, a zero and then the key's own code, so Up is 0, 0x48. Shift
// changes Tab from the single byte 9 to the pair 0, 0x0F.
TEST(KeyBytes, ControlAndExtendedKeys) {
  struct Case {
    SDL_Scancode sc;
    uint16_t mod;
    // Empty where the key press itself must put nothing in the stream.
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {SDL_SCANCODE_RETURN, KMOD_NONE, Bytes({13})},
      {SDL_SCANCODE_KP_ENTER, KMOD_NUM, Bytes({13})},
      {SDL_SCANCODE_BACKSPACE, KMOD_NONE, Bytes({8})},
      {SDL_SCANCODE_TAB, KMOD_NONE, Bytes({9})},
      {SDL_SCANCODE_TAB, KMOD_LSHIFT, Bytes({0, 0x0F})},
      {SDL_SCANCODE_ESCAPE, KMOD_NONE, Bytes({27})},
      {SDL_SCANCODE_UP, KMOD_NONE, Bytes({0, 0x48})},
      {SDL_SCANCODE_DOWN, KMOD_NONE, Bytes({0, 0x50})},
      {SDL_SCANCODE_LEFT, KMOD_NONE, Bytes({0, 0x4B})},
      {SDL_SCANCODE_RIGHT, KMOD_NUM, Bytes({0, 0x4D})},
      {SDL_SCANCODE_HOME, KMOD_NONE, Bytes({0, 0x47})},
      {SDL_SCANCODE_END, KMOD_NONE, Bytes({0, 0x4F})},
      {SDL_SCANCODE_PAGEUP, KMOD_NONE, Bytes({0, 0x49})},
      {SDL_SCANCODE_PAGEDOWN, KMOD_NONE, Bytes({0, 0x51})},
      {SDL_SCANCODE_INSERT, KMOD_NONE, Bytes({0, 0x52})},
      {SDL_SCANCODE_DELETE, KMOD_NONE, Bytes({0, 0x53})},
      {SDL_SCANCODE_F1, KMOD_NONE, Bytes({0, 0x3B})},
      {SDL_SCANCODE_F9, KMOD_NONE, Bytes({0, 0x43})},
      {SDL_SCANCODE_F10, KMOD_NONE, Bytes({0, 0x44})},
      {SDL_SCANCODE_F11, KMOD_NONE, Bytes({0, 0x85})},
      {SDL_SCANCODE_F12, KMOD_NONE, Bytes({0, 0x86})},
      // The keypad moves the cursor while Num Lock is off, and types
      // digits (as text) while it is on.
      {SDL_SCANCODE_KP_8, KMOD_NONE, Bytes({0, 0x48})},
      {SDL_SCANCODE_KP_1, KMOD_NONE, Bytes({0, 0x4F})},
      {SDL_SCANCODE_KP_9, KMOD_NONE, Bytes({0, 0x49})},
      {SDL_SCANCODE_KP_0, KMOD_NONE, Bytes({0, 0x52})},
      {SDL_SCANCODE_KP_PERIOD, KMOD_NONE, Bytes({0, 0x53})},
      {SDL_SCANCODE_KP_8, KMOD_NUM, ""},
      {SDL_SCANCODE_KP_PERIOD, KMOD_NUM, ""},
      {SDL_SCANCODE_KP_5, KMOD_NONE, ""},
      // Printable keys come as typed text, modifiers alone give nothing.
      {SDL_SCANCODE_A, KMOD_NONE, ""},
      {SDL_SCANCODE_SPACE, KMOD_NONE, ""},
      {SDL_SCANCODE_LSHIFT, KMOD_NONE, ""},
      {SDL_SCANCODE_RCTRL, KMOD_NONE, ""},
  };
  for (const Case& c : cases) {
    SDL_Keysym key{};
    key.scancode = c.sc;
    key.mod = c.mod;
    // Filled with a value that no expected string contains, so a count returned without its bytes
    // being written shows up as a mismatch.
    unsigned char out[2] = {0xEE, 0xEE};
    const int n = KeyDownBytes(key, out);
    // The count is used as a length below, so a wrong one must end the test here: a negative count
    // would turn into a huge string size.
    ASSERT_GE(n, 0);
    ASSERT_LE(n, 2);
    // Built with an explicit length, because extended keys start with a zero byte that would
    // otherwise end the string at once.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), n), c.bytes) << SDL_GetScancodeName(c.sc);
  }
}

// Plain keys keep their make code, below 128. Keys sent with the 0xE0 prefix get 128 added, which
// keeps them apart from the keypad keys with the same code: keypad 8 is 0x48 = 72, the Up arrow
// 128 + 72 = 200. Right Ctrl is likewise 128 + 29 = 157.
TEST(KeyCodes, MakeCodesOfScanCodeSetOne) {
  struct Case {
    SDL_Scancode sc;
    // Zero means that the key has no code.
    int code;
  };
  const std::vector<Case> cases = {
      // The game's keys.
      {SDL_SCANCODE_ESCAPE, 1}, {SDL_SCANCODE_W, 17}, {SDL_SCANCODE_LCTRL, 29},
      {SDL_SCANCODE_A, 30}, {SDL_SCANCODE_S, 31}, {SDL_SCANCODE_D, 32},
      {SDL_SCANCODE_RCTRL, 157}, {SDL_SCANCODE_UP, 200}, {SDL_SCANCODE_LEFT, 203},
      {SDL_SCANCODE_RIGHT, 205}, {SDL_SCANCODE_DOWN, 208},
      // The rest of the keyboard.
      {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B},
      {SDL_SCANCODE_MINUS, 0x0C}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
      {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_RETURN, 0x1C},
      {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_LSHIFT, 0x2A},
      {SDL_SCANCODE_BACKSLASH, 0x2B}, {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_M, 0x32},
      {SDL_SCANCODE_SLASH, 0x35}, {SDL_SCANCODE_RSHIFT, 0x36}, {SDL_SCANCODE_LALT, 0x38},
      {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_CAPSLOCK, 0x3A}, {SDL_SCANCODE_F1, 0x3B},
      {SDL_SCANCODE_F10, 0x44}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x45}, {SDL_SCANCODE_KP_7, 0x47},
      {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_MINUS, 0x4A}, {SDL_SCANCODE_KP_5, 0x4C},
      {SDL_SCANCODE_KP_PLUS, 0x4E}, {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_PERIOD, 0x53},
      {SDL_SCANCODE_NONUSBACKSLASH, 0x56}, {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_F12, 0x58},
      // Keys with the 0xE0 prefix.
      {SDL_SCANCODE_KP_ENTER, 128 + 0x1C}, {SDL_SCANCODE_KP_DIVIDE, 128 + 0x35},
      {SDL_SCANCODE_RALT, 128 + 0x38}, {SDL_SCANCODE_HOME, 128 + 0x47},
      {SDL_SCANCODE_PAGEUP, 128 + 0x49}, {SDL_SCANCODE_END, 128 + 0x4F},
      {SDL_SCANCODE_PAGEDOWN, 128 + 0x51}, {SDL_SCANCODE_INSERT, 128 + 0x52},
      {SDL_SCANCODE_DELETE, 128 + 0x53},
      // Keys the keyboard of the time did not have.
      {SDL_SCANCODE_MUTE, 0}, {SDL_SCANCODE_F13, 0}, {SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyCodeOf(c.sc), c.code) << SDL_GetScancodeName(c.sc);
}

// Walks through every scancode number SDL has, including those without a key, so a new entry in
// the mapping that collides with an old one is found without being listed here.
TEST(KeyCodes, NoTwoKeysShareACode) {
  // The key beside Enter on ISO keyboards is the backslash key of US ones.
  std::set<int> seen;
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    // Left out because it counts as the same key as the US backslash; the set would report a
    // shared code as a duplicate.
    if (sc == SDL_SCANCODE_NONUSHASH) continue;
    const int code = KeyCodeOf(static_cast<SDL_Scancode>(sc));
    // Many scancodes map to zero, so it must be passed over before the check for duplicates.
    if (code == 0) continue;
    // Zero is gone by now, so this catches negative results.
    EXPECT_GT(code, 0);
    // Prefixed codes are 128 plus a code below 128, so 255 is the highest possible.
    EXPECT_LT(code, 256);
    EXPECT_NE(code, 128) << "the bare prefix is no key";
    // The second part of insert's result is false when the code was there already.
    EXPECT_TRUE(seen.insert(code).second) << "code " << code << " twice, at "
                                          << SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
  }
  // All 26 letters, 10 digits and 12 function keys are there.
  EXPECT_GE(seen.size(), 26u + 10u + 12u + 30u);
}

// SDL counts left, middle, right as 1, 2, 3, while the driver wants left, right, middle as 0, 1,
// 2. Subtracting one would therefore swap the right and middle buttons. The side buttons have no
// number and give -1.
TEST(MouseButtons, DriverNumbering) {
  EXPECT_EQ(DriverButton(SDL_BUTTON_LEFT), 0);
  EXPECT_EQ(DriverButton(SDL_BUTTON_RIGHT), 1);
  EXPECT_EQ(DriverButton(SDL_BUTTON_MIDDLE), 2);
  EXPECT_EQ(DriverButton(SDL_BUTTON_X1), -1);
  EXPECT_EQ(DriverButton(SDL_BUTTON_X2), -1);
}

struct Translated {
  std::vector<InputAction> actions;
};

// Runs one event through TranslateEvent and returns just the actions it reported. With handler
// true the program wants held-key codes, otherwise bytes. An event that means nothing gives an
// empty vector, which Describe turns into an empty string.
std::vector<InputAction> Translate(const SDL_Event& e, bool handler, const ViewGeometry& view) {
  InputAction out[kMaxActionsPerEvent];
  const int n = TranslateEvent(e, handler, view, out);
  // The output array has exactly this many places, so a larger count would mean that the
  // translation ran past its end.
  EXPECT_LE(n, kMaxActionsPerEvent);
  return std::vector<InputAction>(out, out + n);
}

// "B13" a byte, "E200+" a key going down, "M10,20" a move, "P1+" a button,
// "W100" the wheel, "T7 1,2" a finger (d down, m moved, u up), "G3 b1,1" a
// pad's button, "G3 a0,-5" its axis, "G3+" and "G3-" plugged in and out.
std::string Describe(const std::vector<InputAction>& actions) {
  std::string s;
  for (const InputAction& a : actions) {
    // Actions are separated by one space, so their order and number are part of the comparison:
    // "B0 B72" is two bytes, zero first.
    if (!s.empty()) s += " ";
    const InputEvent& e = a.Event;
    const std::string A = std::to_string(e.A), B = std::to_string(e.B), C = std::to_string(e.C);
    // Repaint, full screen and screenshot are complete in themselves, so they go on to the next
    // action. Only Feed carries an input event that the second switch has to spell out.
    switch (a.Kind) {
      case InputAction::Repaint: s += "R"; continue;
      case InputAction::FullScreen: s += "F"; continue;
      case InputAction::Screenshot: s += "S"; continue;
      case InputAction::Feed: break;
    }
    switch (e.What) {
      case InputEvent::KeyByte: s += "B" + A; break;
      case InputEvent::KeyDown: s += "E" + A + "+"; break;
      case InputEvent::KeyUp: s += "E" + A + "-"; break;
      case InputEvent::MouseMove: s += "M" + A + "," + B; break;
      // For a button, B tells pressed (not zero) from released; A is the driver's button number.
      case InputEvent::MouseButton: s += "P" + A + (e.B ? "+" : "-"); break;
      case InputEvent::Close: s += "Q"; break;
      case InputEvent::Wheel: s += "W" + A; break;
      // A finger is printed by its phase and position, B and C; A does not take part in the
      // comparison.
      case InputEvent::TouchDown: s += "Td " + B + "," + C; break;
      case InputEvent::TouchMove: s += "Tm " + B + "," + C; break;
      case InputEvent::TouchUp: s += "Tu " + B + "," + C; break;
      case InputEvent::TouchCancel: s += "Tc"; break;
      case InputEvent::PadAdded: s += "G" + A + "+"; break;
      case InputEvent::PadRemoved: s += "G" + A + "-"; break;
      case InputEvent::PadButton: s += "G" + A + " b" + B + "," + C; break;
      case InputEvent::PadAxis: s += "G" + A + " a" + B + "," + C; break;
      // Printed as a question mark so that an event left unset cannot pass for no action at all.
      case InputEvent::None: s += "?"; break;
    }
  }
  return s;
}

// At scale 2 the picture is 1280 x 960, which leaves 40 of the 1000 rows, half of them above it. A
// window point (x, y) therefore falls on pixel (x / 2, (y - 20) / 2), and the expected positions
// in the tests below follow from that.
class TranslateTest : public ::testing::Test {
 protected:
  // A 1280 x 1000 window showing 640 x 480 at scale 2, 20 pixels down.
  ViewGeometry view = MakeGeometry(1280, 1000, 1280, 1000, 640, 480);
};

// The same event is tried with and without a handler, since exactly one of the two routes may
// carry it. A key press must never give both a byte and a code.
TEST_F(TranslateTest, KeysGoToTheByteStreamOrToTheHandler) {
  struct Case {
    SDL_Event event;
    bool handler;
    std::string expected;
  };
  // In the stream Up is two actions, 0 and 72 (0x48), but for the handler it is the one code 200.
  // The Cyrillic letter arrives as two UTF-8 bytes and leaves as the single byte 228, its place in
  // code page 866.
  const std::vector<Case> cases = {
      {KeyEvent(true, SDL_SCANCODE_UP), false, "B0 B72"},
      {KeyEvent(true, SDL_SCANCODE_UP), true, "E200+"},
      {KeyEvent(false, SDL_SCANCODE_UP), true, "E200-"},
      {KeyEvent(false, SDL_SCANCODE_UP), false, ""},
      {KeyEvent(true, SDL_SCANCODE_RETURN), false, "B13"},
      {KeyEvent(true, SDL_SCANCODE_ESCAPE), true, "E1+"},
      {KeyEvent(true, SDL_SCANCODE_RCTRL), true, "E157+"},
      {KeyEvent(true, SDL_SCANCODE_LCTRL), true, "E29+"},
      // Held keys repeat in the stream; the handler sees changes only.
      {KeyEvent(true, SDL_SCANCODE_LEFT, KMOD_NONE, 1), false, "B0 B75"},
      {KeyEvent(true, SDL_SCANCODE_LEFT, KMOD_NONE, 1), true, ""},
      // A letter's key gives its code to the handler, its text to the stream.
      {KeyEvent(true, SDL_SCANCODE_W), true, "E17+"},
      {KeyEvent(true, SDL_SCANCODE_W), false, ""},
      {TextEvent("w"), false, "B119"},
      {TextEvent("w"), true, ""},
      {TextEvent("\xD1\x84"), false, "B228"},  // ф
      {KeyEvent(true, SDL_SCANCODE_MUTE), true, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Describe(Translate(c.event, c.handler, view)), c.expected)
        << SDL_GetScancodeName(c.event.key.keysym.scancode) << " handler " << c.handler;
}

TEST_F(TranslateTest, AKeypadKeyThatTypesADigitGivesNoArrowAsWell) {
  // The translation of a keypad key depends on what waits in SDL's queue, so the queue has to be
  // running.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  // Text left over from earlier events would be taken for this key's digit.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // Nothing queued after it: the modifier state decides, and Num Lock is off.
  EXPECT_EQ(Describe(Translate(KeyEvent(true, SDL_SCANCODE_KP_8), false, view)), "B0 B72");
  // The layout typed "8" for the same press: only the digit counts.
  SDL_Event text = TextEvent("8");
  // The text must be queued before the key is translated, just as SDL queues it behind the key
  // press that typed it.
  ASSERT_EQ(SDL_PushEvent(&text), 1);
  EXPECT_EQ(Describe(Translate(KeyEvent(true, SDL_SCANCODE_KP_8), false, view)), "");
  // Other keys are not affected by text that follows them.
  EXPECT_EQ(Describe(Translate(KeyEvent(true, SDL_SCANCODE_UP), false, view)), "B0 B72");
  // Leaves no event behind for the tests that follow; this must come before the subsystem is shut
  // down.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// F11 switches full screen, and Print Screen or Shift+F12 takes a screenshot. Shift counts for F12
// only without Ctrl or Alt, while Num Lock makes no difference. Repeats and releases are
// swallowed, so holding the key acts once.
TEST_F(TranslateTest, TheWindowsOwnKeysActOnceAndNeverReachTheProgram) {
  struct Case {
    SDL_Event event;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {KeyEvent(true, SDL_SCANCODE_F11), "F"},
      {KeyEvent(true, SDL_SCANCODE_F11, KMOD_LSHIFT), "F"},
      {KeyEvent(true, SDL_SCANCODE_F11, KMOD_NONE, 1), ""},  // held: no second toggle
      {KeyEvent(false, SDL_SCANCODE_F11), ""},
      {KeyEvent(true, SDL_SCANCODE_PRINTSCREEN), "S"},
      {KeyEvent(true, SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, 1), ""},
      {KeyEvent(false, SDL_SCANCODE_PRINTSCREEN), ""},
      {KeyEvent(true, SDL_SCANCODE_F12, KMOD_LSHIFT), "S"},
      {KeyEvent(true, SDL_SCANCODE_F12, KMOD_RSHIFT | KMOD_NUM), "S"},
      {KeyEvent(true, SDL_SCANCODE_F12, KMOD_LSHIFT, 1), ""},
      // Their neighbours still belong to the program.
      {KeyEvent(true, SDL_SCANCODE_F12, KMOD_LSHIFT | KMOD_LCTRL), "B0 B134"},
      {KeyEvent(true, SDL_SCANCODE_F12, KMOD_RSHIFT | KMOD_RALT), "B0 B134"},
      {KeyEvent(true, SDL_SCANCODE_F10), "B0 B68"},
      {KeyEvent(true, SDL_SCANCODE_F12), "B0 B134"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(Translate(c.event, false, view)), c.expected)
        << SDL_GetScancodeName(c.event.key.keysym.scancode);
    // With held-key events wanted, the same: the program sees nothing of them.
    const std::string held = Describe(Translate(c.event, true, view));
    // An expected string starting with B is a key that belongs to the program. With a handler it
    // would come as a code instead, F10 as "E68+" rather than "B0 B68", so only the window's own
    // results are compared here.
    if (c.expected.empty() || c.expected[0] != 'B') {
      EXPECT_EQ(held, c.expected) << SDL_GetScancodeName(c.event.key.keysym.scancode);
    }
  }
  // F12's release is the program's whatever Shift does, so that a held
  // F12 never stays down.
  EXPECT_EQ(Describe(Translate(KeyEvent(false, SDL_SCANCODE_F12, KMOD_LSHIFT), true, view)), "E88-");
  // Shift decides at the press: with it the program sees no key going down, without it the code is
  // 0x58 = 88.
  EXPECT_EQ(Describe(Translate(KeyEvent(true, SDL_SCANCODE_F12, KMOD_LSHIFT), true, view)), "S");
  EXPECT_EQ(Describe(Translate(KeyEvent(true, SDL_SCANCODE_F12), true, view)), "E88+");
  EXPECT_EQ(WindowKeyAction(SDL_SCANCODE_F12, KMOD_SHIFT), InputAction::Screenshot);
  // -1 says that the key is not the window's own and goes on to the program.
  EXPECT_EQ(WindowKeyAction(SDL_SCANCODE_F12), -1);
  EXPECT_EQ(WindowKeyAction(SDL_SCANCODE_F11), InputAction::FullScreen);
  EXPECT_EQ(WindowKeyAction(SDL_SCANCODE_PRINTSCREEN), InputAction::Screenshot);
  EXPECT_EQ(WindowKeyAction(SDL_SCANCODE_SYSREQ), -1);
  EXPECT_EQ(WindowKeyAction(SDL_SCANCODE_ESCAPE), -1);
}

TEST_F(TranslateTest, LongestTextFitsTheActionLimit) {
  // One place of SDL's text field is needed for the closing zero. Each ASCII letter becomes one
  // action, so an equal count shows that nothing was cut off; longer results would break the array
  // in Translate.
  const std::string text(sizeof(SDL_TextInputEvent::text) - 1, 'x');
  EXPECT_EQ(Translate(TextEvent(text.c_str()), false, view).size(), text.size());
}

TEST_F(TranslateTest, MouseInFramebufferPixels) {
  struct Case {
    SDL_Event event;
    std::string expected;
  };
  // For example (641, 501) gives 641 / 2 = 320 and (501 - 20) / 2 = 240. Points outside the
  // picture are held to its nearest edge. A button is preceded by a move to its own position, so
  // the program never sees a press at an old place; an unmapped button gives neither.
  const std::vector<Case> cases = {
      {MotionEvent(0, 20), "M0,0"},
      {MotionEvent(1279, 979), "M639,479"},
      {MotionEvent(641, 501), "M320,240"},
      {MotionEvent(100, 5), "M50,0"},         // in the bar above the picture
      {MotionEvent(5000, 999), "M639,479"},   // beyond the window (a drag)
      {MotionEvent(-40, -40), "M0,0"},
      {ButtonEvent(true, SDL_BUTTON_LEFT, 200, 120), "M100,50 P0+"},
      {ButtonEvent(false, SDL_BUTTON_LEFT, 202, 122), "M101,51 P0-"},
      {ButtonEvent(true, SDL_BUTTON_RIGHT, 0, 20), "M0,0 P1+"},
      {ButtonEvent(true, SDL_BUTTON_MIDDLE, 0, 20), "M0,0 P2+"},
      {ButtonEvent(true, SDL_BUTTON_X1, 0, 20), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(Translate(c.event, false, view)), c.expected);
}

TEST_F(TranslateTest, NoMousePositionsWithoutAScreen) {
  // A picture of 0 x 0 pixels stands for no graphics mode, so there is nothing to measure a
  // position in. The move is dropped, but the press itself still goes through.
  const ViewGeometry none = MakeGeometry(640, 480, 640, 480, 0, 0);
  EXPECT_EQ(Describe(Translate(MotionEvent(10, 10), false, none)), "");
  EXPECT_EQ(Describe(Translate(ButtonEvent(true, SDL_BUTTON_LEFT, 10, 10), false, none)), "P0+");
}

TEST_F(TranslateTest, QuitAndRepaint) {
  EXPECT_EQ(Describe(Translate(PlainEvent(SDL_QUIT), false, view)), "Q");
  EXPECT_EQ(Describe(Translate(PlainEvent(SDL_QUIT), true, view)), "Q");
  SDL_Event e = PlainEvent(SDL_WINDOWEVENT);
  // These are the window changes after which the picture has to be drawn again; a window that
  // merely moved keeps its contents.
  for (Uint8 w : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESIZED}) {
    e.window.event = w;
    EXPECT_EQ(Describe(Translate(e, false, view)), "R");
  }
  e.window.event = SDL_WINDOWEVENT_MOVED;
  EXPECT_EQ(Describe(Translate(e, false, view)), "");
}

TEST_F(TranslateTest, WheelFingersAndControllers) {
  SDL_Event wheel = PlainEvent(SDL_MOUSEWHEEL);
  wheel.wheel.y = 1;
  // The wheel is reported in hundredths of a notch: 1.0 gives 100.
  wheel.wheel.preciseY = 1.0f;
  SDL_Event smooth = wheel;
  // The whole-notch field is zero here, so -25 can only come from the precise value of -0.25.
  smooth.wheel.y = 0;
  smooth.wheel.preciseY = -0.25f;
  SDL_Event flipped = wheel;
  // With a flipped wheel SDL reports the opposite sign, and the translation turns it back.
  flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  SDL_Event fromTouch = wheel;
  fromTouch.wheel.which = SDL_TOUCH_MOUSEID;
  SDL_Event finger = PlainEvent(SDL_FINGERDOWN);
  finger.tfinger.fingerId = 5;
  // Fingers come as fractions of the window. (640, 500) becomes 640 / 2 = 320 and (500 - 20) / 2 =
  // 240.
  finger.tfinger.x = 0.5f;  // the window's middle: (640, 500) of 1280 x 1000
  finger.tfinger.y = 0.5f;
  SDL_Event lifted = finger;
  lifted.type = SDL_FINGERUP;
  // The window's top left corner lies in the bar above the picture, so the position is held to row
  // 0.
  lifted.tfinger.x = 0;
  lifted.tfinger.y = 0;
  // SDL's mouse events made from touches: the fingers' own events count.
  SDL_Event touchMotion = MotionEvent(10, 30);
  touchMotion.motion.which = SDL_TOUCH_MOUSEID;
  SDL_Event touchButton = ButtonEvent(true, SDL_BUTTON_LEFT, 10, 30);
  touchButton.button.which = SDL_TOUCH_MOUSEID;
  SDL_Event button = PlainEvent(SDL_CONTROLLERBUTTONDOWN);
  button.cbutton.which = 3;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  SDL_Event start = button;
  start.type = SDL_CONTROLLERBUTTONUP;
  // SDL's own button number is passed on, 6 for Start, with 0 for released.
  start.cbutton.button = SDL_CONTROLLER_BUTTON_START;
  SDL_Event axis = PlainEvent(SDL_CONTROLLERAXISMOTION);
  axis.caxis.which = 3;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  // Stick values pass through unscaled and keep their sign.
  axis.caxis.value = -20000;
  SDL_Event gone = PlainEvent(SDL_CONTROLLERDEVICEREMOVED);
  gone.cdevice.which = 3;
  struct Case {
    SDL_Event event;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {wheel, "W100"},
      {smooth, "W-25"},
      {flipped, "W-100"},
      {fromTouch, ""},
      {finger, "Td 320,240"},
      {lifted, "Tu 0,0"},
      {touchMotion, ""},
      {touchButton, ""},
      {button, "G3 b0,1"},
      {start, "G3 b6,0"},
      {axis, "G3 a1,-20000"},
      {gone, "G3-"},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(Translate(c.event, false, view)), c.expected) << c.expected;
}

}  // namespace
