// Whether a window manager answers the window's full-screen requests.
#pragma once

#include <SDL.h>

// True unless the window is on an X display without a window manager that
// takes full-screen requests (none runs there, or one of the old kind
// without the extended hints, as on kiosk and exam machines): there
// nobody resizes the window, so the window must cover the display itself.
// Other video drivers do full screen themselves.
bool WindowManagerDoesFullScreen(SDL_Window* window);
