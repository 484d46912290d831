// Keys: the bytes a key adds to the stream, and its held-key code.
#include "platform/sdl/sdlinput.h"

#include "platform/crt.h"

namespace {

// The extended key's scan code for the byte stream, or 0.
unsigned char ExtendedScan(SDL_Scancode sc, bool numLock) {
  // These keys mean the same whether Num Lock is on or off, so they are settled before the numLock
  // test below; moved after it, the arrows would give nothing while Num Lock is on.
  switch (sc) {
    case SDL_SCANCODE_UP: return kScanUp;
    case SDL_SCANCODE_DOWN: return kScanDown;
    case SDL_SCANCODE_LEFT: return kScanLeft;
    case SDL_SCANCODE_RIGHT: return kScanRight;
    case SDL_SCANCODE_HOME: return kScanHome;
    case SDL_SCANCODE_END: return kScanEnd;
    case SDL_SCANCODE_PAGEUP: return kScanPgUp;
    case SDL_SCANCODE_PAGEDOWN: return kScanPgDn;
    case SDL_SCANCODE_INSERT: return kScanIns;
    case SDL_SCANCODE_DELETE: return kScanDel;
    // F11 and F12 have codes of their own because they do not continue the run that starts at
    // kScanF1.
    case SDL_SCANCODE_F11: return 0x85;
    case SDL_SCANCODE_F12: return 0x86;
    default: break;
  }
  // SDL numbers F1 to F10 consecutively, so the distance from F1 is the offset: F3 gives kScanF1 +
  // 2.
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10)
    return static_cast<unsigned char>(kScanF1 + (sc - SDL_SCANCODE_F1));
  if (numLock) return 0;  // the keypad types its digits as text
  // With Num Lock off the keypad gives the same codes as the separate navigation keys. Keypad 5
  // has no such twin and falls to 0.
  switch (sc) {
    case SDL_SCANCODE_KP_8: return kScanUp;
    case SDL_SCANCODE_KP_2: return kScanDown;
    case SDL_SCANCODE_KP_4: return kScanLeft;
    case SDL_SCANCODE_KP_6: return kScanRight;
    case SDL_SCANCODE_KP_7: return kScanHome;
    case SDL_SCANCODE_KP_1: return kScanEnd;
    case SDL_SCANCODE_KP_9: return kScanPgUp;
    case SDL_SCANCODE_KP_3: return kScanPgDn;
    case SDL_SCANCODE_KP_0: return kScanIns;
    case SDL_SCANCODE_KP_PERIOD: return kScanDel;
    default: return 0;
  }
}

}  // namespace

// Handles the fixed control keys first, then asks ExtendedScan. A count of 0 leaves out untouched
// and means that any character arrives separately as SDL_TEXTINPUT. TranslateEvent calls this for
// repeats too, so a held arrow keeps adding bytes.
int KeyDownBytes(const SDL_Keysym& key, unsigned char out[2]) {
  switch (key.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER: out[0] = 13; return 1;
    case SDL_SCANCODE_BACKSPACE: out[0] = 8; return 1;
    case SDL_SCANCODE_ESCAPE: out[0] = 27; return 1;
    case SDL_SCANCODE_TAB:
      // KMOD_SHIFT covers both Shift keys, so either one selects the two-byte form.
      if ((key.mod & KMOD_SHIFT) != 0) {  // Shift+Tab is the extended key 0x0F
        out[0] = 0;
        out[1] = 0x0F;
        return 2;
      }
      out[0] = 9;
      return 1;
    default: break;
  }
  // Num Lock is taken from the event's own modifiers. Keypad 8 gives 0, kScanUp with it off, and
  // no bytes with it on.
  const unsigned char scan = ExtendedScan(key.scancode, (key.mod & KMOD_NUM) != 0);
  if (scan == 0) return 0;
  // The leading 0 tells the reader that a scan code follows, not a character.
  out[0] = 0;
  out[1] = scan;
  return 2;
}

// Works from the physical key alone: layout, Shift and Num Lock play no part, so a press and its
// release give the same code.
int KeyCodeOf(SDL_Scancode sc) {
  // The plain codes here all lie below 128, so adding E cannot collide with them: keypad 6 is 0x4D
  // (77), the right arrow 128 + 77 = 205.
  constexpr int E = 128;  // keys sent with the 0xE0 prefix
  // Only F1 to F10 are consecutive, ending at 0x3B + 9 = 0x44; F11 and F12 are listed below.
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) return 0x3B + (sc - SDL_SCANCODE_F1);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return 0x02 + (sc - SDL_SCANCODE_1);
  // SDL numbers letters alphabetically while make codes run along the keyboard rows, so no offset
  // would do and each key is listed.
  switch (sc) {
    // Letters, by their place on the keyboard.
    case SDL_SCANCODE_Q: return 0x10;
    case SDL_SCANCODE_W: return 0x11;
    case SDL_SCANCODE_E: return 0x12;
    case SDL_SCANCODE_R: return 0x13;
    case SDL_SCANCODE_T: return 0x14;
    case SDL_SCANCODE_Y: return 0x15;
    case SDL_SCANCODE_U: return 0x16;
    case SDL_SCANCODE_I: return 0x17;
    case SDL_SCANCODE_O: return 0x18;
    case SDL_SCANCODE_P: return 0x19;
    case SDL_SCANCODE_A: return 0x1E;
    case SDL_SCANCODE_S: return 0x1F;
    case SDL_SCANCODE_D: return 0x20;
    case SDL_SCANCODE_F: return 0x21;
    case SDL_SCANCODE_G: return 0x22;
    case SDL_SCANCODE_H: return 0x23;
    case SDL_SCANCODE_J: return 0x24;
    case SDL_SCANCODE_K: return 0x25;
    case SDL_SCANCODE_L: return 0x26;
    case SDL_SCANCODE_Z: return 0x2C;
    case SDL_SCANCODE_X: return 0x2D;
    case SDL_SCANCODE_C: return 0x2E;
    case SDL_SCANCODE_V: return 0x2F;
    case SDL_SCANCODE_B: return 0x30;
    case SDL_SCANCODE_N: return 0x31;
    case SDL_SCANCODE_M: return 0x32;
    // The main block.
    case SDL_SCANCODE_ESCAPE: return 0x01;
    case SDL_SCANCODE_0: return 0x0B;
    case SDL_SCANCODE_MINUS: return 0x0C;
    case SDL_SCANCODE_EQUALS: return 0x0D;
    case SDL_SCANCODE_BACKSPACE: return 0x0E;
    case SDL_SCANCODE_TAB: return 0x0F;
    case SDL_SCANCODE_LEFTBRACKET: return 0x1A;
    case SDL_SCANCODE_RIGHTBRACKET: return 0x1B;
    case SDL_SCANCODE_RETURN: return 0x1C;
    case SDL_SCANCODE_LCTRL: return 0x1D;
    case SDL_SCANCODE_SEMICOLON: return 0x27;
    case SDL_SCANCODE_APOSTROPHE: return 0x28;
    case SDL_SCANCODE_GRAVE: return 0x29;
    case SDL_SCANCODE_LSHIFT: return 0x2A;
    // Two SDL scancodes share one code here, so a key handler cannot tell them apart.
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSHASH: return 0x2B;
    case SDL_SCANCODE_COMMA: return 0x33;
    case SDL_SCANCODE_PERIOD: return 0x34;
    case SDL_SCANCODE_SLASH: return 0x35;
    case SDL_SCANCODE_RSHIFT: return 0x36;
    case SDL_SCANCODE_LALT: return 0x38;
    case SDL_SCANCODE_SPACE: return 0x39;
    case SDL_SCANCODE_CAPSLOCK: return 0x3A;
    case SDL_SCANCODE_NONUSBACKSLASH: return 0x56;
    case SDL_SCANCODE_F11: return 0x57;
    // TranslateEvent passes on every F12 release, so a handler may see this code go up after a
    // Shift+F12 whose press went to the window.
    case SDL_SCANCODE_F12: return 0x58;
    // The keypad.
    case SDL_SCANCODE_KP_MULTIPLY: return 0x37;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 0x45;
    case SDL_SCANCODE_SCROLLLOCK: return 0x46;
    // Unlike in ExtendedScan, keypad keys keep these codes whatever Num Lock says.
    case SDL_SCANCODE_KP_7: return 0x47;
    case SDL_SCANCODE_KP_8: return 0x48;
    case SDL_SCANCODE_KP_9: return 0x49;
    case SDL_SCANCODE_KP_MINUS: return 0x4A;
    case SDL_SCANCODE_KP_4: return 0x4B;
    case SDL_SCANCODE_KP_5: return 0x4C;
    case SDL_SCANCODE_KP_6: return 0x4D;
    case SDL_SCANCODE_KP_PLUS: return 0x4E;
    case SDL_SCANCODE_KP_1: return 0x4F;
    case SDL_SCANCODE_KP_2: return 0x50;
    case SDL_SCANCODE_KP_3: return 0x51;
    case SDL_SCANCODE_KP_0: return 0x52;
    case SDL_SCANCODE_KP_PERIOD: return 0x53;
    case SDL_SCANCODE_KP_EQUALS: return 0x59;
    case SDL_SCANCODE_SYSREQ: return 0x54;
    // Keys of national keyboards.
    case SDL_SCANCODE_INTERNATIONAL2: return 0x70;
    case SDL_SCANCODE_INTERNATIONAL1: return 0x73;
    case SDL_SCANCODE_INTERNATIONAL4: return 0x79;
    case SDL_SCANCODE_INTERNATIONAL5: return 0x7B;
    case SDL_SCANCODE_INTERNATIONAL3: return 0x7D;
    case SDL_SCANCODE_KP_COMMA: return 0x7E;
    // Keys announced by the 0xE0 prefix.
    case SDL_SCANCODE_KP_ENTER: return E + 0x1C;
    case SDL_SCANCODE_RCTRL: return E + 0x1D;
    case SDL_SCANCODE_KP_DIVIDE: return E + 0x35;
    case SDL_SCANCODE_PRINTSCREEN: return E + 0x37;
    case SDL_SCANCODE_RALT: return E + 0x38;
    // The navigation keys are their keypad twins plus E: Home is 128 + 0x47 = 199, keypad 7 is 71.
    case SDL_SCANCODE_HOME: return E + 0x47;
    case SDL_SCANCODE_UP: return E + 0x48;
    case SDL_SCANCODE_PAGEUP: return E + 0x49;
    case SDL_SCANCODE_LEFT: return E + 0x4B;
    case SDL_SCANCODE_RIGHT: return E + 0x4D;
    case SDL_SCANCODE_END: return E + 0x4F;
    case SDL_SCANCODE_DOWN: return E + 0x50;
    case SDL_SCANCODE_PAGEDOWN: return E + 0x51;
    case SDL_SCANCODE_INSERT: return E + 0x52;
    case SDL_SCANCODE_DELETE: return E + 0x53;
    case SDL_SCANCODE_LGUI: return E + 0x5B;
    case SDL_SCANCODE_RGUI: return E + 0x5C;
    case SDL_SCANCODE_APPLICATION: return E + 0x5D;
    case SDL_SCANCODE_POWER: return E + 0x5E;
    case SDL_SCANCODE_SLEEP: return E + 0x5F;
    // No listed key has code 0, so TranslateEvent can take it as "no code" and drop the event.
    default: return 0;
  }
}
