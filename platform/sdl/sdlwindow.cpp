#include "platform/sdl/sdlwindow.h"

#include <SDL.h>

#include <errno.h>

#include <algorithm>
#include <vector>

#include "platform/backend.h"
#include "platform/sdl/sdlclock.h"

namespace {

constexpr uint64_t kFramePeriodUs = 1000000 / 60;

SDL_Window* TheWindow = nullptr;
SDL_Renderer* TheRenderer = nullptr;
SDL_Texture* TheTexture = nullptr;
// For a picture that is not a whole multiple of the framebuffer (the
// 350 rows shown 4:3): the framebuffer enlarged by whole numbers, from
// which the picture is smoothed down, so that all rows look equally tall.
SDL_Texture* TheEnlarged = nullptr;
int EnlargedW = 0, EnlargedH = 0;
bool VideoStarted = false;
int FrameW = 0, FrameH = 0;  // the open screen's size; 0 when graphics mode is off
std::vector<uint32_t> FrameBuffer;

// What the last present showed, to tell whether anything changed.
struct Shown {
  bool valid = false;
  bool screen = false;
  const uint8_t* page = nullptr;
  uint64_t draws = 0;
  bool cursor = false;
  int cursorX = 0, cursorY = 0;
} Last;
bool RepaintWanted = true;
uint64_t LastPresentUs = 0;
// The gap before the next present: a frame period, or longer where
// presenting is slow (software rendering), so that presenting takes at
// most a fifth of the time of a program that draws without pause.
uint64_t PresentGapUs = kFramePeriodUs;
uint64_t Presents = 0;

const char* WindowTitle() {
  const char* name = program_invocation_short_name;
  return name != nullptr && *name != 0 ? name : "graphics";
}

bool StartVideo() {
  if (VideoStarted) return true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (!DriverShowsWindows(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  VideoStarted = true;
  return true;
}

bool CreateWindow(int shownW, int shownH) {
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, shownW, shownH};
  const int scale = OpeningScale(usable.w, usable.h, shownW, shownH);
  TheWindow = SDL_CreateWindow(WindowTitle(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               shownW * scale, shownH * scale,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (TheWindow == nullptr) return false;
  // Below one whole multiple the picture could only be shown with lost lines.
  SDL_SetWindowMinimumSize(TheWindow, shownW, shownH);
  // No vsync: presenting must never hold up a program that draws and polls.
  TheRenderer = SDL_CreateRenderer(TheWindow, -1, SDL_RENDERER_ACCELERATED);
  if (TheRenderer == nullptr) TheRenderer = SDL_CreateRenderer(TheWindow, -1, SDL_RENDERER_SOFTWARE);
  if (TheRenderer == nullptr) {
    SDL_DestroyWindow(TheWindow);
    TheWindow = nullptr;
    return false;
  }
  SDL_ShowCursor(SDL_DISABLE);  // the program's own arrow stands for it
  SDL_StartTextInput();
  return true;
}

bool MakeTexture(int width, int height) {
  if (TheTexture != nullptr) {
    int w = 0, h = 0;
    SDL_QueryTexture(TheTexture, nullptr, nullptr, &w, &h);
    if (w == width && h == height) return true;
    SDL_DestroyTexture(TheTexture);
    TheTexture = nullptr;
  }
  TheTexture = SDL_CreateTexture(TheRenderer, SDL_PIXELFORMAT_ARGB8888,
                                 SDL_TEXTUREACCESS_STREAMING, width, height);
  if (TheTexture == nullptr) return false;
  SDL_SetTextureScaleMode(TheTexture, SDL_ScaleModeNearest);
  FrameBuffer.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  return true;
}

// The state the window would show now.
Shown Current() {
  Shown s;
  s.valid = true;
  s.screen = FrameW > 0 && ScreenWidth() == FrameW && ScreenHeight() == FrameH &&
             VisiblePagePixels() != nullptr;
  if (!s.screen) return s;
  s.page = VisiblePagePixels();
  s.draws = DrawCounter();
  s.cursor = CursorShown();
  if (s.cursor) {
    s.cursorX = MouseCursorX();
    s.cursorY = MouseCursorY();
  }
  return s;
}

// Whether s, or a repaint request, differs from what the window shows.
bool Pending(const Shown& s) {
  const bool same = Last.valid && s.screen == Last.screen && s.page == Last.page &&
                    s.draws == Last.draws && s.cursor == Last.cursor &&
                    s.cursorX == Last.cursorX && s.cursorY == Last.cursorY;
  return RepaintWanted || !same;
}

void DropEnlarged() {
  if (TheEnlarged != nullptr) SDL_DestroyTexture(TheEnlarged);
  TheEnlarged = nullptr;
  EnlargedW = EnlargedH = 0;
}

// The enlarged framebuffer for a picture of w x h, or nullptr when the
// picture is a whole multiple (or the renderer cannot draw to textures).
SDL_Texture* EnlargedFor(int w, int h) {
  if (w % FrameW == 0 && h % FrameH == 0) return nullptr;
  if (!SDL_RenderTargetSupported(TheRenderer)) return nullptr;
  const int ew = FrameW * ((w + FrameW - 1) / FrameW);
  const int eh = FrameH * ((h + FrameH - 1) / FrameH);
  if (TheEnlarged != nullptr && ew == EnlargedW && eh == EnlargedH) return TheEnlarged;
  DropEnlarged();
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(TheRenderer, &info) != 0) return nullptr;
  if ((info.max_texture_width > 0 && ew > info.max_texture_width) ||
      (info.max_texture_height > 0 && eh > info.max_texture_height))
    return nullptr;
  TheEnlarged = SDL_CreateTexture(TheRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  ew, eh);
  if (TheEnlarged == nullptr) return nullptr;
  SDL_SetTextureScaleMode(TheEnlarged, SDL_ScaleModeLinear);
  EnlargedW = ew;
  EnlargedH = eh;
  return TheEnlarged;
}

void Present(const Shown& s) {
  SDL_SetRenderDrawColor(TheRenderer, 0, 0, 0, 255);
  SDL_RenderClear(TheRenderer);
  if (s.screen && TheTexture != nullptr) {
    ComposeFrame(s.page, FrameW, FrameH, s.cursor, s.cursorX, s.cursorY, FrameBuffer.data());
    SDL_UpdateTexture(TheTexture, nullptr, FrameBuffer.data(),
                      FrameW * static_cast<int>(sizeof(uint32_t)));
    const ViewGeometry g = WindowGeometry();
    const SDL_Rect dst{g.picture.x, g.picture.y, g.picture.w, g.picture.h};
    SDL_Texture* enlarged = EnlargedFor(dst.w, dst.h);
    if (enlarged != nullptr && SDL_SetRenderTarget(TheRenderer, enlarged) == 0) {
      SDL_RenderCopy(TheRenderer, TheTexture, nullptr, nullptr);
      SDL_SetRenderTarget(TheRenderer, nullptr);
      SDL_RenderCopy(TheRenderer, enlarged, nullptr, &dst);
    } else {
      SDL_RenderCopy(TheRenderer, TheTexture, nullptr, &dst);
    }
  }
  SDL_RenderPresent(TheRenderer);
  ++Presents;
  Last = s;
  RepaintWanted = false;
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
  if (TheWindow == nullptr && !CreateWindow(width, shownH)) return false;
  if (!MakeTexture(width, height)) return false;
  FrameW = width;
  FrameH = height;
  SDL_RaiseWindow(TheWindow);
  RepaintWanted = true;
  return true;
}

void CloseWindowScreen() {
  FrameW = 0;
  FrameH = 0;
  RepaintWanted = true;
  if (TheRenderer != nullptr) Present(Current());
}

void DestroyWindow() {
  DropEnlarged();
  if (TheTexture != nullptr) SDL_DestroyTexture(TheTexture);
  if (TheRenderer != nullptr) SDL_DestroyRenderer(TheRenderer);
  if (TheWindow != nullptr) SDL_DestroyWindow(TheWindow);
  TheTexture = nullptr;
  TheRenderer = nullptr;
  TheWindow = nullptr;
  if (VideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  VideoStarted = false;
  FrameW = FrameH = 0;
  FrameBuffer.clear();
  Last = Shown{};
  RepaintWanted = true;
  LastPresentUs = 0;
  PresentGapUs = kFramePeriodUs;
  Presents = 0;
}

bool WindowOpen() { return TheWindow != nullptr; }

ViewGeometry WindowGeometry() {
  if (TheWindow == nullptr || TheRenderer == nullptr) return ViewGeometry{};
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(TheWindow, &ww, &wh);
  if (SDL_GetRendererOutputSize(TheRenderer, &ow, &oh) != 0) {
    ow = ww;
    oh = wh;
  }
  return MakeGeometry(ww, wh, ow, oh, FrameW, FrameH);
}

void RequestRepaint() { RepaintWanted = true; }

int64_t MicrosUntilPresent(uint64_t nowUs) {
  if (TheRenderer == nullptr) return -1;
  if (!Pending(Current())) return -1;
  const uint64_t due = LastPresentUs + PresentGapUs;
  return nowUs >= due ? 0 : static_cast<int64_t>(due - nowUs);
}

void PresentIfDue(uint64_t nowUs) {
  if (TheRenderer == nullptr) return;
  if (LastPresentUs != 0 && nowUs < LastPresentUs + PresentGapUs) return;
  const Shown s = Current();
  if (!Pending(s)) return;
  Present(s);
  const uint64_t done = SteadyMicros();
  const uint64_t cost = done > nowUs ? done - nowUs : 0;
  PresentGapUs = std::max(kFramePeriodUs, 5 * cost);
  LastPresentUs = done;
}

uint32_t ShownPixel(int x, int y) {
  if (TheRenderer == nullptr) return 0;
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(TheRenderer, &ow, &oh) != 0) return 0;
  if (x < 0 || y < 0 || x >= ow || y >= oh) return 0;
  uint32_t pixel = 0;
  const SDL_Rect r{x, y, 1, 1};
  if (SDL_RenderReadPixels(TheRenderer, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return 0;
  return pixel & 0xFFFFFF;
}

uint64_t PresentCount() { return Presents; }
