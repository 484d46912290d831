// The window that shows the framebuffer: opened with graphics mode, kept black after it, closed at the end.
#include "platform/sdl/sdlwindow.h"

#include <SDL.h>
#include <errno.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/pacing.h"
#include "platform/sdl/sdlwm.h"
#include "platform/shown.h"

namespace {

constexpr uint64_t kFramePeriodUs = 1000000 / 60;  // where the display does not say its refresh

// Everything the window holds; DestroyWindow returns to these values.
struct WindowState {
  SDL_Window* Window = nullptr;
  // The window's pixels are written here on the processor and handed to
  // the display a rectangle at a time: only what changed travels, scaled
  // in one pass (platform/shown.h).
  bool VideoStarted = false;
  ShownTracker Tracker;
  std::vector<uint32_t> Converted;  // one area in the window's own pixel format
  SDL_Surface* LastSurface = nullptr;
  bool RepaintWanted = true;
  // Full screen. Without a window manager nobody answers a full-screen
  // request (the window would keep its size while SDL thought otherwise):
  // the window then covers the display itself, without a border.
  bool FullScreen = false;
  bool CoveringDisplay = false;  // full screen made by hand
  int WindowedW = 0, WindowedH = 0;  // the size full screen returns to
  uint64_t LastPresentUs = 0;
  // The gap before the next present: a display refresh, or longer where
  // presenting is slow, so that presenting takes at most a fifth of the
  // time of a program that draws without pause.
  uint64_t FramePeriodUs = kFramePeriodUs;
  uint64_t PresentGapUs = kFramePeriodUs;
  uint64_t Presents = 0;
  std::string Failure;  // why the last window could not be opened
};

WindowState Win;
WindowChoices Choices;

// A sign shown after the title, and until when.
struct TitleSign {
  bool Shown = false;
  uint64_t UntilUs = 0;
};
TitleSign Sign;

const char* WindowTitle() {
  const char* name = program_invocation_short_name;
  return name != nullptr && *name != 0 ? name : "graphics";
}

bool StartVideo() {
  if (Win.VideoStarted) return true;
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The window's pixels go to the display as they are (shared memory on
  // X11) rather than through a renderer, which would draw the whole
  // window for every present: without a graphics card that alone costs
  // several milliseconds.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Win.Failure = NoWindowReason(false, std::getenv("DISPLAY"), nullptr);
    return false;
  }
  if (!DriverShowsWindows(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Win.Failure = NoWindowReason(false, std::getenv("DISPLAY"), nullptr);
    return false;
  }
  Win.VideoStarted = true;
  return true;
}

// Full screen on or off. Leaving it, the window comes back to WindowedW x
// WindowedH.
void SetFullScreen(bool on) {
  if (on == Win.FullScreen) return;
  if (on) {
    if (WindowManagerDoesFullScreen(Win.Window)) {
      SDL_SetWindowFullscreen(Win.Window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
      const int display = std::max(SDL_GetWindowDisplayIndex(Win.Window), 0);
      SDL_Rect bounds{0, 0, 0, 0};
      if (SDL_GetDisplayBounds(display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return;
      SDL_SetWindowBordered(Win.Window, SDL_FALSE);
      SDL_SetWindowPosition(Win.Window, bounds.x, bounds.y);
      SDL_SetWindowSize(Win.Window, bounds.w, bounds.h);
      SDL_RaiseWindow(Win.Window);
      Win.CoveringDisplay = true;
    }
  } else {
    if (Win.CoveringDisplay) {
      SDL_SetWindowBordered(Win.Window, SDL_TRUE);
      Win.CoveringDisplay = false;
    } else {
      SDL_SetWindowFullscreen(Win.Window, 0);
    }
    SDL_SetWindowSize(Win.Window, Win.WindowedW, Win.WindowedH);
    SDL_SetWindowPosition(Win.Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  Win.FullScreen = on;
  Win.RepaintWanted = true;
}

bool CreateWindow(int shownW, int shownH) {
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, shownW, shownH};
  const int scale = Choices.Scale > 0 ? Choices.Scale : OpeningScale(usable.w, usable.h, shownW, shownH);
  // Opened at its size and then made full screen, so that leaving full
  // screen comes back to that size.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  Win.WindowedW = shownW * scale;
  Win.WindowedH = shownH * scale;
  Win.Window = SDL_CreateWindow(WindowTitle(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                Win.WindowedW, Win.WindowedH, flags);
  if (Win.Window == nullptr) return false;
  // Below one whole multiple the picture could only be shown with lost lines.
  SDL_SetWindowMinimumSize(Win.Window, shownW, shownH);
  if (SDL_GetWindowSurface(Win.Window) == nullptr) {
    SDL_DestroyWindow(Win.Window);
    Win.Window = nullptr;
    return false;
  }
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(Win.Window, &mode) == 0 && mode.refresh_rate > 0)
    Win.FramePeriodUs = 1000000 / static_cast<uint64_t>(mode.refresh_rate);
  Win.PresentGapUs = Win.FramePeriodUs;
  SDL_ShowCursor(SDL_DISABLE);  // the program's own arrow stands for it
  // Typed characters come as text input. Where an on-screen keyboard
  // stands for the keyboard it comes up only while a field reads text
  // (the run's TextInput hook).
  if (!SDL_HasScreenKeyboardSupport()) SDL_StartTextInput();
  if (Choices.FullScreen) SetFullScreen(true);
  return true;
}

// Whether the window differs from what it should show now.
bool Pending(const ShownFrame& s) { return Win.RepaintWanted || ShownChanged(Win.Tracker, s); }

// Back to the plain title once the sign's time is over.
void ExpireTitleSign(uint64_t nowUs) {
  if (!Sign.Shown || nowUs < Sign.UntilUs) return;
  Sign = TitleSign{};
  SDL_SetWindowTitle(Win.Window, WindowTitle());
}

// Copies the area of pixels (0xAARRGGBB, pitch pixels a row) into the
// window surface, converted to its pixel format.
void PutArea(SDL_Surface* surface, const uint32_t* pixels, int pitch, const SDL_Rect& area) {
  if (area.w <= 0 || area.h <= 0) return;
  const uint32_t* from = pixels + static_cast<size_t>(area.y) * static_cast<size_t>(pitch) +
                         static_cast<size_t>(area.x);
  uint8_t* to = static_cast<uint8_t*>(surface->pixels) +
                static_cast<size_t>(area.y) * static_cast<size_t>(surface->pitch) +
                static_cast<size_t>(area.x) * surface->format->BytesPerPixel;
  SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888, from,
                    pitch * static_cast<int>(sizeof(uint32_t)), surface->format->format, to,
                    surface->pitch);
}

// Whether the surface holds 0xXXRRGGBB pixels, which need no conversion.
bool PlainPixels(const SDL_Surface* surface) {
  const uint32_t f = surface->format->format;
  return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
}

void Present(const ShownFrame& s) {
  SDL_Surface* surface = SDL_GetWindowSurface(Win.Window);
  if (surface == nullptr) return;
  const ViewGeometry g = WindowGeometry();
  PictureRect picture = g.Picture;
  // The surface is the drawable; a picture that does not fit it is not drawn.
  if (picture.X + picture.W > surface->w || picture.Y + picture.H > surface->h)
    picture = PictureRect{};
  const bool moved = surface != Win.LastSurface || picture.X != Win.Tracker.LastPicture.X ||
                     picture.Y != Win.Tracker.LastPicture.Y ||
                     picture.W != Win.Tracker.LastPicture.W ||
                     picture.H != Win.Tracker.LastPicture.H;
  const bool whole = moved || Win.RepaintWanted || Win.Tracker.Whole || !s.Screen ||
                     !Win.Tracker.Last.Screen;
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  PictureRect area;
  if (PlainPixels(surface)) {
    area = PresentShown(Win.Tracker, s, picture, whole, nullptr,
                        static_cast<uint32_t*>(surface->pixels), surface->pitch / 4);
  } else {
    // Scaled into a buffer of the window's size, then converted.
    Win.Converted.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
    area = PresentShown(Win.Tracker, s, picture, whole, nullptr, Win.Converted.data(), surface->w);
    PutArea(surface, Win.Converted.data(), surface->w, SDL_Rect{area.X, area.Y, area.W, area.H});
  }
  if (whole) {
    SDL_UpdateWindowSurface(Win.Window);
  } else if (area.W > 0 && area.H > 0) {
    const SDL_Rect changed{area.X, area.Y, area.W, area.H};
    SDL_UpdateWindowSurfaceRects(Win.Window, &changed, 1);
  }
  ++Win.Presents;
  Win.LastSurface = surface;
  Win.RepaintWanted = false;
}

}  // namespace

bool DriverShowsWindows(const char* driver, const char* requested) {
  if (driver == nullptr) return false;
  if (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0) return true;
  if (requested == nullptr) return false;
  // Look for the driver's name as one item of the list.
  const size_t length = SDL_strlen(driver);
  for (const char* item = requested; *item != 0;) {
    const char* end = SDL_strchr(item, ',');
    const size_t itemLength = end != nullptr ? static_cast<size_t>(end - item) : SDL_strlen(item);
    if (itemLength == length && SDL_strncasecmp(item, driver, length) == 0) return true;
    if (end == nullptr) break;
    item = end + 1;
  }
  return false;
}

std::string NoWindowReason(bool displayFound, const char* display, const char* error) {
  if (displayFound) {
    if (error != nullptr && *error != 0) return error;
    return "the display refused it";
  }
  if (display != nullptr && *display != 0)
    return std::string("cannot reach the display ") + display;
  return "no display (is DISPLAY set?)";
}

const std::string& WindowFailure() { return Win.Failure; }

bool OpenWindowScreen(int width, int height) {
  Win.Failure.clear();
  if (width <= 0 || height <= 0) {
    Win.Failure = "no screen of that size";
    return false;
  }
  const int shownH = ShownHeight(width, height);
  if (!StartVideo()) return false;
  if (Win.Window == nullptr && !CreateWindow(width, shownH)) {
    Win.Failure = NoWindowReason(true, std::getenv("DISPLAY"), SDL_GetError());
    return false;
  }
  TrackScreen(Win.Tracker, width, height);
  SDL_RaiseWindow(Win.Window);
  Win.RepaintWanted = true;
  return true;
}

void CloseWindowScreen() {
  TrackScreen(Win.Tracker, 0, 0);
  Win.RepaintWanted = true;
  if (Win.Window != nullptr) Present(CurrentShown(Win.Tracker));
}

void DestroyWindow() {
  if (Win.Window != nullptr) SDL_DestroyWindow(Win.Window);
  if (Win.VideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  Win = WindowState{};
  Sign = TitleSign{};
}

void ChooseWindow(const WindowChoices& choices) { Choices = choices; }

void ToggleFullScreen() {
  if (Win.Window == nullptr) return;
  if (!Win.FullScreen) SDL_GetWindowSize(Win.Window, &Win.WindowedW, &Win.WindowedH);
  SetFullScreen(!Win.FullScreen);
}

bool WindowFullScreen() { return Win.Window != nullptr && Win.FullScreen; }

bool WindowOpen() { return Win.Window != nullptr; }

ViewGeometry WindowGeometry() {
  if (Win.Window == nullptr) return ViewGeometry{};
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(Win.Window, &ww, &wh);
  SDL_GetWindowSizeInPixels(Win.Window, &ow, &oh);
  if (ow <= 0 || oh <= 0) {
    ow = ww;
    oh = wh;
  }
  return MakeGeometry(ww, wh, ow, oh, Win.Tracker.FrameW, Win.Tracker.FrameH);
}

void RequestRepaint() {
  Win.RepaintWanted = true;  // the display may have lost what the window showed
}

int64_t MicrosUntilPresent(uint64_t nowUs) {
  if (Win.Window == nullptr) return -1;
  if (!Pending(CurrentShown(Win.Tracker))) return -1;
  const uint64_t due = Win.LastPresentUs + Win.PresentGapUs;
  return nowUs >= due ? 0 : static_cast<int64_t>(due - nowUs);
}

void PresentIfDue(uint64_t nowUs) {
  if (Win.Window == nullptr) return;
  ExpireTitleSign(nowUs);
  if (Win.LastPresentUs != 0 && nowUs < Win.LastPresentUs + Win.PresentGapUs) return;
  const ShownFrame s = CurrentShown(Win.Tracker);
  if (!Pending(s)) return;
  Present(s);
  const uint64_t done = SteadyMicros();
  const uint64_t cost = done > nowUs ? done - nowUs : 0;
  Win.PresentGapUs = std::max(Win.FramePeriodUs, 5 * cost);
  Win.LastPresentUs = done;
}

uint32_t ShownPixel(int x, int y) {
  if (Win.Window == nullptr) return 0;
  SDL_Surface* surface = SDL_GetWindowSurface(Win.Window);
  if (surface == nullptr || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
  uint32_t pixel = 0;
  const uint8_t* at = static_cast<const uint8_t*>(surface->pixels) +
                      static_cast<size_t>(y) * static_cast<size_t>(surface->pitch) +
                      static_cast<size_t>(x) * surface->format->BytesPerPixel;
  if (SDL_ConvertPixels(1, 1, surface->format->format, at, surface->pitch, SDL_PIXELFORMAT_ARGB8888,
                        &pixel, 4) != 0)
    return 0;
  return pixel & 0xFFFFFF;
}

uint64_t PresentCount() { return Win.Presents; }

uint64_t UploadedPixelCount() { return Win.Tracker.ComposedPixels; }

void ShowTitleSign(const std::string& sign, uint64_t nowUs) {
  if (Win.Window == nullptr) return;
  const std::string title = std::string(WindowTitle()) + " - " + sign;
  SDL_SetWindowTitle(Win.Window, title.c_str());
  Sign.Shown = true;
  Sign.UntilUs = nowUs + kTitleSignUs;
}

std::string ShownTitle() {
  if (Win.Window == nullptr) return {};
  const char* title = SDL_GetWindowTitle(Win.Window);
  return title != nullptr ? title : "";
}
