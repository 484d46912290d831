// Building scripts for the headless backend.
#include <algorithm>

#include "platform/headless/headless.h"
#include "platform/input.h"

namespace {

// Builds the step list that a headless run plays back. Each builder appends its steps through Add
// and returns the same Script, so calls chain and their order is the order of delivery. Only Wait
// steps move time on; the compound gestures are made of the simple steps with waits between or
// after them.
Script& Add(Script& s, ScriptStep::Type kind, int a = 0, int b = 0, std::string bytes = {}, int c = 0) {
  ScriptStep step{kind, std::move(bytes), a, b, c};
  s.steps.push_back(std::move(step));
  return s;
}

}  // namespace

Script& Script::Type(const std::string& bytes) { return Add(*this, ScriptStep::Bytes, 0, 0, bytes); }
Script& Script::Byte(unsigned char b) { return Add(*this, ScriptStep::Bytes, 0, 0, std::string(1, char(b))); }
// Both bytes travel in one step, so no other step can come between the 0 and the scan code.
Script& Script::Extended(unsigned char scan) {
  return Add(*this, ScriptStep::Bytes, 0, 0, std::string{char(0), char(scan)});
}
Script& Script::KeyDown(int code) { return Add(*this, ScriptStep::KeyDown, code); }
Script& Script::KeyUp(int code) { return Add(*this, ScriptStep::KeyUp, code); }
// No wait follows the release, so the next step arrives at the same instant.
Script& Script::Hold(int code, unsigned ms) { return KeyDown(code).Wait(ms).KeyUp(code); }
Script& Script::MouseMove(int x, int y) { return Add(*this, ScriptStep::MouseMove, x, y); }
Script& Script::MouseDown(int button) { return Add(*this, ScriptStep::MouseDown, button); }
Script& Script::MouseUp(int button) { return Add(*this, ScriptStep::MouseUp, button); }
Script& Script::Click(int x, int y, int button) { return MouseMove(x, y).MouseDown(button).MouseUp(button).Wait(1); }
Script& Script::Wait(unsigned ms) {
  // The step keeps an int: an unclamped larger wait would turn negative, and RunHeadless adds up
  // positive waits only.
  return Add(*this, ScriptStep::Wait, static_cast<int>(std::min<unsigned>(ms, 0x7FFFFFFF)));
}
Script& Script::CloseWindow() { return Add(*this, ScriptStep::Close); }
Script& Script::Wheel(int notches) { return Scroll(notches * 100); }
Script& Script::Scroll(int hundredths) { return Add(*this, ScriptStep::Wheel, hundredths); }
Script& Script::Drag(int x0, int y0, int x1, int y1, int moves) {
  MouseMove(x0, y0).MouseDown(0);
  // With no move at all the button would come up at the start point.
  const int n = std::max(1, moves);
  for (int i = 1; i <= n; ++i) {
    Wait(1);
    // Multiplying before dividing makes the last move land exactly on (x1, y1): x from 0 to 10 in
    // 4 moves gives 2, 5, 7, 10.
    MouseMove(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n);
  }
  return MouseUp(0).Wait(1);
}
Script& Script::TouchDown(int finger, int x, int y) { return Add(*this, ScriptStep::TouchDown, finger, x, {}, y); }
Script& Script::TouchMove(int finger, int x, int y) { return Add(*this, ScriptStep::TouchMove, finger, x, {}, y); }
Script& Script::TouchUp(int finger, int x, int y) { return Add(*this, ScriptStep::TouchUp, finger, x, {}, y); }
// The touch stays well below kTouchHoldMs, where it would count as a right click.
Script& Script::Tap(int x, int y) { return TouchDown(1, x, y).Wait(kTapMs).TouchUp(1, x, y).Wait(1); }
Script& Script::PadPlug(int pad) { return Add(*this, ScriptStep::PadPlug, pad); }
Script& Script::PadUnplug(int pad) { return Add(*this, ScriptStep::PadUnplug, pad); }
Script& Script::PadButton(int pad, int button, bool down) {
  return Add(*this, ScriptStep::PadButton, pad, button, {}, down ? 1 : 0);
}
Script& Script::PadAxis(int pad, int axis, int value) { return Add(*this, ScriptStep::PadAxis, pad, axis, {}, value); }
Script& Script::PadHold(int pad, int button, unsigned ms) {
  return PadButton(pad, button, true).Wait(ms).PadButton(pad, button, false);
}
