// Full screen on a real X server without a window manager (as kiosk and
// exam machines run): the window covers the screen and shows the whole,
// live picture, read back from the screen itself. Needs Xvfb; skipped
// without it.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/pacing.h"
#include "platform/sdl/sdlrun.h"
#include "platform/sdl/sdlwindow.h"

// Last: the X library's names (None, Status ...) would clash with the others.
#include <SDL_syswm.h>

// SDL's X11 driver starts the D-Bus library, which keeps an allocation of
// its own to the end of the process: not a leak of ours, under the leak
// checker of the sanitizer builds (the hook is read only there).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

// An X server of its own, 1366 x 768, for one test; no window manager.
class BareXServer {
 public:
  // Two servers that start at the same moment (another test's) may both
  // pick the same display number, and one of them then gives up: a server
  // gone within its first 200 ms is started again, up to five times.
  BareXServer() {
    for (int attempt = 0; attempt < 5 && display_.empty(); ++attempt) {
      Start();
      if (pid_ <= 0) return;
      usleep(200000);
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        display_.clear();
      }
    }
  }
  ~BareXServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Display() const { return display_; }

 private:
  void Start() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
             "1366x768x24", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char text[32] = {};
    ssize_t n = pid_ > 0 ? read(fds[0], text, sizeof text - 1) : -1;
    close(fds[0]);
    if (n > 0) display_.append(":").append(text, static_cast<size_t>(n) - (text[n - 1] == '\n'));
  }

  pid_t pid_ = -1;
  std::string display_;
};

bool HaveXvfb() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

// The screen's pixel at (x, y) as 0xRRGGBB, read from the X server's root
// window through the X library that SDL loaded; 0xFF000000 when it cannot.
uint32_t ScreenPixel(int x, int y) {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (x11 == nullptr) return 0xFF000000u;
  const auto open = reinterpret_cast<decltype(&XOpenDisplay)>(dlsym(x11, "XOpenDisplay"));
  const auto close = reinterpret_cast<decltype(&XCloseDisplay)>(dlsym(x11, "XCloseDisplay"));
  const auto root = reinterpret_cast<decltype(&XDefaultRootWindow)>(dlsym(x11, "XDefaultRootWindow"));
  const auto image = reinterpret_cast<decltype(&XGetImage)>(dlsym(x11, "XGetImage"));
  uint32_t pixel = 0xFF000000u;
  Display* d = open != nullptr ? open(nullptr) : nullptr;
  if (d != nullptr && root != nullptr && image != nullptr) {
    XImage* i = image(d, root(d), x, y, 1, 1, AllPlanes, ZPixmap);
    if (i != nullptr) {
      if (i->bits_per_pixel == 32) {
        uint32_t word = 0;
        std::memcpy(&word, i->data, 4);
        pixel = word & 0xFFFFFF;
      }
      i->f.destroy_image(i);
    }
  }
  if (d != nullptr) close(d);
  dlclose(x11);
  return pixel;
}

void WaitUntilShown() {
  for (int i = 0; i < 1000 && MicrosUntilPresent(SteadyMicros()) >= 0; ++i) Delay(5);
  Delay(100);  // the X server has drawn it
}

TEST(FullScreenWithoutAWindowManager, TheWindowCoversTheScreenWithTheWholeLivePicture) {
  if (!HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
  BareXServer server;
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  setenv("DISPLAY", server.Display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // 1366 x 768 shows the picture 1024 x 768, from x = 171.
  static uint32_t left, corner, middle, right, lastColumn, redrawn, windowedBar, windowedMiddle;
  static bool full, back;
  RunWindowed(
      [] {
        int driver = Detect, mode = 0;
        InitGraph(driver, mode, "");
        if (GraphResult() != grOk) Halt(1);
        SetFillStyle(SolidFill, Red);
        Bar(0, 0, 639, 479);
        WaitUntilShown();
        full = WindowFullScreen();
        left = ScreenPixel(100, 384);
        corner = ScreenPixel(171, 0);
        middle = ScreenPixel(683, 384);
        right = ScreenPixel(1194, 767);
        lastColumn = ScreenPixel(1195, 384);
        SetFillStyle(SolidFill, Green);  // the picture goes on
        Bar(600, 440, 639, 479);
        WaitUntilShown();
        redrawn = ScreenPixel(1190, 760);
        ToggleFullScreen();  // back to the window it opened as: 640 x 480, centred
        Delay(300);
        WaitUntilShown();
        back = !WindowFullScreen();
        windowedBar = ScreenPixel(300, 100);
        windowedMiddle = ScreenPixel(683, 384);
      },
      WindowOptions{0, true, {}, {}});
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_TRUE(full);
  EXPECT_EQ(left, 0x000000u);
  EXPECT_EQ(corner, kPalette[Red]);
  EXPECT_EQ(middle, kPalette[Red]);
  EXPECT_EQ(right, kPalette[Red]);
  EXPECT_EQ(lastColumn, 0x000000u);
  EXPECT_EQ(redrawn, kPalette[Green]);
  EXPECT_TRUE(back);
  EXPECT_EQ(windowedBar, 0x000000u);
  EXPECT_EQ(windowedMiddle, kPalette[Red]);
}

}  // namespace
