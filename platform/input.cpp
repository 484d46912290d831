// The one function that applies a backend's input to the core.
#include "platform/input.h"

#include "platform/core.h"

void ApplyInput(const InputEvent& e) {
  switch (e.What) {
    case InputEvent::KeyByte: FeedKeyByte(static_cast<unsigned char>(e.A)); break;
    case InputEvent::KeyDown:
      // A handler wants changes, not the typematic repeats.
      if (e.B == 0) FeedKeyEvent(e.A, true);
      break;
    case InputEvent::KeyUp: FeedKeyEvent(e.A, false); break;
    case InputEvent::MouseMove: FeedMouseMove(e.A, e.B); break;
    case InputEvent::MouseButton: FeedMouseButton(e.A, e.B != 0); break;
    case InputEvent::Wheel: FeedWheel(e.A); break;
    case InputEvent::TouchDown:
    case InputEvent::TouchMove:
    case InputEvent::TouchUp:
    case InputEvent::TouchCancel: FeedTouch(e); break;
    case InputEvent::PadAdded:
    case InputEvent::PadRemoved:
    case InputEvent::PadButton:
    case InputEvent::PadAxis: FeedPad(e); break;
    case InputEvent::Close: FeedQuit(); break;
    case InputEvent::None: break;
  }
}
