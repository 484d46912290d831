// The browser's events (as the page reduces them to numbers) to the core's input record.
#include "platform/web/webinput.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/cp866.h"
#include "platform/crt.h"
#include "platform/view.h"

namespace {

// Turns one page event, already reduced to a kind and three numbers, into at most two core input
// records. The two name tables, handed to the page as joined lists, make a row's position the
// index by which the page names a key, and lookups turn that index into a held-key code or stream
// bytes. TranslateWebEvent switches on the kind, picks codes or bytes for keys, sends pointer
// positions through the 4:3 row mapping and rescales wheel and gamepad values. Nothing is kept
// between calls but the strings built on first use.
constexpr int E = 128;  // keys sent with the 0xE0 prefix

struct CodeRow {
  const char* Name;
  // Extended keys add E, so ArrowUp is 128 + 72 = 200, apart from Numpad8 at 72. No row may use 0,
  // which WebKeyCode returns for an unknown key.
  int Code;
};

// DOM code names by their place on a PC keyboard.
const CodeRow kCodes[] = {
    {"Escape", 0x01},      {"Digit1", 0x02},       {"Digit2", 0x03},        {"Digit3", 0x04},
    {"Digit4", 0x05},      {"Digit5", 0x06},       {"Digit6", 0x07},        {"Digit7", 0x08},
    {"Digit8", 0x09},      {"Digit9", 0x0A},       {"Digit0", 0x0B},        {"Minus", 0x0C},
    {"Equal", 0x0D},       {"Backspace", 0x0E},    {"Tab", 0x0F},           {"KeyQ", 0x10},
    {"KeyW", 0x11},        {"KeyE", 0x12},         {"KeyR", 0x13},          {"KeyT", 0x14},
    {"KeyY", 0x15},        {"KeyU", 0x16},         {"KeyI", 0x17},          {"KeyO", 0x18},
    {"KeyP", 0x19},        {"BracketLeft", 0x1A},  {"BracketRight", 0x1B},  {"Enter", 0x1C},
    {"ControlLeft", 0x1D}, {"KeyA", 0x1E},         {"KeyS", 0x1F},          {"KeyD", 0x20},
    {"KeyF", 0x21},        {"KeyG", 0x22},         {"KeyH", 0x23},          {"KeyJ", 0x24},
    {"KeyK", 0x25},        {"KeyL", 0x26},         {"Semicolon", 0x27},     {"Quote", 0x28},
    {"Backquote", 0x29},   {"ShiftLeft", 0x2A},    {"Backslash", 0x2B},     {"KeyZ", 0x2C},
    {"KeyX", 0x2D},        {"KeyC", 0x2E},         {"KeyV", 0x2F},          {"KeyB", 0x30},
    {"KeyN", 0x31},        {"KeyM", 0x32},         {"Comma", 0x33},         {"Period", 0x34},
    {"Slash", 0x35},       {"ShiftRight", 0x36},   {"NumpadMultiply", 0x37}, {"AltLeft", 0x38},
    {"Space", 0x39},       {"CapsLock", 0x3A},     {"F1", 0x3B},            {"F2", 0x3C},
    {"F3", 0x3D},          {"F4", 0x3E},           {"F5", 0x3F},            {"F6", 0x40},
    {"F7", 0x41},          {"F8", 0x42},           {"F9", 0x43},            {"F10", 0x44},
    {"NumLock", 0x45},     {"ScrollLock", 0x46},   {"Numpad7", 0x47},       {"Numpad8", 0x48},
    {"Numpad9", 0x49},     {"NumpadSubtract", 0x4A}, {"Numpad4", 0x4B},     {"Numpad5", 0x4C},
    {"Numpad6", 0x4D},     {"NumpadAdd", 0x4E},    {"Numpad1", 0x4F},       {"Numpad2", 0x50},
    {"Numpad3", 0x51},     {"Numpad0", 0x52},      {"NumpadDecimal", 0x53}, {"IntlBackslash", 0x56},
    {"F11", 0x57},         {"F12", 0x58},          {"NumpadEqual", 0x59},   {"KanaMode", 0x70},
    {"IntlRo", 0x73},      {"Convert", 0x79},      {"NonConvert", 0x7B},    {"IntlYen", 0x7D},
    {"NumpadComma", 0x7E}, {"NumpadEnter", E + 0x1C}, {"ControlRight", E + 0x1D},
    {"NumpadDivide", E + 0x35}, {"PrintScreen", E + 0x37}, {"AltRight", E + 0x38},
    {"Home", E + 0x47},    {"ArrowUp", E + 0x48},  {"PageUp", E + 0x49},    {"ArrowLeft", E + 0x4B},
    {"ArrowRight", E + 0x4D}, {"End", E + 0x4F},   {"ArrowDown", E + 0x50}, {"PageDown", E + 0x51},
    {"Insert", E + 0x52},  {"Delete", E + 0x53},   {"MetaLeft", E + 0x5B},  {"MetaRight", E + 0x5C},
    {"ContextMenu", E + 0x5D}, {"Power", E + 0x5E}, {"Sleep", E + 0x5F},
};

struct KeyRow {
  const char* Name;
  unsigned char First, Second;  // the bytes: one, or 0 and a scan code
};

// DOM key names (the key's meaning in the layout, so the keypad's arrows
// with Num Lock off count as arrows) and their bytes.
const KeyRow kKeys[] = {
    {"Enter", 13, 0},        {"Backspace", 8, 0},       {"Tab", 9, 0},
    {"Escape", 27, 0},       {"ArrowUp", 0, kScanUp},   {"ArrowDown", 0, kScanDown},
    {"ArrowLeft", 0, kScanLeft}, {"ArrowRight", 0, kScanRight}, {"Home", 0, kScanHome},
    {"End", 0, kScanEnd},    {"PageUp", 0, kScanPgUp},  {"PageDown", 0, kScanPgDn},
    {"Insert", 0, kScanIns}, {"Delete", 0, kScanDel},   {"F1", 0, kScanF1},
    {"F2", 0, kScanF1 + 1},  {"F3", 0, kScanF1 + 2},    {"F4", 0, kScanF1 + 3},
    {"F5", 0, kScanF1 + 4},  {"F6", 0, kScanF1 + 5},    {"F7", 0, kScanF1 + 6},
    {"F8", 0, kScanF1 + 7},  {"F9", 0, kScanF1 + 8},    {"F10", 0, kScanF1 + 9},
    {"F11", 0, 0x85},        {"F12", 0, 0x86},
};

constexpr int kCodeCount = static_cast<int>(sizeof kCodes / sizeof kCodes[0]);
constexpr int kKeyCount = static_cast<int>(sizeof kKeys / sizeof kKeys[0]);

// N is deduced from the array, so the whole table is walked. The separator goes before each name
// but the first: with no trailing line end, splitting the text gives one name per row, in index
// order.
template <typename Row, int N>
std::string JoinNames(const Row (&rows)[N]) {
  std::string names;
  for (const Row& r : rows) {
    if (!names.empty()) names += '\n';
    names += r.Name;
  }
  return names;
}

}  // namespace

// Built on the first call and kept for the rest of the run, so the reference and its c_str() stay
// valid.
const std::string& DomCodeNames() {
  static const std::string names = JoinNames(kCodes);
  return names;
}

const std::string& DomKeyNames() {
  static const std::string names = JoinNames(kKeys);
  return names;
}

int DomCodeIndex(const std::string& code) {
  for (int i = 0; i < kCodeCount; ++i)
    if (code == kCodes[i].Name) return i;
  return -1;
}

int DomKeyIndex(const std::string& key) {
  for (int i = 0; i < kKeyCount; ++i)
    if (key == kKeys[i].Name) return i;
  return -1;
}

// The range check also takes the -1 of an unknown name, giving 0 instead of reading outside the
// table.
int WebKeyCode(int codeIndex) {
  if (codeIndex < 0 || codeIndex >= kCodeCount) return 0;
  return kCodes[codeIndex].Code;
}

// Returns how many bytes of out were written; on 0 the caller must not read out. Named keys are
// settled before the modifier test, so Ctrl or Meta does not silence them.
int WebKeyBytes(const WebEvent& e, unsigned char out[2]) {
  if (e.kind != WebEvent::KeyDown) return 0;
  if (e.b < 0) {
    // Undoes the page's encoding, which keeps index 0 apart from "no key": Enter (index 0) arrives
    // as -1, Tab (index 2) as -3, and -1 - -3 = 2. As b is negative here, k cannot be.
    const int k = -1 - e.b;
    if (k >= kKeyCount) return 0;
    const KeyRow& row = kKeys[k];
    if (row.First == 9 && (e.c & kWebShift) != 0) {  // Shift+Tab is the extended key 0x0F
      out[0] = 0;
      out[1] = 0x0F;
      return 2;
    }
    out[0] = row.First;
    if (row.First != 0) return 1;
    out[1] = row.Second;
    return 2;
  }
  if (e.b == 0) return 0;
  // AltGraph excuses Ctrl because some systems report AltGr as Ctrl plus Alt. Ctrl with AltGraph
  // (2 + 16) types, Ctrl alone does not, and Meta blocks in either case.
  const bool shortcut = (e.c & kWebMeta) != 0 || ((e.c & kWebCtrl) != 0 && (e.c & kWebAltGraph) == 0);
  if (shortcut) return 0;
  const unsigned char byte = CodePointToCp866(static_cast<uint32_t>(e.b));
  // A 0 must not enter the stream alone: it is the lead byte of a two-byte key.
  if (byte == 0) return 0;
  out[0] = byte;
  return 1;
}

int WebDriverButton(int domButton) {
  switch (domButton) {
    case 0: return 0;
    case 2: return 1;
    case 1: return 2;
    default: return -1;
  }
}

void CanvasToFrame(int cx, int cy, int frameW, int frameH, int& fx, int& fy) {
  fx = fy = 0;
  const int shownH = ShownHeight(frameW, frameH);
  // Without an open screen the result stays (0, 0). The test must precede the clamps, which need
  // an upper bound no lower than 0.
  if (frameW <= 0 || shownH <= 0) return;
  fx = std::clamp(cx, 0, frameW - 1);
  fy = FrameRowOfShownLine(std::clamp(cy, 0, shownH - 1), frameH, shownH);
}

const std::string& WebConstants() {
  static const std::string text = [] {
    std::string t;
// Expands the same lists that define the enum and the kWeb constants, so the page's numbers cannot
// drift from those used here.
#define WEB_CONSTANT_LINE(name, value) t += #name "=" #value "\n";
    WEB_EVENT_KINDS(WEB_CONSTANT_LINE)
    WEB_MODIFIER_BITS(WEB_CONSTANT_LINE)
#undef WEB_CONSTANT_LINE
    return t;
  }();
  return text;
}

namespace {

// The standard mapping's buttons (W3C Gamepad): the core's button, or
// -1 for the triggers (6 left, 7 right), which are axes in the core.
constexpr int kStandardButtons[] = {
    PadSouth, PadEast, PadWest, PadNorth, PadLeftShoulder, PadRightShoulder, -1, -1, PadBack,
    PadStart, PadLeftStick, PadRightStick, PadUp, PadDown, PadLeft, PadRight, PadGuide,
};
constexpr int kStandardButtonCount = static_cast<int>(sizeof kStandardButtons / sizeof kStandardButtons[0]);

// A wheel event in hundredths of a notch, > 0 up. Pixels count as
// hundredths (a notch is about 100); a line or page step of any size is at
// least a notch (Firefox gives 3 lines a notch).
int WheelHundredths(int mode, int hundredthsDown) {
  // Flips the DOM's sign, where down is positive. Converting to double first keeps the negation
  // from overflowing, and the limit lets the later multiplication by 100 fit an int.
  const double units = std::clamp(-static_cast<double>(hundredthsDown) / 100.0, -1e6, 1e6);
  // Zero must leave here, or the minimum of one notch below would turn it into a step down.
  if (units == 0) return 0;
  if (mode == 0) return static_cast<int>(std::lround(units));
  // Three lines down (300) give -3 / 3 = -1 notch, so -100. One line up gives 1/3, which rounds to
  // 0 and is raised to a full notch, 100.
  double notches = std::round(mode == 1 ? units / 3 : units);
  if (notches == 0) notches = units > 0 ? 1 : -1;
  return static_cast<int>(notches) * 100;
}

}  // namespace

int TranslateWebEvent(const WebEvent& e, bool keyHandler, int frameW, int frameH, InputEvent* out) {
  // Writes slot n and returns n + 1, so returning put(0, ...) both stores the record and reports a
  // count of 1.
  const auto put = [&](int n, InputEvent::Kind what, int a = 0, int b = 0, int c = 0) {
    out[n] = InputEvent{what, a, b, c};
    return n + 1;
  };
  switch (e.kind) {
    case WebEvent::KeyDown:
    case WebEvent::KeyUp: {
      if (keyHandler) {
        const int code = WebKeyCode(e.a);
        if (code == 0) return 0;
        return put(0, e.kind == WebEvent::KeyDown ? InputEvent::KeyDown : InputEvent::KeyUp, code,
                   (e.c & kWebRepeat) != 0 ? 1 : 0);
      }
      unsigned char bytes[2];
      const int n = WebKeyBytes(e, bytes);
      // A key-up yields no bytes, so in this mode releases give nothing.
      for (int i = 0; i < n; ++i) put(i, InputEvent::KeyByte, bytes[i]);
      return n;
    }
    case WebEvent::MouseMove: {
      int fx = 0, fy = 0;
      CanvasToFrame(e.a, e.b, frameW, frameH, fx, fy);
      return put(0, InputEvent::MouseMove, fx, fy);
    }
    case WebEvent::MouseButton: {
      const int button = WebDriverButton(e.a);
      return button < 0 ? 0 : put(0, InputEvent::MouseButton, button, e.b != 0 ? 1 : 0);
    }
    case WebEvent::Wheel: {
      const int h = WheelHundredths(e.a, e.b);
      return h == 0 ? 0 : put(0, InputEvent::Wheel, h);
    }
    case WebEvent::TouchDown:
    case WebEvent::TouchMove:
    case WebEvent::TouchUp:
    case WebEvent::TouchCancel: {
      int fx = 0, fy = 0;
      // The pointer id takes a, so the position sits in b and c, one place later than for the
      // mouse.
      CanvasToFrame(e.b, e.c, frameW, frameH, fx, fy);
      const InputEvent::Kind what = e.kind == WebEvent::TouchDown   ? InputEvent::TouchDown
                                    : e.kind == WebEvent::TouchMove ? InputEvent::TouchMove
                                    : e.kind == WebEvent::TouchUp   ? InputEvent::TouchUp
                                                                    : InputEvent::TouchCancel;
      return put(0, what, e.a, fx, fy);
    }
    case WebEvent::PadAdded: return put(0, InputEvent::PadAdded, e.a);
    case WebEvent::PadRemoved: return put(0, InputEvent::PadRemoved, e.a);
    case WebEvent::PadButton: {
      if (e.b < 0 || e.b >= kStandardButtonCount) return 0;
      const int button = kStandardButtons[e.b];
      const int value = std::clamp(e.c, 0, 1000);
      if (button >= 0) return put(0, InputEvent::PadButton, e.a, button, value > 0 ? 1 : 0);
      // Triggers scale from thousandths to the axis range: 500 gives 16383 and 1000 gives 32767.
      return put(0, InputEvent::PadAxis, e.a, e.b == 6 ? PadLeftTrigger : PadRightTrigger, value * 32767 / 1000);
    }
    case WebEvent::PadAxis: {
      if (e.b < 0 || e.b > 3) return 0;
      // Relies on the four stick axes being numbered consecutively from PadLeftX.
      return put(0, InputEvent::PadAxis, e.a, PadLeftX + e.b, std::clamp(e.c, -32768, 32767));
    }
    case WebEvent::Repaint:
    case WebEvent::SavePicture:
    case WebEvent::None: return 0;
  }
  return 0;
}
