// Asking the X display whether a window manager with the extended hints runs.
#include "platform/sdl/sdlwm.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstring>

bool WindowManagerDoesFullScreen(SDL_Window* window) {
  if (window == nullptr) return true;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return true;
  // SDL loads the X library itself: its functions come from that copy.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (x11 == nullptr) return true;
  const auto internAtom = reinterpret_cast<decltype(&XInternAtom)>(dlsym(x11, "XInternAtom"));
  const auto property =
      reinterpret_cast<decltype(&XGetWindowProperty)>(dlsym(x11, "XGetWindowProperty"));
  const auto rootOf = reinterpret_cast<decltype(&XDefaultRootWindow)>(dlsym(x11, "XDefaultRootWindow"));
  const auto release = reinterpret_cast<decltype(&XFree)>(dlsym(x11, "XFree"));
  bool found = true;
  if (internAtom != nullptr && property != nullptr && rootOf != nullptr && release != nullptr) {
    // A window manager of the extended hints names its check window on the root.
    Display* display = info.info.x11.display;
    const Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    found = false;
    if (check != None) {
      Atom type = None;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      if (property(display, rootOf(display), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                   &after, &data) == Success &&
          data != nullptr) {
        Window wm = 0;
        if (type == XA_WINDOW && format == 32 && count == 1) std::memcpy(&wm, data, sizeof wm);
        found = wm != 0;
        release(data);
      }
    }
  }
  dlclose(x11);
  return found;
}
