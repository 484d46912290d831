#include "platform/sdl/sdlwindow.h"

#include <SDL.h>

#include <errno.h>

#include <algorithm>
#include <vector>

#include "platform/backend.h"
#include "platform/pacing.h"

namespace {

constexpr uint64_t kFramePeriodUs = 1000000 / 60;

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
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Texture = nullptr;
  // For a picture that is not a whole multiple of the framebuffer (the
  // 350 rows shown 4:3): the framebuffer enlarged by whole numbers, from
  // which the picture is smoothed down, so that all rows look equally tall.
  SDL_Texture* Enlarged = nullptr;
  int EnlargedW = 0, EnlargedH = 0;
  bool VideoStarted = false;
  int FrameW = 0, FrameH = 0;  // the open screen's size; 0 when graphics mode is off
  std::vector<uint32_t> FrameBuffer;
  Shown Last;  // what the last present showed
  bool RepaintWanted = true;
  uint64_t LastPresentUs = 0;
  // The gap before the next present: a frame period, or longer where
  // presenting is slow (software rendering), so that presenting takes at
  // most a fifth of the time of a program that draws without pause.
  uint64_t PresentGapUs = kFramePeriodUs;
  uint64_t Presents = 0;
};

WindowState Win;
WindowChoices Choices;

const char* WindowTitle() {
  const char* name = program_invocation_short_name;
  return name != nullptr && *name != 0 ? name : "graphics";
}

bool StartVideo() {
  if (Win.VideoStarted) return true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (!DriverShowsWindows(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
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
  // No vsync: presenting must never hold up a program that draws and polls.
  Win.Renderer = SDL_CreateRenderer(Win.Window, -1, SDL_RENDERER_ACCELERATED);
  if (Win.Renderer == nullptr) Win.Renderer = SDL_CreateRenderer(Win.Window, -1, SDL_RENDERER_SOFTWARE);
  if (Win.Renderer == nullptr) {
    SDL_DestroyWindow(Win.Window);
    Win.Window = nullptr;
    return false;
  }
  SDL_ShowCursor(SDL_DISABLE);  // the program's own arrow stands for it
  SDL_StartTextInput();
  return true;
}

bool MakeTexture(int width, int height) {
  if (Win.Texture != nullptr) {
    int w = 0, h = 0;
    SDL_QueryTexture(Win.Texture, nullptr, nullptr, &w, &h);
    if (w == width && h == height) return true;
    SDL_DestroyTexture(Win.Texture);
    Win.Texture = nullptr;
  }
  Win.Texture = SDL_CreateTexture(Win.Renderer, SDL_PIXELFORMAT_ARGB8888,
                                 SDL_TEXTUREACCESS_STREAMING, width, height);
  if (Win.Texture == nullptr) return false;
  SDL_SetTextureScaleMode(Win.Texture, SDL_ScaleModeNearest);
  Win.FrameBuffer.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  return true;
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

void DropEnlarged() {
  if (Win.Enlarged != nullptr) SDL_DestroyTexture(Win.Enlarged);
  Win.Enlarged = nullptr;
  Win.EnlargedW = Win.EnlargedH = 0;
}

// The enlarged framebuffer for a picture of w x h, or nullptr when the
// picture is a whole multiple (or the renderer cannot draw to textures).
SDL_Texture* EnlargedFor(int w, int h) {
  if (w % Win.FrameW == 0 && h % Win.FrameH == 0) return nullptr;
  if (!SDL_RenderTargetSupported(Win.Renderer)) return nullptr;
  const int ew = Win.FrameW * ((w + Win.FrameW - 1) / Win.FrameW);
  const int eh = Win.FrameH * ((h + Win.FrameH - 1) / Win.FrameH);
  if (Win.Enlarged != nullptr && ew == Win.EnlargedW && eh == Win.EnlargedH) return Win.Enlarged;
  DropEnlarged();
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(Win.Renderer, &info) != 0) return nullptr;
  if ((info.max_texture_width > 0 && ew > info.max_texture_width) ||
      (info.max_texture_height > 0 && eh > info.max_texture_height))
    return nullptr;
  Win.Enlarged = SDL_CreateTexture(Win.Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  ew, eh);
  if (Win.Enlarged == nullptr) return nullptr;
  SDL_SetTextureScaleMode(Win.Enlarged, SDL_ScaleModeLinear);
  Win.EnlargedW = ew;
  Win.EnlargedH = eh;
  return Win.Enlarged;
}

void Present(const Shown& s) {
  SDL_SetRenderDrawColor(Win.Renderer, 0, 0, 0, 255);
  SDL_RenderClear(Win.Renderer);
  if (s.Screen && Win.Texture != nullptr) {
    ComposeFrame(s.Page, Win.FrameW, Win.FrameH, s.Cursor, s.CursorX, s.CursorY, Win.FrameBuffer.data());
    SDL_UpdateTexture(Win.Texture, nullptr, Win.FrameBuffer.data(),
                      Win.FrameW * static_cast<int>(sizeof(uint32_t)));
    const ViewGeometry g = WindowGeometry();
    const SDL_Rect dst{g.Picture.X, g.Picture.Y, g.Picture.W, g.Picture.H};
    SDL_Texture* enlarged = EnlargedFor(dst.w, dst.h);
    if (enlarged != nullptr && SDL_SetRenderTarget(Win.Renderer, enlarged) == 0) {
      SDL_RenderCopy(Win.Renderer, Win.Texture, nullptr, nullptr);
      SDL_SetRenderTarget(Win.Renderer, nullptr);
      SDL_RenderCopy(Win.Renderer, enlarged, nullptr, &dst);
    } else {
      SDL_RenderCopy(Win.Renderer, Win.Texture, nullptr, &dst);
    }
  }
  SDL_RenderPresent(Win.Renderer);
  ++Win.Presents;
  Win.Last = s;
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

bool OpenWindowScreen(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  const int shownH = ShownHeight(width, height);
  if (!StartVideo()) return false;
  if (Win.Window == nullptr && !CreateWindow(width, shownH)) return false;
  if (!MakeTexture(width, height)) return false;
  Win.FrameW = width;
  Win.FrameH = height;
  SDL_RaiseWindow(Win.Window);
  Win.RepaintWanted = true;
  return true;
}

void CloseWindowScreen() {
  Win.FrameW = 0;
  Win.FrameH = 0;
  Win.RepaintWanted = true;
  if (Win.Renderer != nullptr) Present(Current());
}

void DestroyWindow() {
  DropEnlarged();
  if (Win.Texture != nullptr) SDL_DestroyTexture(Win.Texture);
  if (Win.Renderer != nullptr) SDL_DestroyRenderer(Win.Renderer);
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
  if (Win.Window == nullptr || Win.Renderer == nullptr) return ViewGeometry{};
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(Win.Window, &ww, &wh);
  if (SDL_GetRendererOutputSize(Win.Renderer, &ow, &oh) != 0) {
    ow = ww;
    oh = wh;
  }
  return MakeGeometry(ww, wh, ow, oh, Win.FrameW, Win.FrameH);
}

void RequestRepaint() { Win.RepaintWanted = true; }

int64_t MicrosUntilPresent(uint64_t nowUs) {
  if (Win.Renderer == nullptr) return -1;
  if (!Pending(Current())) return -1;
  const uint64_t due = Win.LastPresentUs + Win.PresentGapUs;
  return nowUs >= due ? 0 : static_cast<int64_t>(due - nowUs);
}

void PresentIfDue(uint64_t nowUs) {
  if (Win.Renderer == nullptr) return;
  if (Win.LastPresentUs != 0 && nowUs < Win.LastPresentUs + Win.PresentGapUs) return;
  const Shown s = Current();
  if (!Pending(s)) return;
  Present(s);
  const uint64_t done = SteadyMicros();
  const uint64_t cost = done > nowUs ? done - nowUs : 0;
  Win.PresentGapUs = std::max(kFramePeriodUs, 5 * cost);
  Win.LastPresentUs = done;
}

uint32_t ShownPixel(int x, int y) {
  if (Win.Renderer == nullptr) return 0;
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(Win.Renderer, &ow, &oh) != 0) return 0;
  if (x < 0 || y < 0 || x >= ow || y >= oh) return 0;
  uint32_t pixel = 0;
  const SDL_Rect r{x, y, 1, 1};
  if (SDL_RenderReadPixels(Win.Renderer, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return 0;
  return pixel & 0xFFFFFF;
}

uint64_t PresentCount() { return Win.Presents; }
