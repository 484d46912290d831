#include "platform/sdl/sdlwindow.h"

#include <SDL.h>

#include <errno.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/pacing.h"

namespace {

constexpr uint64_t kFramePeriodUs = 1000000 / 60;

// What a present showed, to tell whether anything changed.
struct Shown {
  bool valid = false;
  bool screen = false;
  const uint8_t* page = nullptr;
  uint64_t draws = 0;
  bool cursor = false;
  int cursorX = 0, cursorY = 0;
};

// Everything the window holds; DestroyWindow returns to these values.
struct WindowState {
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  // The picture in palette colours, which the renderer scales in one
  // pass. A picture that is a whole multiple of the framebuffer is the
  // framebuffer, scaled pixel for pixel. The 350 rows shown 4:3 are first
  // spread over the picture's lines (SmoothRows), so that every row looks
  // equally tall, and the lines are scaled across only.
  SDL_Texture* Texture = nullptr;
  int TextureLines = 0;  // the texture's height
  bool VideoStarted = false;
  int FrameW = 0, FrameH = 0;  // the open screen's size; 0 when graphics mode is off
  std::vector<uint32_t> FrameBuffer;  // the composed framebuffer (colours and arrow)
  std::vector<uint32_t> LineBuffer;   // its lines, when they are not its rows
  std::vector<uint8_t> ShownPage;     // the page the texture was last made from
  bool FullUpload = true;             // the texture must be made again as a whole
  Shown Last;  // what the last present showed
  bool RepaintWanted = true;
  uint64_t LastPresentUs = 0;
  // The gap before the next present: a frame period, or longer where
  // presenting is slow (software rendering), so that presenting takes at
  // most a fifth of the time of a program that draws without pause.
  uint64_t PresentGapUs = kFramePeriodUs;
  uint64_t Presents = 0;
  uint64_t UploadedPixels = 0;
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

void DropTexture() {
  if (Win.Texture != nullptr) SDL_DestroyTexture(Win.Texture);
  Win.Texture = nullptr;
  Win.FullUpload = true;
}

// The texture for a picture of w x h drawable pixels; false when none
// can be made.
bool PrepareTexture(int w, int h) {
  int lines = Win.FrameH;
  if (h % Win.FrameH != 0 && h > Win.FrameH) {
    lines = h;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(Win.Renderer, &info) == 0 && info.max_texture_height > 0 &&
        lines > info.max_texture_height)
      lines = Win.FrameH;
  }
  // Pixel for pixel where both directions are whole multiples, else smoothed.
  const bool sharp = w % Win.FrameW == 0 && h % lines == 0;
  if (Win.Texture != nullptr) {
    int tw = 0, th = 0;
    SDL_QueryTexture(Win.Texture, nullptr, nullptr, &tw, &th);
    if (tw != Win.FrameW || th != lines) DropTexture();
  }
  if (Win.Texture == nullptr) {
    Win.Texture = SDL_CreateTexture(Win.Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    Win.FrameW, lines);
    if (Win.Texture == nullptr) return false;
    Win.TextureLines = lines;
    const size_t width = static_cast<size_t>(Win.FrameW);
    Win.FrameBuffer.assign(width * static_cast<size_t>(Win.FrameH), 0);
    Win.LineBuffer.assign(lines != Win.FrameH ? width * static_cast<size_t>(lines) : 0, 0);
    Win.FullUpload = true;
  }
  SDL_SetTextureScaleMode(Win.Texture, sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  return true;
}

// The state the window would show now.
Shown Current() {
  Shown s;
  s.valid = true;
  s.screen = Win.FrameW > 0 && ScreenWidth() == Win.FrameW && ScreenHeight() == Win.FrameH &&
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
  const bool same = Win.Last.valid && s.screen == Win.Last.screen && s.page == Win.Last.page &&
                    s.draws == Win.Last.draws && s.cursor == Win.Last.cursor &&
                    s.cursorX == Win.Last.cursorX && s.cursorY == Win.Last.cursorY;
  return Win.RepaintWanted || !same;
}

// The part of the picture that differs from what the texture holds.
PictureRect DirtyRect(const Shown& s) {
  const size_t size = static_cast<size_t>(Win.FrameW) * static_cast<size_t>(Win.FrameH);
  if (Win.FullUpload || Win.ShownPage.size() != size || !Win.Last.screen)
    return PictureRect{0, 0, Win.FrameW, Win.FrameH};
  PictureRect r;
  if (s.page != Win.Last.page || s.draws != Win.Last.draws)
    r = ChangedRect(s.page, Win.ShownPage.data(), Win.FrameW, Win.FrameH);
  const bool cursorMoved = s.cursor != Win.Last.cursor || s.cursorX != Win.Last.cursorX ||
                           s.cursorY != Win.Last.cursorY;
  if (cursorMoved) {
    if (Win.Last.cursor) r = UniteRects(r, CursorRect(Win.Last.cursorX, Win.Last.cursorY, Win.FrameW, Win.FrameH));
    if (s.cursor) r = UniteRects(r, CursorRect(s.cursorX, s.cursorY, Win.FrameW, Win.FrameH));
  }
  return r;
}

// Brings the texture up to the picture s, uploading only what changed.
void UpdateTexture(const Shown& s) {
  const PictureRect r = DirtyRect(s);
  Win.FullUpload = false;
  if (r.w <= 0 || r.h <= 0) return;
  const size_t width = static_cast<size_t>(Win.FrameW);
  ComposeRect(s.page, Win.FrameW, Win.FrameH, r, s.cursor, s.cursorX, s.cursorY, Win.FrameBuffer.data());
  Win.ShownPage.resize(width * static_cast<size_t>(Win.FrameH));
  for (int y = r.y; y < r.y + r.h; ++y) {
    const size_t at = static_cast<size_t>(y) * width + static_cast<size_t>(r.x);
    std::memcpy(Win.ShownPage.data() + at, s.page + at, static_cast<size_t>(r.w));
  }
  SDL_Rect area{r.x, r.y, r.w, r.h};
  const uint32_t* pixels = Win.FrameBuffer.data();
  if (Win.TextureLines != Win.FrameH) {
    int first = 0, count = 0;
    LinesShowingRows(r.y, r.h, Win.FrameH, Win.TextureLines, first, count);
    SmoothRows(Win.FrameBuffer.data(), Win.FrameW, Win.FrameH, Win.LineBuffer.data(), Win.TextureLines, r.x,
               r.w, first, count);
    area = SDL_Rect{r.x, first, r.w, count};
    pixels = Win.LineBuffer.data();
  }
  const uint32_t* at = pixels + static_cast<size_t>(area.y) * width + static_cast<size_t>(area.x);
  if (SDL_UpdateTexture(Win.Texture, &area, at, Win.FrameW * static_cast<int>(sizeof(uint32_t))) != 0)
    Win.FullUpload = true;
  Win.UploadedPixels += static_cast<uint64_t>(r.w) * static_cast<uint64_t>(r.h);
}

void Present(const Shown& s) {
  SDL_SetRenderDrawColor(Win.Renderer, 0, 0, 0, 255);
  SDL_RenderClear(Win.Renderer);
  if (s.screen) {
    const ViewGeometry g = WindowGeometry();
    const SDL_Rect dst{g.picture.x, g.picture.y, g.picture.w, g.picture.h};
    if (PrepareTexture(dst.w, dst.h)) {
      UpdateTexture(s);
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
  Win.FrameW = width;
  Win.FrameH = height;
  const ViewGeometry g = WindowGeometry();
  if (!PrepareTexture(g.picture.w, g.picture.h)) {
    Win.FrameW = Win.FrameH = 0;
    return false;
  }
  Win.FullUpload = true;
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

void RequestRepaint() {
  Win.RepaintWanted = true;
  Win.FullUpload = true;  // the renderer may have lost what the texture held
}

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

uint64_t UploadedPixelCount() { return Win.UploadedPixels; }
