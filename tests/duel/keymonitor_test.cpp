// The keyboard monitor: held keys through the platform's key events, the
// controller byte rules, and handing the keyboard back.
#include <gtest/gtest.h>

#include <vector>

#include "duel/keymonitor.h"
#include "platform/crt.h"
#include "platform/headless/headless.h"
#include "platform/keyevents.h"

namespace {

TEST(KeyboardMonitor, LeftAndRightCtrlHeldTogetherAreIndependent) {
  Script script;
  // Left Ctrl is down from t 10 to 20 and right Ctrl from t 10 to 30, so each sample falls 5 ms
  // clear of the key changes around it.
  script.Wait(10).KeyDown(kKeyLeftCtrl).KeyDown(kKeyRightCtrl).Wait(10).KeyUp(kKeyLeftCtrl).Wait(10)
      .KeyUp(kKeyRightCtrl).Wait(10);
  std::vector<bool> left, right;
  auto sample = [&] {
    left.push_back(Keyboard.IsDown(kKeyLeftCtrl));
    right.push_back(Keyboard.IsDown(kKeyRightCtrl));
  };
  RunResult r = RunHeadless(script, [&] {
    ResetKeyboardMonitor();
    Keyboard.Init();
    sample();  // t 0: nothing held
    Delay(15);
    sample();  // t 15: both held
    Delay(10);
    sample();  // t 25: right only
    Delay(10);
    sample();  // t 35: none
    Keyboard.Done();
  });
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_EQ(left, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(right, (std::vector<bool>{false, true, true, false}));
}

TEST(KeyboardMonitor, EntryTellsHeldNowNotPressedSincePoll) {
  // A key pressed and released between two polls is not seen.
  Script script;
  script.Wait(10).Hold(kKeyW, 5).Wait(10);
  // Starts at the failing value, so the test cannot pass unless the poll has run and overwritten
  // it.
  bool seenAfter = true;
  RunHeadless(script, [&] {
    ResetKeyboardMonitor();
    Keyboard.Init();
    Delay(20);
    seenAfter = Keyboard.IsDown(kKeyW);
    Keyboard.Done();
  });
  EXPECT_FALSE(seenAfter);
}

TEST(KeyboardMonitor, KeyPressedBeforeInitReadsReleasedUntilPressedAgain) {
  Script script;
  // A is down from t 0 to 20 and again from t 30; the three reads come at t 10, 25 and 35.
  script.KeyDown(kKeyA).Wait(20).KeyUp(kKeyA).Wait(10).KeyDown(kKeyA).Wait(10);
  std::vector<bool> seen;
  RunHeadless(script, [&] {
    ResetKeyboardMonitor();
    Delay(10);  // A is held already
    Keyboard.Init();
    seen.push_back(Keyboard.IsDown(kKeyA));
    Delay(15);  // released
    seen.push_back(Keyboard.IsDown(kKeyA));
    Delay(10);  // pressed again
    seen.push_back(Keyboard.IsDown(kKeyA));
    Keyboard.Done();
  });
  EXPECT_EQ(seen, (std::vector<bool>{false, false, true}));
}

TEST(KeyboardMonitor, DoneGivesTheByteStreamBack) {
  Script script;
  // The x arrives at t 10, while the monitor is installed, and the y at t 20, after Done at t 15.
  script.Wait(10).Type("x").Wait(10).Type("y").Wait(10);
  bool sawWhileInstalled = true;
  bool handlerRestored = false;
  unsigned char after = 0;
  RunHeadless(script, [&] {
    ResetKeyboardMonitor();
    Keyboard.Init();
    EXPECT_EQ(GetKeyEventHandler(), &KeyboardHandler);
    Delay(15);
    sawWhileInstalled = KeyPressed();
    Keyboard.Done();
    handlerRestored = GetKeyEventHandler() == nullptr;
    Delay(10);
    // ReadKey waits when no key is there, so it is called only after KeyPressed; a lost y shows up
    // as 0 instead of a stalled run.
    after = KeyPressed() ? ReadKey() : 0;
  });
  EXPECT_FALSE(sawWhileInstalled);
  EXPECT_TRUE(handlerRestored);
  EXPECT_EQ(after, 'y');
}

// Does nothing when called: the next test only compares its address.
void RecordingHandler(int, bool) {}

TEST(KeyboardMonitor, DoneRestoresThePreviousHandlerEvenAfterASecondInit) {
  KeyEventHandler restored = nullptr;
  RunHeadless(Script{}, [&] {
    ResetKeyboardMonitor();
    SetKeyEventHandler(RecordingHandler);
    Keyboard.Init();
    // The second Init must not save KeyboardHandler as the previous handler, or Done would put the
    // monitor's own handler back instead of RecordingHandler.
    Keyboard.Init();
    Keyboard.Done();
    restored = GetKeyEventHandler();
    Keyboard.Done();  // a second Done changes nothing
    EXPECT_EQ(GetKeyEventHandler(), &RecordingHandler);
    SetKeyEventHandler(nullptr);
  });
  EXPECT_EQ(restored, &RecordingHandler);
}

TEST(KeyboardMonitor, InitClearsEntriesSetBefore) {
  // The reset comes before the two presses and not inside the run, so Init meets entries that are
  // already set.
  ResetKeyboardMonitor();
  KeyboardHandler(kKeyUp, true);
  KeyboardHandler(kKeyEsc, true);
  RunHeadless(Script{}, [] {
    Keyboard.Init();
    for (int code = 0; code < 256; code++) EXPECT_FALSE(Keyboard.IsDown(static_cast<uint8_t>(code))) << code;
    Keyboard.Done();
  });
}

// The controller's byte rules: 0xE0 marks the next code as extended, bit 7
// tells press from release, and other prefixes are plain codes.
struct ByteCase {
  const char* name;
  std::vector<uint8_t> bytes;
  // The entry looked up: the low seven bits of a plain code, plus 128 for an extended one. 0x1D is
  // 29, and after 0xE0 it is 29 + 128 = 157.
  int code;
  // The state expected once all the bytes have been fed in order from a reset monitor.
  bool held;
};

TEST(KeyboardByteRules, Table) {
  const ByteCase cases[] = {
      {"press W", {0x11}, 17, true},
      {"release W", {0x11, 0x91}, 17, false},
      {"extended right Ctrl", {0xE0, 0x1D}, 157, true},
      {"extended press leaves left Ctrl alone", {0xE0, 0x1D}, 29, false},
      {"extended release", {0xE0, 0x1D, 0xE0, 0x9D}, 157, false},
      {"plain code after an extended one", {0xE0, 0x48, 0x1D}, 29, true},
      {"0xE1 is the release of 0x61", {0x61, 0xE1}, 0x61, false},
      {"fake shift after 0xE0", {0xE0, 0x2A}, 128 + 0x2A, true},
      {"fake shift does not touch real shift", {0xE0, 0x2A}, 0x2A, false},
  };
  for (const ByteCase& c : cases) {
    ResetKeyboardMonitor();
    for (uint8_t b : c.bytes) KeyboardByte(b);
    EXPECT_EQ(Keyboard.IsDown(static_cast<uint8_t>(c.code)), c.held) << c.name;
    // The prefix must be used up by the code after it; left set, it would turn the next plain code
    // into an extended one.
    EXPECT_EQ(ExtendedPrefix, 0) << c.name;
  }
}

TEST(KeyboardEvents, EveryCodeGoesToItsOwnEntryAndStrayCodesAreIgnored) {
  ResetKeyboardMonitor();
  for (int code = 0; code < 256; code++) {
    KeyboardHandler(code, true);
    EXPECT_EQ(KeyState[code], 1) << code;
    KeyboardHandler(code, false);
    EXPECT_EQ(KeyState[code], 0) << code;
    // Codes here are entry numbers, not controller bytes, so even 224 (0xE0) must set its own
    // entry and leave the prefix alone.
    EXPECT_EQ(ExtendedPrefix, 0) << code;
  }
  // Cut to eight bits, these codes would become 255, 0 and 160, so the sweep over all entries
  // below would catch a handler that wraps them instead of dropping them.
  KeyboardHandler(-1, true);
  KeyboardHandler(256, true);
  KeyboardHandler(100000, true);
  for (int code = 0; code < 256; code++) EXPECT_EQ(KeyState[code], 0) << code;
}

}  // namespace
