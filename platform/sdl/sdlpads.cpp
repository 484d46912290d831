// The open game controllers of the window backend.
#include "platform/sdl/sdlpads.h"

#include <SDL.h>

#include <vector>

namespace {

struct PadsState {
  std::vector<SDL_GameController*> Open;
};

PadsState Pads;

}  // namespace

int OpenPad(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (pad == nullptr) return -1;
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // SDL may announce a controller twice (at start and as it opens): the
  // second open only adds a reference, closed with the first.
  for (SDL_GameController* p : Pads.Open) {
    if (p == pad) {
      SDL_GameControllerClose(pad);
      return id;
    }
  }
  Pads.Open.push_back(pad);
  return id;
}

void ClosePad(int instanceId) {
  for (size_t i = 0; i < Pads.Open.size(); ++i) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Pads.Open[i])) != instanceId) continue;
    SDL_GameControllerClose(Pads.Open[i]);
    Pads.Open.erase(Pads.Open.begin() + static_cast<long>(i));
    return;
  }
}

void CloseAllPads() {
  for (SDL_GameController* p : Pads.Open) SDL_GameControllerClose(p);
  Pads = PadsState{};
}
