// Shared by the window backend's tests: SDL runs without a display and
// without a sound card.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <cstring>

inline void UseDummyDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// An event of the given type, every other field zero.
inline SDL_Event PlainEvent(Uint32 type) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  return e;
}

inline SDL_Event KeyEvent(bool down, SDL_Scancode sc, uint16_t mod = KMOD_NONE, int repeat = 0) {
  SDL_Event e = PlainEvent(down ? SDL_KEYDOWN : SDL_KEYUP);
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = static_cast<Uint8>(repeat);
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
  e.key.keysym.mod = mod;
  return e;
}

inline SDL_Event TextEvent(const char* utf8) {
  SDL_Event e = PlainEvent(SDL_TEXTINPUT);
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

inline SDL_Event MotionEvent(int x, int y) {
  SDL_Event e = PlainEvent(SDL_MOUSEMOTION);
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

inline SDL_Event ButtonEvent(bool down, uint8_t button, int x, int y) {
  SDL_Event e = PlainEvent(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

