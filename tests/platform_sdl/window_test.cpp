// The window backend as the programs meet it: RunWindowed, graphics mode
// in a window, input events from SDL's queue, the presented picture,
// tones, output and the way out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/keyevents.h"
#include "platform/mousedrv.h"
#include "platform/pacing.h"
#include "platform/sdl/sdlrun.h"
#include "platform/sdl/sdlaudio.h"
#include "platform/sdl/sdlwindow.h"
#include "platform/view.h"
#include "tests/platform_sdl/platform_sdl_support.h"

namespace {

// Runs small programs inside RunWindowed and checks what they saw and showed. The bodies are plain
// functions that cannot capture, so they leave their findings in statics or in Seen, and the test
// compares these after the run. Input is pushed into SDL's queue and reaches the body when it
// calls Delay, ReadKey or KeyPressed. Presents are spaced out, so a body waits with WaitUntilShown
// before it reads the picture with ShownPixel. SetUp selects SDL's dummy drivers, so no display or
// sound card is needed.
class WindowTest : public ::testing::Test {
 protected:
  // Set before each test, because SDL reads these variables when its video and audio start.
  void SetUp() override { UseDummyDrivers(); }
};

// What the bodies below report back (RunWindowed takes a plain function).
std::vector<int> Seen;
bool Opened = false;

// Ends the body with exit code 1 when the mode cannot be set, so nothing after it draws or waits
// for keys without a screen.
void OpenMode(int driver, int mode) {
  InitGraph(driver, mode, "");
  Opened = GraphResult() == grOk;
  if (!Opened) Halt(1);
}

void OpenDetected() { OpenMode(Detect, 0); }
// 640 x 350 with two pages, for the tests of page switching and of the stretched picture.
void OpenTwoPages() { OpenMode(VGA, VGAMed); }

// SDL copies the event, so a local one will do. A result of 1 means queued, 0 filtered out, less
// than 0 an error. A failed assertion leaves only this helper; the body that called it goes on.
void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// Lets the backend fetch what was pushed.
void Settle() { Delay(5); }

// Waits (pumping) until the window shows the current picture; presents
// are spaced out, more so where presenting is slow.
void WaitUntilShown() {
  // A negative time means that no present is due. The limit of 1000 rounds of 5 ms stops the wait
  // after about five seconds rather than letting a test hang.
  for (int i = 0; i < 1000 && MicrosUntilPresent(SteadyMicros()) >= 0; ++i) Delay(5);
}

TEST_F(WindowTest, ExitCodeFromHaltOrZeroWhenMainReturns) {
  EXPECT_EQ(RunWindowed([] {}), 0);
  EXPECT_EQ(RunWindowed([] { Halt(7); }), 7);
  // Halt must also end the run properly from within graphics mode, with the window still open.
  EXPECT_EQ(RunWindowed([] {
              OpenDetected();
              Halt(3);
            }),
            3);
  EXPECT_FALSE(WindowOpen());  // the run took its window with it
}

TEST_F(WindowTest, NoWindowMeansAGraphicsError) {
  // SDL knows no driver of this name, so opening the window fails whatever the machine has.
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  static int result = 0;
  const int code = RunWindowed([] {
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    result = GraphResult();
    if (result != grOk) Halt(1);
  });
  UseDummyDrivers();
  // The 1 comes from the body's own Halt: a missing window is reported through GraphResult and
  // leaves the decision to the program.
  EXPECT_EQ(code, 1);
  EXPECT_LT(result, 0);
}

// With false as the first argument the display's name decides, an empty one counting as none, and
// the error text is ignored. With true the error text is passed on, or a general sentence if it is
// empty.
TEST(NoWindow, TheReasonSaysWhatIsMissing) {
  EXPECT_EQ(NoWindowReason(false, nullptr, nullptr), "no display (is DISPLAY set?)");
  EXPECT_EQ(NoWindowReason(false, "", "ignored"), "no display (is DISPLAY set?)");
  EXPECT_EQ(NoWindowReason(false, ":3", nullptr), "cannot reach the display :3");
  EXPECT_EQ(NoWindowReason(true, ":0", "Couldn't find matching GLX visual"), "Couldn't find matching GLX visual");
  EXPECT_EQ(NoWindowReason(true, ":0", ""), "the display refused it");
}

TEST(VideoDrivers, MemoryOnlyDriversCountOnlyWhenAskedFor) {
  struct Case {
    const char* driver;
    const char* requested;
    bool shows;
  };
  // A driver that really shows windows counts whatever was asked for. The memory-only ones must be
  // named in the request, which is a comma-separated list compared by whole names and without
  // regard to case: "x11,dummy" names dummy, "dummyx" does not.
  const Case cases[] = {
      {"x11", nullptr, true},           {"wayland", "wayland", true},
      {"kmsdrm", "x11", true},          {"offscreen", nullptr, false},
      {"dummy", nullptr, false},        {"offscreen", "x11,wayland", false},
      {"dummy", "dummy", true},         {"offscreen", "OFFSCREEN", true},
      {"dummy", "x11,dummy", true},     {"dummy", "dummyx", false},
      {"dummy", "", false},             {nullptr, nullptr, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DriverShowsWindows(c.driver, c.requested), c.shows)
        << (c.driver ? c.driver : "null") << " / " << (c.requested ? c.requested : "null");
}

TEST_F(WindowTest, WindowFollowsTheModeWithAFourByThreeShape) {
  static ViewGeometry first, second;
  RunWindowed([] {
    OpenDetected();
    first = WindowGeometry();
    // The second mode is opened in the same run, so its geometry must replace the first one's.
    CloseGraph();
    OpenTwoPages();
    second = WindowGeometry();
  });
  EXPECT_EQ(first.FrameW, 640);
  EXPECT_EQ(first.FrameH, 480);
  EXPECT_EQ(second.FrameW, 640);
  EXPECT_EQ(second.FrameH, 350);
  // The dummy screen is 1024 x 768: no room for twice the size.
  EXPECT_EQ(first.WindowW, 640);
  EXPECT_EQ(first.WindowH, 480);
  // 350 rows are stretched to 480, which keeps the 4:3 shape; unstretched, the picture would be
  // too flat.
  EXPECT_EQ(second.Picture.W, 640);
  EXPECT_EQ(second.Picture.H, 480);
}

TEST_F(WindowTest, AScaleOpensExactlyThatManyTimesAndFullScreenReturnsToIt) {
  struct Case {
    int scale;
    bool fullScreen;
    int openW, openH;  // the window's size as it opens
  };
  // The dummy display is 1024 x 768: a scale may ask for more than fits.
  const Case cases[] = {{1, false, 640, 480}, {3, false, 1920, 1440}, {2, true, 1024, 768}};
  // Toggling twice passes through both states whichever one the window opened in. For scale 2 in
  // full screen that is 1024 x 768, then a window of 1280 x 960, then the full screen again.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << (c.fullScreen ? " full screen" : ""));
    static ViewGeometry opened, toggled, back;
    RunWindowed(
        [] {
          OpenDetected();
          opened = WindowGeometry();
          ToggleFullScreen();
          toggled = WindowGeometry();
          ToggleFullScreen();
          back = WindowGeometry();
        },
        WindowOptions{c.scale, c.fullScreen, {}, {}});
    EXPECT_EQ(opened.WindowW, c.openW);
    EXPECT_EQ(opened.WindowH, c.openH);
    // A run that opens in full screen is windowed after the first toggle, the others after the
    // second.
    const ViewGeometry& windowed = c.fullScreen ? toggled : back;
    EXPECT_EQ(windowed.WindowW, 640 * c.scale);
    EXPECT_EQ(windowed.WindowH, 480 * c.scale);
    EXPECT_EQ(windowed.Picture.W, 640 * c.scale);  // a whole multiple, exact
    const ViewGeometry& full = c.fullScreen ? opened : toggled;
    // 640 x 480 enlarged 1.6 times is exactly 1024 x 768, so the picture fills the screen without
    // bars.
    EXPECT_EQ((std::vector<int>{full.Picture.X, full.Picture.Y, full.Picture.W, full.Picture.H}),
              (std::vector<int>{0, 0, 1024, 768}));
  }
}

TEST_F(WindowTest, TypedTextAndKeysArriveAsBytesInOrder) {
  Seen.clear();
  RunWindowed([] {
    OpenDetected();
    Push(TextEvent("a\xD0\x96"));  // a Ж
    Push(KeyEvent(true, SDL_SCANCODE_UP));
    Push(KeyEvent(false, SDL_SCANCODE_UP));
    Push(KeyEvent(true, SDL_SCANCODE_F12));
    Push(KeyEvent(true, SDL_SCANCODE_RETURN));
    // One byte each for the two letters and Enter and two each for Up and F12 make seven; the
    // release adds none. An eighth ReadKey would wait for ever, so KeyPressed checks that nothing
    // is left.
    for (int i = 0; i < 7; ++i) Seen.push_back(ReadKey());
    Seen.push_back(KeyPressed() ? 1 : 0);
  });
  // 0x86 stands here twice: first as the letter's code page 866 byte, then as F12's second byte,
  // told apart only by the zero before it.
  EXPECT_EQ(Seen, (std::vector<int>{'a', 0x86, 0, 0x48, 0, 0x86, 13, 0}));
}

TEST_F(WindowTest, HeldKeysGoToTheHandlerAndNotToTheStream) {
  Seen.clear();
  RunWindowed([] {
    OpenDetected();
    // A release is stored as the negative code, so one list keeps both the kind and the order of
    // the changes.
    SetKeyEventHandler([](int code, bool down) { Seen.push_back(down ? code : -code); });
    Push(KeyEvent(true, SDL_SCANCODE_LCTRL));
    Push(TextEvent("w"));
    Push(KeyEvent(true, SDL_SCANCODE_RIGHT));
    Push(KeyEvent(true, SDL_SCANCODE_RIGHT, KMOD_NONE, 1));  // a repeat
    Push(KeyEvent(false, SDL_SCANCODE_LCTRL));
    Push(KeyEvent(true, SDL_SCANCODE_KP_8, KMOD_NUM));
    // The events must be fetched while the handler is still set; removed earlier, they would go to
    // the byte stream.
    Settle();
    SetKeyEventHandler(nullptr);
    Seen.push_back(KeyPressed() ? 1000 : 0);
    // With the handler gone, keys reach the stream again.
    Push(KeyEvent(true, SDL_SCANCODE_ESCAPE));
    Seen.push_back(ReadKey());
  });
  // The text and the repeat leave no trace. Keypad 8 gives its code 0x48 even with Num Lock on,
  // and the 0 after it shows that the stream stayed empty.
  EXPECT_EQ(Seen, (std::vector<int>{29, 205, -29, 0x48, 0, 27}));
}

TEST_F(WindowTest, MouseMovesAndPressesInFramebufferPixels) {
  static int moveX, moveY, count, pressX, pressY, buttons, leftCount;
  RunWindowed([] {
    OpenTwoPages();  // 350 rows shown 480 high in a 640 x 480 window
    Push(MotionEvent(320, 479));
    Settle();
    int x = 0, y = 0;
    // Read before any press, so the buttons are expected to be 0.
    MouseGetState(buttons, moveX, moveY);
    Push(ButtonEvent(true, SDL_BUTTON_RIGHT, 100, 240));
    Push(ButtonEvent(false, SDL_BUTTON_RIGHT, 100, 240));
    Push(ButtonEvent(true, SDL_BUTTON_RIGHT, 50, 0));
    Push(ButtonEvent(false, SDL_BUTTON_RIGHT, 50, 0));
    Settle();
    // Both presses were made since the start, so the count is 2 and the position is that of the
    // later one.
    MouseGetPresses(1, count, pressX, pressY);
    MouseGetPresses(0, leftCount, x, y);
  });
  EXPECT_EQ(moveX, 320);
  EXPECT_EQ(moveY, 349);
  EXPECT_EQ(buttons, 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(pressX, 50);  // the latest press
  EXPECT_EQ(pressY, 0);
  EXPECT_EQ(leftCount, 0);
}

TEST_F(WindowTest, ClosingTheWindowRunsTheQuitHandler) {
  EXPECT_EQ(RunWindowed([] {
              OpenDetected();
              SetQuitHandler([] { Halt(5); });
              Push(PlainEvent(SDL_QUIT));
              // The queue is looked at while this waits for a key, so the close event calls the
              // handler from in here.
              ReadKey();
              Halt(9);  // not reached
            }),
            5);
  // Without a handler closing ends the program with 1, during a Delay too.
  EXPECT_EQ(RunWindowed([] {
              OpenDetected();
              Push(PlainEvent(SDL_QUIT));
              // Over a quarter of an hour: the test ends promptly only if closing breaks into the
              // wait.
              Delay(1000000);
              Halt(9);
            }),
            1);
}

TEST_F(WindowTest, PresentedPictureShowsTheVisiblePageAndTheCursorOverIt) {
  static uint32_t inside, tip, face, beside, bottom, pageUnderCursor, hiddenTip, afterClose;
  RunWindowed([] {
    OpenDetected();
    SetFillStyle(SolidFill, 4);
    Bar(0, 0, 639, 479);
    SetFillStyle(SolidFill, 2);
    // A last row in its own colour shows that the picture reaches the bottom line of the window.
    Bar(0, 479, 639, 479);
    Push(MotionEvent(100, 100));
    MouseShowCursor();
    WaitUntilShown();
    inside = ShownPixel(300, 300);
    tip = ShownPixel(100, 100);
    face = ShownPixel(101, 103);
    beside = ShownPixel(99, 100);
    bottom = ShownPixel(5, 479);
    // Read from the page rather than from the window, to tell the two apart under the arrow.
    pageUnderCursor = static_cast<uint32_t>(GetPixel(100, 100));
    MouseHideCursor();
    WaitUntilShown();
    hiddenTip = ShownPixel(100, 100);
    CloseGraph();
    // With graphics closed there is no picture, and black is read.
    afterClose = ShownPixel(300, 300);
  });
  EXPECT_EQ(inside, kPalette[4]);
  EXPECT_EQ(tip, 0x000000u);
  EXPECT_EQ(face, 0xFFFFFFu);
  EXPECT_EQ(beside, kPalette[4]);
  EXPECT_EQ(bottom, kPalette[2]);
  EXPECT_EQ(pageUnderCursor, 4u);  // the arrow is never drawn into the page
  EXPECT_EQ(hiddenTip, kPalette[4]);
  EXPECT_EQ(afterClose, 0u);
}

TEST_F(WindowTest, AMouseMovePresentsOnceAndUploadsOnlyWhereTheArrowWasAndIs) {
  static uint64_t presents, uploaded;
  static uint32_t oldTip, newTip, page;
  RunWindowed([] {
    OpenDetected();
    SetFillStyle(SolidFill, 4);
    Bar(0, 0, 639, 479);
    Push(MotionEvent(100, 100));
    MouseShowCursor();
    WaitUntilShown();
    // Taken once the first picture is up, so that its full upload is not counted.
    const uint64_t presentsBefore = PresentCount(), uploadedBefore = UploadedPixelCount();
    Push(MotionEvent(110, 105));
    // Fetches the move first. Without it no present might be due yet, and WaitUntilShown could
    // return at once with the old picture.
    Settle();
    WaitUntilShown();
    presents = PresentCount() - presentsBefore;
    uploaded = UploadedPixelCount() - uploadedBefore;
    oldTip = ShownPixel(100, 100);
    newTip = ShownPixel(110, 105);
    page = ShownPixel(300, 300);
  });
  EXPECT_EQ(presents, 1u);
  EXPECT_GT(uploaded, 0u);
  // The arrow moves 10 right and 5 down, so one rectangle around its old and new place is at most
  // 10 wider and 5 higher than the arrow itself.
  EXPECT_LE(uploaded, uint64_t(10 + kCursorW) * (5 + kCursorH));  // both arrows' rectangles
  EXPECT_EQ(oldTip, kPalette[4]);
  EXPECT_EQ(newTip, 0x000000u);
  EXPECT_EQ(page, kPalette[4]);
}

TEST_F(WindowTest, TwoPageModeShowsTheVisualPageStretchedToFourByThree) {
  static uint32_t top, middle, bottom, hidden, flipped;
  RunWindowed([] {
    OpenTwoPages();
    SetActivePage(0);
    SetFillStyle(SolidFill, 1);
    Bar(0, 0, 639, 174);
    SetFillStyle(SolidFill, 14);
    Bar(0, 175, 639, 349);
    // Page 1 is filled while page 0 is to be shown; its colour must not appear until the visual
    // page changes.
    SetActivePage(1);
    SetFillStyle(SolidFill, 12);
    Bar(0, 0, 639, 349);
    SetVisualPage(0);
    WaitUntilShown();
    top = ShownPixel(10, 0);
    middle = ShownPixel(10, 238);   // row 173.9 of 350
    bottom = ShownPixel(10, 479);
    hidden = ShownPixel(10, 242);   // row 176.8: the lower half
    SetVisualPage(1);
    WaitUntilShown();
    flipped = ShownPixel(10, 10);
  });
  EXPECT_EQ(top, kPalette[1]);
  EXPECT_EQ(middle, kPalette[1]);
  EXPECT_EQ(bottom, kPalette[14]);
  EXPECT_EQ(hidden, kPalette[14]);
  EXPECT_EQ(flipped, kPalette[12]);
}

TEST_F(WindowTest, EveryRowOfTheTwoPageModeShowsAtItsPlace) {
  // White rows four apart, in four rounds: each row must light the
  // window line at its middle, and the line between two white rows of a
  // round must stay dark.
  static int unlit, bleeding;
  unlit = bleeding = 0;
  RunWindowed([] {
    OpenTwoPages();
    for (int round = 0; round < 4; ++round) {
      ClearDevice();
      SetColor(15);
      for (int y = round; y < 350; y += 4) Line(0, y, 7, y);
      WaitUntilShown();
      for (int y = 0; y < 350; ++y) {
        const int line = (2 * y + 1) * 480 / 700;  // the middle of row y in the window
        // Green stands for the brightness, as only black and white are drawn. Half of full is the
        // limit, because stretching may mix neighbouring rows.
        const uint32_t green = (ShownPixel(3, line) >> 8) & 0xFF;
        if (y % 4 == round && green < 0x80) ++unlit;
        // Two rows away is the middle between two white rows. The rows directly beside a white one
        // are not judged, as they may take some of its light.
        if (y % 4 == (round + 2) % 4 && green >= 0x80) ++bleeding;
      }
    }
  });
  EXPECT_EQ(unlit, 0);
  EXPECT_EQ(bleeding, 0);
}

TEST_F(WindowTest, ABusyDrawingLoopIsPresentedAtMostSixtyTimesASecond) {
  static uint64_t presents, elapsedMs, idlePresents;
  RunWindowed([] {
    OpenDetected();
    const uint64_t start = ClockMs();
    const uint64_t before = PresentCount();
    for (int i = 0; i < 200000; ++i) {
      PutPixel(i % 640, (i / 640) % 480, i % 16);
      // Polling for a key gives the backend its chance to present while the program only draws.
      KeyPressed();
    }
    elapsedMs = ClockMs() - start;
    presents = PresentCount() - before;
    // Nothing changes: polling and waiting present nothing more.
    WaitUntilShown();
    const uint64_t settled = PresentCount();
    for (int i = 0; i < 1000; ++i) KeyPressed();
    Delay(40);
    idlePresents = PresentCount() - settled;
  });
  EXPECT_GE(presents, 1u);
  // 500 ms, for example, allow 30 presents, plus two for those at the edges of the measured time.
  EXPECT_LE(presents, elapsedMs * 60 / 1000 + 2) << elapsedMs << " ms";
  EXPECT_EQ(idlePresents, 0u);
}

TEST_F(WindowTest, TonesPlayThroughTheAudioDeviceAndStopAtTheEnd) {
  static bool during = false;
  RunWindowed([] {
    OpenDetected();
    Sound(1000);
    // Asked inside the run, since the device must be closed again when the run is over.
    during = SpeakerOpen();
    Delay(10);
    NoSound();
  });
  EXPECT_TRUE(during);
  EXPECT_FALSE(SpeakerOpen());
}

TEST_F(WindowTest, OutputGoesToStandardOutput) {
  testing::internal::CaptureStdout();
  RunWindowed([] { WriteOutput(" Bue."); });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " Bue.");
}

TEST_F(WindowTest, WithoutAWindowKeysComeFromTheTerminalAndItsEndEndsTheProgram) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "ab\n", 3), 3);
  // With the writing end closed the reader meets the end of input after three bytes; left open,
  // the last ReadKey would wait for ever.
  close(fds[1]);
  const int savedStdin = dup(STDIN_FILENO);
  // Standard input now reads from the pipe. The saved copy is put back after the run, so later
  // tests keep their own input.
  dup2(fds[0], STDIN_FILENO);
  close(fds[0]);
  Seen.clear();
  const int code = RunWindowed([] {
    for (int i = 0; i < 3; ++i) Seen.push_back(ReadKey());
    // Polling past the end of the input goes on ...
    for (int i = 0; i < 4; ++i) {
      Seen.push_back(KeyPressed() ? 1 : 0);
      Delay(15);
    }
    // ... waiting for a key that cannot come ends the program.
    Seen.push_back(ReadKey());
  });
  dup2(savedStdin, STDIN_FILENO);
  close(savedStdin);
  EXPECT_EQ(code, 1);
  // The line end arrives as 13, the Enter key. The four polls give 0, and the last ReadKey adds
  // nothing because it does not return.
  EXPECT_EQ(Seen, (std::vector<int>{'a', 'b', 13, 0, 0, 0, 0}));
}

}  // namespace
