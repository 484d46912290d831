// SDL events to the core's input record and the window's own actions.
#include "platform/sdl/sdlinput.h"

#include <algorithm>
#include <cmath>

int DriverButton(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

int WindowKeyAction(SDL_Scancode scancode, uint16_t mod) {
  switch (scancode) {
    case SDL_SCANCODE_F11: return InputAction::FullScreen;
    case SDL_SCANCODE_PRINTSCREEN: return InputAction::Screenshot;
    case SDL_SCANCODE_F12: {
      // Shift+F12 alone: with Ctrl, Alt or the logo key it is the program's.
      const bool shift = (mod & KMOD_SHIFT) != 0;
      const bool others = (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0;
      return shift && !others ? InputAction::Screenshot : -1;
    }
    default: return -1;
  }
}

namespace {

bool IsKeypadKey(SDL_Scancode sc) {
  return (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_0) || sc == SDL_SCANCODE_KP_PERIOD;
}

// True when the next queued event is typed text: SDL queues a key's text
// right after the key itself.
bool TextInputFollows() {
  SDL_Event next;
  return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
         next.type == SDL_TEXTINPUT;
}

}  // namespace

namespace {

InputAction Feed(InputEvent::Kind what, int a = 0, int b = 0, int c = 0) {
  return InputAction{InputAction::Feed, InputEvent{what, a, b, c}};
}

// A finger's place in framebuffer pixels (SDL gives 0..1 across the window).
void FingerToFrame(const SDL_TouchFingerEvent& f, const ViewGeometry& view, int& fx, int& fy) {
  const auto across = [](float t, int size) {
    const double v = static_cast<double>(t) * size;
    return v > -1e6 && v < 1e6 ? static_cast<int>(std::floor(v)) : 0;
  };
  WindowToFrame(view, across(f.x, view.WindowW), across(f.y, view.WindowH), fx, fy);
}

// The finger's number: SDL's id folded to an int that stays the same.
int FingerNumber(SDL_FingerID id) {
  const auto u = static_cast<uint64_t>(id);
  return static_cast<int>((u ^ (u >> 31)) & 0x7FFFFFFF);
}

}  // namespace

int TranslateEvent(const SDL_Event& event, bool keyHandler, const ViewGeometry& view,
                   InputAction* out) {
  int n = 0;
  switch (event.type) {
    case SDL_QUIT:
      out[n++] = Feed(InputEvent::Close);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = event.type == SDL_KEYDOWN;
      // F12 is the window's only with Shift, and Shift may change between
      // its press and its release: its release always goes to the program,
      // so that a held F12 is never left down.
      const SDL_Scancode sc = event.key.keysym.scancode;
      const int own =
          !down && sc == SDL_SCANCODE_F12 ? -1 : WindowKeyAction(sc, event.key.keysym.mod);
      if (own >= 0) {
        if (down && event.key.repeat == 0) out[n++] = InputAction{static_cast<InputAction::Type>(own), {}};
        break;
      }
      if (keyHandler) {
        if (event.key.repeat != 0) break;  // the handler wants changes, not repeats
        const int code = KeyCodeOf(event.key.keysym.scancode);
        if (code != 0) out[n++] = Feed(down ? InputEvent::KeyDown : InputEvent::KeyUp, code);
        break;
      }
      if (!down) break;
      // A keypad key that also types its character (the keyboard layout's
      // Num Lock may be on while the modifier state says off) gives only
      // that character, never an arrow as well.
      if (IsKeypadKey(event.key.keysym.scancode) && TextInputFollows()) break;
      unsigned char bytes[2];
      const int count = KeyDownBytes(event.key.keysym, bytes);
      for (int i = 0; i < count; ++i) out[n++] = Feed(InputEvent::KeyByte, bytes[i]);
      break;
    }
    case SDL_TEXTINPUT: {
      if (keyHandler) break;
      const std::string bytes = TextToCp866(event.text.text);
      for (char c : bytes) {
        if (n == kMaxActionsPerEvent) break;
        out[n++] = Feed(InputEvent::KeyByte, static_cast<unsigned char>(c));
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (view.FrameW <= 0 || event.motion.which == SDL_TOUCH_MOUSEID) break;
      int fx = 0, fy = 0;
      WindowToFrame(view, event.motion.x, event.motion.y, fx, fy);
      out[n++] = Feed(InputEvent::MouseMove, fx, fy);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = DriverButton(event.button.button);
      if (button < 0 || event.button.which == SDL_TOUCH_MOUSEID) break;
      // The press counts where the button went down.
      if (view.FrameW > 0) {
        int fx = 0, fy = 0;
        WindowToFrame(view, event.button.x, event.button.y, fx, fy);
        out[n++] = Feed(InputEvent::MouseMove, fx, fy);
      }
      out[n++] = Feed(InputEvent::MouseButton, button, event.type == SDL_MOUSEBUTTONDOWN ? 1 : 0);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // preciseY is 1 a notch and fractions of one for smooth scrolling;
      // a system that flips the wheel says so.
      double y = static_cast<double>(event.wheel.preciseY);
      if (y == 0) y = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      const double hundredths = std::clamp(y * 100.0, -1e8, 1e8);
      const int h = static_cast<int>(std::lround(hundredths));
      if (h != 0) out[n++] = Feed(InputEvent::Wheel, h);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (view.FrameW <= 0) break;
      int fx = 0, fy = 0;
      FingerToFrame(event.tfinger, view, fx, fy);
      const InputEvent::Kind what = event.type == SDL_FINGERDOWN     ? InputEvent::TouchDown
                                    : event.type == SDL_FINGERMOTION ? InputEvent::TouchMove
                                                                     : InputEvent::TouchUp;
      out[n++] = Feed(what, FingerNumber(event.tfinger.fingerId), fx, fy);
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      out[n++] = Feed(InputEvent::PadRemoved, event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // SDL's buttons come in the common layout's order, PadSouth first.
      const int b = event.cbutton.button;
      if (b < 0 || b >= PadButtonCount) break;
      out[n++] = Feed(InputEvent::PadButton, event.cbutton.which, b, event.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const int a = event.caxis.axis;  // in the order of PadAxes
      if (a < 0 || a >= PadAxisCount) break;
      out[n++] = Feed(InputEvent::PadAxis, event.caxis.which, a, event.caxis.value);
      break;
    }
    case SDL_RENDER_TARGETS_RESET:
      out[n++] = InputAction{InputAction::Repaint, {}};
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          out[n++] = InputAction{InputAction::Repaint, {}};
          break;
        default: break;
      }
      break;
    default: break;
  }
  return n;
}

// The core's pad numbering is SDL's own.
static_assert(int{SDL_CONTROLLER_BUTTON_A} == int{PadSouth} && int{SDL_CONTROLLER_BUTTON_START} == int{PadStart} &&
              int{SDL_CONTROLLER_BUTTON_DPAD_UP} == int{PadUp} &&
              int{SDL_CONTROLLER_BUTTON_DPAD_RIGHT} == int{PadRight});
static_assert(int{SDL_CONTROLLER_AXIS_LEFTX} == int{PadLeftX} &&
              int{SDL_CONTROLLER_AXIS_TRIGGERRIGHT} == int{PadRightTrigger});
