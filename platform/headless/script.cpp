// Building scripts for the headless backend.
#include <algorithm>

#include "platform/headless.h"

namespace {

// Everything a script holds is appended here, in call order. The same script comes back by
// reference, so calls can be chained.
Script& Add(Script& s, ScriptStep::Type kind, int a = 0, int b = 0, std::string bytes = {}) {
  ScriptStep step{kind, std::move(bytes), a, b};
  s.steps.push_back(std::move(step));
  return s;
}

}  // namespace

Script& Script::Type(const std::string& bytes) { return Add(*this, ScriptStep::Bytes, 0, 0, bytes); }
Script& Script::Byte(unsigned char b) { return Add(*this, ScriptStep::Bytes, 0, 0, std::string(1, char(b))); }
// Both bytes share one step, so they arrive at the same instant. The braces build a two-character
// string; parentheses would ask for zero copies of scan.
Script& Script::Extended(unsigned char scan) {
  return Add(*this, ScriptStep::Bytes, 0, 0, std::string{char(0), char(scan)});
}
Script& Script::KeyDown(int code) { return Add(*this, ScriptStep::KeyDown, code); }
Script& Script::KeyUp(int code) { return Add(*this, ScriptStep::KeyUp, code); }
Script& Script::Hold(int code, unsigned ms) { return KeyDown(code).Wait(ms).KeyUp(code); }
Script& Script::MouseMove(int x, int y) { return Add(*this, ScriptStep::MouseMove, x, y); }
Script& Script::MouseDown(int button) { return Add(*this, ScriptStep::MouseDown, button); }
Script& Script::MouseUp(int button) { return Add(*this, ScriptStep::MouseUp, button); }
Script& Script::Click(int x, int y, int button) { return MouseMove(x, y).MouseDown(button).MouseUp(button).Wait(1); }
// A step keeps its time as an int. Uncapped, 3000000000 ms would turn negative, and RunHeadless
// adds only positive waits to the clock.
Script& Script::Wait(unsigned ms) {
  return Add(*this, ScriptStep::Wait, static_cast<int>(std::min<unsigned>(ms, 0x7FFFFFFF)));
}
Script& Script::CloseWindow() { return Add(*this, ScriptStep::Close); }
