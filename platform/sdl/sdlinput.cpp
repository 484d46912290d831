// SDL events to the actions fed into the core.
#include "platform/sdl/sdlinput.h"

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

int TranslateEvent(const SDL_Event& event, bool keyHandler, const ViewGeometry& view,
                   InputAction* out) {
  int n = 0;
  switch (event.type) {
    case SDL_QUIT:
      out[n++] = {InputAction::Quit};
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
        if (down && event.key.repeat == 0) out[n++] = {static_cast<InputAction::Type>(own)};
        break;
      }
      if (keyHandler) {
        if (event.key.repeat != 0) break;  // the handler wants changes, not repeats
        const int code = KeyCodeOf(event.key.keysym.scancode);
        if (code != 0) out[n++] = {InputAction::KeyEvent, code, down ? 1 : 0};
        break;
      }
      if (!down) break;
      // A keypad key that also types its character (the keyboard layout's
      // Num Lock may be on while the modifier state says off) gives only
      // that character, never an arrow as well.
      if (IsKeypadKey(event.key.keysym.scancode) && TextInputFollows()) break;
      unsigned char bytes[2];
      const int count = KeyDownBytes(event.key.keysym, bytes);
      for (int i = 0; i < count; ++i) out[n++] = {InputAction::KeyByte, bytes[i]};
      break;
    }
    case SDL_TEXTINPUT: {
      if (keyHandler) break;
      const std::string bytes = TextToCp866(event.text.text);
      for (char c : bytes) {
        if (n == kMaxActionsPerEvent) break;
        out[n++] = {InputAction::KeyByte, static_cast<unsigned char>(c)};
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (view.FrameW <= 0) break;
      int fx = 0, fy = 0;
      WindowToFrame(view, event.motion.x, event.motion.y, fx, fy);
      out[n++] = {InputAction::MouseMove, fx, fy};
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = DriverButton(event.button.button);
      if (button < 0) break;
      // The press counts where the button went down.
      if (view.FrameW > 0) {
        int fx = 0, fy = 0;
        WindowToFrame(view, event.button.x, event.button.y, fx, fy);
        out[n++] = {InputAction::MouseMove, fx, fy};
      }
      out[n++] = {InputAction::MouseButton, button,
                  event.type == SDL_MOUSEBUTTONDOWN ? 1 : 0};
      break;
    }
    case SDL_RENDER_TARGETS_RESET:
      out[n++] = {InputAction::Repaint};
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          out[n++] = {InputAction::Repaint};
          break;
        default: break;
      }
      break;
    default: break;
  }
  return n;
}
