// The web backend's hooks and RunInPage.
//
// The program gives the browser its thread back on its own polls, waits
// and delays: a busy program every 25 ms (40 pictures a second while it
// draws), an idle one (platform/pacing.h) and a waiting one until input
// comes. Each time the picture is presented first when it has changed,
// and the queued input is taken after.
#include "platform/web/webrun.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/input.h"
#include "platform/pacing.h"
#include "platform/pictures.h"
#include "platform/recorder.h"
#include "platform/runner.h"
#include "platform/shown.h"
#include "platform/view.h"
#include "platform/web/webframe.h"
#include "platform/web/webinput.h"
#include "platform/web/webwords.h"

namespace {

// The sleeps of webglue.js.
enum SleepMode { Yield = 0, UntilInput = 1, Pause = 2 };

// clang-format off
EM_JS(void, WebStart, (const char* constants, const char* codes, const char* keys, int scale, int fullScreen), {
  Module['velkorin'].start(UTF8ToString(constants), UTF8ToString(codes), UTF8ToString(keys), scale,
                           fullScreen !== 0);
});
EM_JS(void, WebSleep, (int mode, int ms), {
  Asyncify.handleSleep(function(wakeUp) { Module['velkorin'].sleep(mode, ms, wakeUp); });
});
EM_JS(int, WebTakeEvent, (int* out), {
  if (Module['velkorin'].gathering) return 0;
  var e = Module['velkorin'].events.shift();
  if (!e) return 0;
  HEAP32[out >> 2] = e[0];
  HEAP32[(out >> 2) + 1] = e[1];
  HEAP32[(out >> 2) + 2] = e[2];
  HEAP32[(out >> 2) + 3] = e[3];
  return 1;
});
EM_JS(void, WebHeldKeys, (int held), { Module['velkorin'].heldKeys = held !== 0; });
EM_JS(void, WebOpenScreen, (int w, int h), { Module['velkorin'].openScreen(w, h); });
EM_JS(void, WebCloseScreen, (), { Module['velkorin'].closeScreen(); });
EM_JS(void, WebPresent, (const uint32_t* rgba, int w, int h, int x, int y, int areaW, int areaH), {
  Module['velkorin'].present(rgba, w, h, x, y, areaW, areaH);
});
EM_JS(int, WebPictureWidth, (), { return Module['velkorin'].pictureW; });
EM_JS(int, WebPictureHeight, (), { return Module['velkorin'].pictureH; });
EM_JS(void, WebSavePicture, (const uint8_t* rgba, int w, int h, const char* name, int scale), {
  Module['velkorin'].savePicture(rgba, w, h, UTF8ToString(name), scale);
});
EM_JS(void, WebSaveText, (const char* text, const char* name, const char* type), {
  Module['velkorin'].saveText(UTF8ToString(text), UTF8ToString(name), UTF8ToString(type));
});
EM_JS(void, WebUnderArrow, (const uint8_t* rgba, int x, int y, int w, int h), {
  Module['velkorin'].underArrow(rgba, x, y, w, h);
});
EM_JS(void, WebTone, (int hz), { Module['velkorin'].setTone(hz); });
EM_JS(void, WebWrite, (const char* text, int n), {
  Module['velkorin'].write(UTF8ToString(text, n));
});
EM_JS(uint32_t, WebRandomSeed, (), {
  var a = new Uint32Array(1);
  if (typeof crypto !== 'undefined' && crypto.getRandomValues) crypto.getRandomValues(a);
  else a[0] = (Date.now() * 2654435761) >>> 0;
  return a[0];
});
EM_JS(void, WebEnd, (int code), { Module['velkorin'].end(code); });
// The page's typing field and live region (web/textinput.js, web/a11y.js),
// when the page has them.
EM_JS(void, WebTextInput, (int on, int x1, int y1, int x2, int y2, int frameW, int frameH), {
  if (Module['onTextInput']) Module['onTextInput'](on !== 0, [x1, y1, x2, y2], frameW, frameH);
});
EM_JS(void, WebScreenWords, (const char* lines), {
  if (Module['onScreenWords']) Module['onScreenWords'](UTF8ToString(lines));
});
// clang-format on

// The page's monotonic clock in microseconds: one plain call of an
// import (the standard library's steady clock goes through an exception
// wrapper in JavaScript). Still, performance.now() costs about as much as
// a whole pixel of a picture, and a picture polls for every pixel: the
// polls read it only now and then (PollClock).
uint64_t NowUs() {
  const double now = emscripten_get_now() * 1000.0;
  return now > 0 && now < 1.8e19 ? static_cast<uint64_t>(now) : 0;
}

constexpr uint64_t kYieldPeriodUs = 25000;    // a busy program yields (and presents) this often
constexpr int kIdleWaitMs = 100;              // longest idle wait without input
constexpr int kInputWaitMs = 250;             // longest wait for input at a time
constexpr uint64_t kClockReadsFromUs = 250;   // polls read the clock about every 0.25-1 ms
constexpr uint64_t kClockReadsToUs = 1000;
constexpr int kMostPollsPerRead = 4096;
constexpr uint64_t kShowAfterUs = 1000;       // a picture is shown once drawing has paused this long,
constexpr uint64_t kShowGapUs = 2000;         // ... and this long after the last one

// The run's own state; every run starts from these values.
struct RunState {
  uint64_t LastYieldUs = 0;
  uint64_t LastPresentUs = 0;
  // The polls' clock: the time last read, and how many polls pass until
  // the next read (PollsPerRead, adjusted so that reads come every
  // kClockReadsFromUs to kClockReadsToUs).
  uint64_t ClockUs = 0;
  int PollsUntilRead = 1;
  int PollsPerRead = 1;
  IdlePacing Pacing;
  WindowOptions Options;
  bool HeldKeys = false;    // what the page was last told
  bool RepaintWanted = true;
  // Drawing not shown yet; the time of the last drawing, which is the first
  // clock reading after the poll that found it (the time a poll has may be
  // older than the drawing, DrawTimePending until then); the idle polls
  // since it.
  bool DrawnUnshown = false;
  bool DrawTimePending = false;
  uint64_t LastDrawUs = 0;
  int IdlePollsSinceDraw = 0;
  // What the canvas shows: the picture at the canvas's own size in device
  // pixels, as large as the page's stage allows (webglue.js's fit), made
  // where it changed.
  ShownTracker Tracker;
  std::vector<uint32_t> Canvas;  // RGBA, the canvas's pixels
  ScreenWords Words;  // the drawn texts, for the live region
  // The same picture without the arrow, for a print of the picture alone
  // (only where the page changed: a moving arrow costs nothing there), and
  // its pixels under the arrow as the page last handed them over.
  ShownTracker PrintTracker;
  std::vector<uint32_t> PrintCanvas;
  std::vector<uint32_t> UnderArrow;
};

RunState Run;

// The canvas's size in device pixels; the shown size until the page says.
PictureRect CanvasPicture() {
  int w = WebPictureWidth(), h = WebPictureHeight();
  if (w <= 0 || h <= 0) {
    w = Run.Tracker.FrameW;
    h = ShownHeight(Run.Tracker.FrameW, Run.Tracker.FrameH);
  }
  return PictureRect{0, 0, w, h};
}

bool PictureChanged() {
  if (ScreenWidth() <= 0) return false;
  const PictureRect picture = CanvasPicture();
  return Run.RepaintWanted || ShownChanged(Run.Tracker, CurrentShown(Run.Tracker)) ||
         picture.W != Run.Tracker.LastPicture.W || picture.H != Run.Tracker.LastPicture.H;
}

// Brings the arrow-free picture up to date and hands the page what lies
// under the arrow (nothing when the arrow is hidden), so that a print
// shows the picture alone.
void HandOverUnderArrow(const PictureRect& picture, const uint32_t* colours) {
  ShownFrame bare = CurrentShown(Run.PrintTracker);
  const bool arrow = bare.Cursor;
  const int cx = bare.CursorX, cy = bare.CursorY;
  bare.Cursor = false;
  const size_t size = static_cast<size_t>(picture.W) * static_cast<size_t>(picture.H);
  if (Run.PrintCanvas.size() != size) Run.PrintCanvas.assign(size, 0);
  PresentShown(Run.PrintTracker, bare, picture, false, colours, Run.PrintCanvas.data(), picture.W);
  const int fw = Run.PrintTracker.FrameW, fh = Run.PrintTracker.FrameH;
  const PictureRect r = arrow && fw > 0 && fh > 0 ? CursorRect(cx, cy, fw, fh) : PictureRect{};
  if (r.W <= 0 || r.H <= 0) {
    WebUnderArrow(nullptr, 0, 0, 0, 0);
    return;
  }
  // The arrow's framebuffer pixels on the canvas, a pixel more on each side
  // for the mixed lines between whole multiples.
  const auto on = [](int v, int canvas, int frame) { return static_cast<int>(int64_t{v} * canvas / frame); };
  const int x0 = std::max(0, on(r.X, picture.W, fw) - 1), y0 = std::max(0, on(r.Y, picture.H, fh) - 1);
  const int x1 = std::min(picture.W, on(r.X + r.W, picture.W, fw) + 2);
  const int y1 = std::min(picture.H, on(r.Y + r.H, picture.H, fh) + 2);
  const int w = x1 - x0, h = y1 - y0;
  Run.UnderArrow.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    std::copy_n(Run.PrintCanvas.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y0 + y) * static_cast<size_t>(picture.W) + static_cast<size_t>(x0)),
                w, Run.UnderArrow.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * static_cast<size_t>(w)));
  WebUnderArrow(reinterpret_cast<const uint8_t*>(Run.UnderArrow.data()), x0, y0, w, h);
}

void Present() {
  const bool whole = Run.RepaintWanted;
  Run.RepaintWanted = false;
  Run.LastPresentUs = NowUs();
  const PictureRect picture = CanvasPicture();
  const size_t size = static_cast<size_t>(picture.W) * static_cast<size_t>(picture.H);
  if (Run.Canvas.size() != size) Run.Canvas.assign(size, 0);
  uint32_t colours[16];
  CanvasColours(colours);
  const PictureRect area = PresentShown(Run.Tracker, CurrentShown(Run.Tracker), picture, whole,
                                        colours, Run.Canvas.data(), picture.W);
  if (area.W > 0 && area.H > 0)
    WebPresent(Run.Canvas.data(), picture.W, picture.H, area.X, area.Y, area.W, area.H);
  HandOverUnderArrow(picture, colours);
}

void PresentIfChanged() {
  if (PictureChanged()) Present();
}

// What the page's save choices ask for.
enum SaveKind { SaveShown = 0, SaveEnlarged = 1, SaveSvg = 2 };
constexpr int kEnlarged = 4;  // a 2560-pixel-wide PNG: a full page at 300 dpi

// Saves the picture as the page shows it, without the arrow, under the
// name Print Screen gives it in the window: as it stands, each pixel a
// block of four, or (when the program records its drawing) as SVG.
void SavePicture(int kind) {
  if (ScreenWidth() <= 0) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string name = ScreenshotName(Run.Options.Name.empty() ? "screen" : Run.Options.Name, local);
  if (kind == SaveSvg) {
    const std::string svg = RecordedSvg();
    if (svg.empty()) return;
    WebSaveText(svg.c_str(), (name.substr(0, name.size() - 4) + ".svg").c_str(), "image/svg+xml");
    return;
  }
  CanvasFrame picture;
  ComposeCanvas(VisiblePagePixels(), ScreenWidth(), ScreenHeight(), false, 0, 0, picture);
  WebSavePicture(picture.Rgba.data(), picture.Width, picture.Height, name.c_str(), kind == SaveEnlarged ? kEnlarged : 1);
}

// Takes every queued event; true when there was input.
bool TakeEvents() {
  bool input = false;
  int raw[4];
  while (WebTakeEvent(raw) != 0) {
    if (raw[0] == WebEvent::SavePicture) {  // the page's save button and choices
      SavePicture(raw[1]);
      continue;
    }
    if (raw[0] == WebEvent::Repaint) {
      Run.RepaintWanted = true;
      continue;
    }
    WebEvent e;
    e.kind = raw[0] > WebEvent::None && raw[0] <= WebEvent::PadAxis ? static_cast<WebEvent::Kind>(raw[0])
                                                                    : WebEvent::None;
    e.a = raw[1];
    e.b = raw[2];
    e.c = raw[3];
    InputEvent inputs[kMaxInputsPerWebEvent];
    const int n = TranslateWebEvent(e, KeyHandlerInstalled(), ScreenWidth(), ScreenHeight(), inputs);
    if (e.kind != WebEvent::None) input = true;
    for (int i = 0; i < n; ++i) ApplyInput(inputs[i]);
  }
  if (input) NoteBusy(Run.Pacing, NowUs());
  return input;
}

// Gives the browser its thread back; mode and ms as webglue.js's sleep.
void Sleep(SleepMode mode, int ms) {
  Run.DrawnUnshown = false;
  Run.DrawTimePending = false;
  Run.IdlePollsSinceDraw = 0;
  PresentIfChanged();
  const bool held = KeyHandlerInstalled();
  if (held != Run.HeldKeys) {
    Run.HeldKeys = held;
    WebHeldKeys(held ? 1 : 0);
  }
  const std::string words = TakeScreenWords(Run.Words);
  if (!words.empty()) WebScreenWords(words.c_str());
  WebSleep(mode, ms);
  Run.LastYieldUs = NowUs();
  Run.ClockUs = Run.LastYieldUs;
  Run.PollsUntilRead = Run.PollsPerRead;
  TakeEvents();
}

// The time for a poll: the clock read at most PollsPerRead polls ago,
// or read now when fresh is asked for.
uint64_t PollClock(bool fresh) {
  if (!fresh && --Run.PollsUntilRead > 0) return Run.ClockUs;
  const uint64_t now = NowUs();
  const uint64_t gap = now - Run.ClockUs;
  if (gap < kClockReadsFromUs && Run.PollsPerRead < kMostPollsPerRead) {
    Run.PollsPerRead *= 2;
  } else if (gap > kClockReadsToUs && Run.PollsPerRead > 1) {
    Run.PollsPerRead /= 2;
  }
  Run.PollsUntilRead = Run.PollsPerRead;
  Run.ClockUs = now;
  if (Run.DrawTimePending) {
    Run.DrawTimePending = false;
    Run.LastDrawUs = now;
  }
  return now;
}

// Input reaches the page's queue only while the browser has the thread, so
// it is taken after each sleep, not on every poll.
void HookPoll(bool idle) {
  // The idle poll that decides whether the last polls came quickly
  // (platform/pacing.h) reads the clock itself: a stale time there could
  // send a program that works between its polls to sleep.
  // So does every 16th idle poll after drawing that is not shown yet: the
  // polls that a waiting program makes quickly read the clock only every
  // few thousand, and the picture is shown by that time.
  if (idle && Run.DrawnUnshown) ++Run.IdlePollsSinceDraw;
  const bool fresh =
      idle && (Run.Pacing.Polls + 1 >= kPollsPerRest || (Run.DrawnUnshown && Run.IdlePollsSinceDraw % 16 == 0));
  const uint64_t now = PollClock(fresh);
  if (!idle) {
    Run.IdlePollsSinceDraw = 0;
    Run.DrawnUnshown = true;
    Run.DrawTimePending = true;
    // Until the clock is read again, another poll of a drawing program
    // would find the same time and do what this one does: nothing new.
    if (Run.PollsUntilRead > 1) {
      SkipBusyPolls(Run.PollsUntilRead - 1);
      Run.PollsUntilRead = 1;
    }
  } else if (Run.DrawnUnshown && !Run.DrawTimePending && now >= Run.LastDrawUs + kShowAfterUs &&
             now >= Run.LastPresentUs + kShowGapUs) {
    // The drawing has stopped, for now at least: show it at once rather
    // than at the next periodic yield.
    Sleep(Yield, 0);
    return;
  }
  if (IdleSleepDue(Run.Pacing, idle, now)) {
    // Nothing has happened for a while: sleep until input comes.
    Sleep(UntilInput, kIdleWaitMs);
    NoteSlept(Run.Pacing, Run.ClockUs);
    return;
  }
  if (now - Run.LastYieldUs >= kYieldPeriodUs) Sleep(Yield, 0);
}

void HookWaitForInput() { Sleep(UntilInput, kInputWaitMs); }

void HookDelay(unsigned ms) { Sleep(Pause, ms > 100000000u ? 100000000 : static_cast<int>(ms)); }

uint64_t HookNowMs() {
  const double now = emscripten_get_now();
  return now > 0 ? static_cast<uint64_t>(now) : 0;
}

bool HookOpenScreen(int width, int height, int /*pages*/) {
  Run.RepaintWanted = true;
  TrackScreen(Run.Tracker, width, height);
  TrackScreen(Run.PrintTracker, width, height);
  WebOpenScreen(width, ShownHeight(width, height));
  return true;
}

void HookCloseScreen() {
  TrackScreen(Run.Tracker, 0, 0);
  TrackScreen(Run.PrintTracker, 0, 0);
  WebCloseScreen();
}

void HookTone(unsigned hz) { WebTone(hz > 30000u ? 30000 : static_cast<int>(hz)); }

void HookOutput(const std::string& text) { WebWrite(text.data(), static_cast<int>(text.size())); }

void HookTextInput(bool on, const ScreenArea& field) {
  NoteTextField(Run.Words, on, field);
  WebTextInput(on ? 1 : 0, field.X1, field.Y1, field.X2, field.Y2, ScreenWidth(), ScreenHeight());
}

void HookText(const ScreenText& text) { NoteScreenText(Run.Words, text); }

uint32_t HookClockSeed() { return Run.Options.Seed ? *Run.Options.Seed : WebRandomSeed(); }

}  // namespace

int RunInPage(const ProgramMain& main, const WindowOptions& options) {
  Run = RunState{};
  Run.Options = options;
  Run.LastYieldUs = NowUs();
  Run.ClockUs = Run.LastYieldUs;
  WebStart(WebConstants().c_str(), DomCodeNames().c_str(), DomKeyNames().c_str(), options.Scale,
           options.FullScreen ? 1 : 0);
  BackendHooks hooks;
  hooks.Poll = HookPoll;
  hooks.WaitForInput = HookWaitForInput;
  hooks.Delay = HookDelay;
  hooks.NowMs = HookNowMs;
  hooks.OpenScreen = HookOpenScreen;
  hooks.CloseScreen = HookCloseScreen;
  hooks.Tone = HookTone;
  hooks.Output = HookOutput;
  hooks.ClockSeed = HookClockSeed;
  hooks.TextInput = HookTextInput;
  hooks.Text = HookText;
  const ProgramEnd end = RunProgram(hooks, main);
  WebTone(0);
  // The last words (the duel's winner, say) and a field left open.
  const std::string words = TakeScreenWords(Run.Words);
  if (!words.empty()) WebScreenWords(words.c_str());
  if (TextInputActive()) HookTextInput(false, ScreenArea{});
  return end.Code;
}

void ShowEndInPage(int code) { WebEnd(code); }
