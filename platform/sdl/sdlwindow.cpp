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

namespace {

constexpr uint64_t kFramePeriodUs = 1000000 / 60;  // where the display does not say its refresh

// What a present showed, to tell whether anything changed.
struct Shown {
  bool Valid = false;
  bool Screen = false;
  const uint8_t* Page = nullptr;
  uint64_t Draws = 0;
  bool Cursor = false;
  int CursorX = 0, CursorY = 0;
};

// Everything the window holds; DestroyWindow returns to these values.
struct WindowState {
  SDL_Window* Window = nullptr;
  // The window's pixels are written here on the processor and handed to
  // the display a rectangle at a time: only what changed travels, scaled
  // in one pass. A picture that is a whole multiple of the framebuffer
  // repeats each pixel alike; the 350 rows shown 4:3 are first spread
  // over the picture's lines (SmoothRows), so that every row looks equally
  // tall.
  bool VideoStarted = false;
  int FrameW = 0, FrameH = 0;  // the open screen's size; 0 when graphics mode is off
  std::vector<uint32_t> FrameBuffer;  // the composed framebuffer (colours and arrow)
  std::vector<uint32_t> LineBuffer;   // its lines, when they are not its rows
  int Lines = 0;                      // how many lines the picture is made of
  std::vector<uint8_t> ShownPage;     // the page the window was last made from
  std::vector<uint32_t> Converted;    // one area in the window's own pixel format
  bool FullUpload = true;             // the window must be made again as a whole
  PictureRect LastPicture;            // where the picture lay at the last present
  SDL_Surface* LastSurface = nullptr;
  Shown Last;  // what the last present showed
  bool RepaintWanted = true;
  uint64_t LastPresentUs = 0;
  // The gap before the next present: a display refresh, or longer where
  // presenting is slow, so that presenting takes at most a fifth of the
  // time of a program that draws without pause.
  uint64_t FramePeriodUs = kFramePeriodUs;
  uint64_t PresentGapUs = kFramePeriodUs;
  uint64_t Presents = 0;
  uint64_t UploadedPixels = 0;
  std::string Failure;  // why the last window could not be opened
};

WindowState Win;
WindowChoices Choices;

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

bool CreateWindow(int shownW, int shownH) {
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, shownW, shownH};
  const int scale = Choices.Scale > 0 ? Choices.Scale : OpeningScale(usable.w, usable.h, shownW, shownH);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (Choices.FullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  Win.Window = SDL_CreateWindow(WindowTitle(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                shownW * scale, shownH * scale, flags);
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
  return true;
}

// Makes the buffers for a picture of h window lines.
void PrepareBuffers(int h) {
  const int lines = h > Win.FrameH && h % Win.FrameH != 0 ? h : Win.FrameH;
  const size_t width = static_cast<size_t>(Win.FrameW);
  if (Win.FrameBuffer.size() != width * static_cast<size_t>(Win.FrameH)) {
    Win.FrameBuffer.assign(width * static_cast<size_t>(Win.FrameH), 0);
    Win.FullUpload = true;
  }
  if (lines != Win.Lines) {
    Win.Lines = lines;
    Win.LineBuffer.assign(lines != Win.FrameH ? width * static_cast<size_t>(lines) : 0, 0);
    Win.FullUpload = true;
  }
}

// The state the window would show now.
Shown Current() {
  Shown s;
  s.Valid = true;
  s.Screen = Win.FrameW > 0 && ScreenWidth() == Win.FrameW && ScreenHeight() == Win.FrameH &&
             VisiblePagePixels() != nullptr;
  if (!s.Screen) return s;
  s.Page = VisiblePagePixels();
  s.Draws = DrawCounter();
  s.Cursor = CursorShown();
  if (s.Cursor) {
    s.CursorX = MouseCursorX();
    s.CursorY = MouseCursorY();
  }
  return s;
}

// Whether s, or a repaint request, differs from what the window shows.
bool Pending(const Shown& s) {
  const bool same = Win.Last.Valid && s.Screen == Win.Last.Screen && s.Page == Win.Last.Page &&
                    s.Draws == Win.Last.Draws && s.Cursor == Win.Last.Cursor &&
                    s.CursorX == Win.Last.CursorX && s.CursorY == Win.Last.CursorY;
  return Win.RepaintWanted || !same;
}

// The part of the picture that differs from what the window shows.
PictureRect DirtyRect(const Shown& s) {
  const size_t size = static_cast<size_t>(Win.FrameW) * static_cast<size_t>(Win.FrameH);
  if (Win.FullUpload || Win.ShownPage.size() != size || !Win.Last.Screen)
    return PictureRect{0, 0, Win.FrameW, Win.FrameH};
  PictureRect r;
  if (s.Page != Win.Last.Page || s.Draws != Win.Last.Draws)
    r = ChangedRect(s.Page, Win.ShownPage.data(), Win.FrameW, Win.FrameH);
  const bool cursorMoved =
      s.Cursor != Win.Last.Cursor || s.CursorX != Win.Last.CursorX || s.CursorY != Win.Last.CursorY;
  if (cursorMoved) {
    if (Win.Last.Cursor)
      r = UniteRects(r, CursorRect(Win.Last.CursorX, Win.Last.CursorY, Win.FrameW, Win.FrameH));
    if (s.Cursor) r = UniteRects(r, CursorRect(s.CursorX, s.CursorY, Win.FrameW, Win.FrameH));
  }
  return r;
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

// Brings the window's pixels up to the picture s, writing only what
// changed; returns the window area that changed (empty when none).
SDL_Rect UpdatePicture(const Shown& s, SDL_Surface* surface, const PictureRect& picture) {
  const PictureRect r = DirtyRect(s);
  Win.FullUpload = false;
  if (r.W <= 0 || r.H <= 0) return SDL_Rect{0, 0, 0, 0};
  const size_t width = static_cast<size_t>(Win.FrameW);
  ComposeRect(s.Page, Win.FrameW, Win.FrameH, r, s.Cursor, s.CursorX, s.CursorY,
              Win.FrameBuffer.data());
  Win.ShownPage.resize(width * static_cast<size_t>(Win.FrameH));
  for (int y = r.Y; y < r.Y + r.H; ++y) {
    const size_t at = static_cast<size_t>(y) * width + static_cast<size_t>(r.X);
    std::memcpy(Win.ShownPage.data() + at, s.Page + at, static_cast<size_t>(r.W));
  }
  Win.UploadedPixels += static_cast<uint64_t>(r.W) * static_cast<uint64_t>(r.H);
  const uint32_t* source = Win.FrameBuffer.data();
  PictureRect sourceRect = r;
  if (Win.Lines != Win.FrameH) {
    int first = 0, count = 0;
    LinesShowingRows(r.Y, r.H, Win.FrameH, Win.Lines, first, count);
    SmoothRows(Win.FrameBuffer.data(), Win.FrameW, Win.FrameH, Win.LineBuffer.data(), Win.Lines,
               r.X, r.W, first, count);
    source = Win.LineBuffer.data();
    sourceRect = PictureRect{r.X, first, r.W, count};
  }
  const PictureRect area = ShownArea(sourceRect, Win.FrameW, Win.Lines, picture);
  if (area.W <= 0 || area.H <= 0) return SDL_Rect{0, 0, 0, 0};
  const int pitch = surface->pitch / 4;
  if (PlainPixels(surface)) {
    ScaleArea(source, Win.FrameW, Win.Lines, picture, area, static_cast<uint32_t*>(surface->pixels),
              pitch);
  } else {
    // Scaled into a buffer of the window's size, then converted.
    Win.Converted.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
    ScaleArea(source, Win.FrameW, Win.Lines, picture, area, Win.Converted.data(), surface->w);
    PutArea(surface, Win.Converted.data(), surface->w, SDL_Rect{area.X, area.Y, area.W, area.H});
  }
  return SDL_Rect{area.X, area.Y, area.W, area.H};
}

void Present(const Shown& s) {
  SDL_Surface* surface = SDL_GetWindowSurface(Win.Window);
  if (surface == nullptr) return;
  const ViewGeometry g = WindowGeometry();
  PictureRect picture = g.Picture;
  // The surface is the drawable; a picture that does not fit it is not drawn.
  if (picture.X + picture.W > surface->w || picture.Y + picture.H > surface->h)
    picture = PictureRect{};
  const bool moved = surface != Win.LastSurface || picture.X != Win.LastPicture.X ||
                     picture.Y != Win.LastPicture.Y || picture.W != Win.LastPicture.W ||
                     picture.H != Win.LastPicture.H;
  if (moved || Win.RepaintWanted) Win.FullUpload = true;
  const bool whole = Win.FullUpload || !s.Screen || !Win.Last.Screen;
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_Rect changed{0, 0, 0, 0};
  if (s.Screen && picture.W > 0 && picture.H > 0) {
    PrepareBuffers(picture.H);
    if (whole) Win.FullUpload = true;
    changed = UpdatePicture(s, surface, picture);
  }
  if (whole) {
    SDL_UpdateWindowSurface(Win.Window);
  } else if (changed.w > 0 && changed.h > 0) {
    SDL_UpdateWindowSurfaceRects(Win.Window, &changed, 1);
  }
  ++Win.Presents;
  Win.Last = s;
  Win.LastSurface = surface;
  Win.LastPicture = picture;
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
  Win.FrameW = width;
  Win.FrameH = height;
  Win.FullUpload = true;
  SDL_RaiseWindow(Win.Window);
  Win.RepaintWanted = true;
  return true;
}

void CloseWindowScreen() {
  Win.FrameW = 0;
  Win.FrameH = 0;
  Win.RepaintWanted = true;
  if (Win.Window != nullptr) Present(Current());
}

void DestroyWindow() {
  if (Win.Window != nullptr) SDL_DestroyWindow(Win.Window);
  if (Win.VideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  Win = WindowState{};
}

void ChooseWindow(const WindowChoices& choices) { Choices = choices; }

void ToggleFullScreen() {
  if (Win.Window == nullptr) return;
  const bool full = (SDL_GetWindowFlags(Win.Window) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(Win.Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Win.RepaintWanted = true;
}

bool WindowFullScreen() {
  return Win.Window != nullptr && (SDL_GetWindowFlags(Win.Window) & SDL_WINDOW_FULLSCREEN) != 0;
}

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
  return MakeGeometry(ww, wh, ow, oh, Win.FrameW, Win.FrameH);
}

void RequestRepaint() {
  Win.RepaintWanted = true;
  Win.FullUpload = true;  // the display may have lost what the window showed
}

int64_t MicrosUntilPresent(uint64_t nowUs) {
  if (Win.Window == nullptr) return -1;
  if (!Pending(Current())) return -1;
  const uint64_t due = Win.LastPresentUs + Win.PresentGapUs;
  return nowUs >= due ? 0 : static_cast<int64_t>(due - nowUs);
}

void PresentIfDue(uint64_t nowUs) {
  if (Win.Window == nullptr) return;
  if (Win.LastPresentUs != 0 && nowUs < Win.LastPresentUs + Win.PresentGapUs) return;
  const Shown s = Current();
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

uint64_t UploadedPixelCount() { return Win.UploadedPixels; }
