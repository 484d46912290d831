// The window's own keys and options: F11 full screen, Print Screen and
// Shift+F12 pictures, the opening scale and the seed. The program never
// sees F11, Print Screen or Shift+F12.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/crt.h"
#include "platform/graph.h"
#include "platform/keyevents.h"
#include "platform/mousedrv.h"
#include "platform/pacing.h"
#include "platform/pictures.h"
#include "platform/sdl/sdlrun.h"
#include "platform/picturesign.h"
#include "platform/sdl/sdlwindow.h"
#include "platform/view.h"
#include "tests/platform_sdl/platform_sdl_support.h"
#include "tests/support/pngread.h"

namespace {

// Runs small programs in a window under dummy drivers, feeds them made-up SDL events and checks
// what the window does with its own keys and options. The fixture points HOME at a fresh folder,
// so saved pictures can be counted and read back. A program is a lambda without captures, so its
// results leave through statics or Seen and are checked after RunWindowed returns. Inside it the
// order matters: open graphics, push events, settle, and only then read the window's state.
WindowOptions Named(const char* name) {
  WindowOptions o;
  o.Name = name;
  return o;
}
WindowOptions Scaled(int scale) {
  WindowOptions o;
  o.Scale = scale;
  return o;
}
WindowOptions FullScreen() {
  WindowOptions o;
  o.FullScreen = true;
  return o;
}
WindowOptions Seeded(std::optional<uint32_t> seed) {
  WindowOptions o;
  o.Seed = seed;
  return o;
}

// A fresh home folder with a user-dirs file naming its pictures folder,
// and the environment pointing there; restored at the end.
class WindowKeysTest : public ::testing::Test {
 protected:
  // The folder is called Bilder, not Pictures, so a picture found there proves the user-dirs file
  // was read and not the ~/Pictures fallback.
  std::string home, pictures;
  std::string savedHome, savedConfig;
  // These tell an unset variable from an empty one, so that TearDown can unset it again instead of
  // leaving it set to nothing.
  bool hadHome = false, hadConfig = false;

  void SetUp() override {
    UseDummyDrivers();
    // mkdtemp writes the final name over the six X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/windowkeysXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home = pattern;
    pictures = home + "/Bilder";
    ASSERT_EQ(mkdir(pictures.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((home + "/.config").c_str(), 0755), 0);
    // The file holds the text $HOME itself. It is resolved when the file is read, and by then HOME
    // is the fresh folder.
    NamePictures("\"$HOME/Bilder\"");
    // Both values are copied into strings before the changes below, because setenv and unsetenv
    // may invalidate what getenv returned.
    if (const char* h = getenv("HOME")) hadHome = true, savedHome = h;
    if (const char* c = getenv("XDG_CONFIG_HOME")) hadConfig = true, savedConfig = c;
    setenv("HOME", home.c_str(), 1);
    // By the XDG rules a set XDG_CONFIG_HOME takes the place of ~/.config, which would hide the
    // file just written.
    unsetenv("XDG_CONFIG_HOME");
  }
  void TearDown() override {
    if (hadHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
    if (hadConfig) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
    std::string command = "rm -rf '" + home + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  // Opening the stream truncates the file, so a second call replaces the folder instead of adding
  // a line. The temporary stream closes at the end of the statement, so the file is complete
  // before anything reads it. The value brings its own quotes.
  void NamePictures(const std::string& value) {
    std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=" << value << "\n";
  }
  // Names come in readdir order, which is not sorted. A folder that cannot be opened gives an
  // empty list, the same as an empty folder.
  std::vector<std::string> Files(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
      while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') names.push_back(e->d_name);
      closedir(d);
    }
    return names;
  }
};

// Holds what the program got: bytes from ReadKey, and from a key handler the code for a press and
// the negated code for a release. All tests share it, so a test that uses it clears it first.
std::vector<int> Seen;

void Open(int driver, int mode) {
  InitGraph(driver, mode, "");
  // Ends the run with code 1 when graphics did not start, so nothing after it draws without a
  // screen.
  if (GraphResult() != grOk) Halt(1);
}

// SDL_PushEvent copies the event, so the address of a parameter is good enough. It returns 1 when
// the event was queued and 0 when a filter dropped it. A failed ASSERT leaves only Push, and the
// calling program runs on.
void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
// A pushed event only waits in the queue; the pause lets the window work through it before the
// test looks at the result.
void Settle() { Delay(5); }

// A picture with something in every row and column.
void DrawPattern() {
  // The colour changes every three rows, so a shifted or wrongly stretched picture does not match.
  // Row 80 would be colour 26 % 16 = 10, but the bar below paints 14 over it from x 100 to 200.
  for (int y = 0; y <= GetMaxY(); ++y) {
    SetColor((y / 3) % 16);
    Line(0, y, GetMaxX(), y);
  }
  SetFillStyle(SolidFill, 14);
  Bar(100, 50, 200, 120);
}

TEST_F(WindowKeysTest, F11TogglesFullScreenAndTheProgramSeesNothingOfIt) {
  // Static because the lambda captures nothing; the values are still there once the run is over.
  static bool afterFirst, afterSecond;
  static PictureRect full;
  static int windowW, windowH;
  Seen.clear();
  RunWindowed([] {
    Open(Detect, 0);
    Push(KeyEvent(true, SDL_SCANCODE_F11));
    Push(KeyEvent(false, SDL_SCANCODE_F11));
    Settle();
    afterFirst = WindowFullScreen();
    // Read while full screen is on, since the next F11 changes the geometry.
    full = WindowGeometry().Picture;
    Push(KeyEvent(true, SDL_SCANCODE_F11));
    Push(KeyEvent(false, SDL_SCANCODE_F11));
    // Return follows the F11 pair, so its byte 13 shows that ordinary keys still arrive and that
    // nothing came before it.
    Push(KeyEvent(true, SDL_SCANCODE_RETURN));
    Settle();
    afterSecond = WindowFullScreen();
    windowW = WindowGeometry().WindowW;
    windowH = WindowGeometry().WindowH;
    while (KeyPressed()) Seen.push_back(ReadKey());
    // Held keys: F11 gives the handler nothing either.
    SetKeyEventHandler([](int code, bool down) { Seen.push_back(down ? code : -code); });
    Push(KeyEvent(true, SDL_SCANCODE_F11));
    Push(KeyEvent(false, SDL_SCANCODE_F11));
    Push(KeyEvent(true, SDL_SCANCODE_W));
    Settle();
    // Takes the handler away before the program ends, so no later key reaches Seen.
    SetKeyEventHandler(nullptr);
  });
  EXPECT_TRUE(afterFirst);
  EXPECT_FALSE(afterSecond);
  // The dummy display is 1024 x 768: the picture fills it; leaving full
  // screen, the window is the size it opened with again.
  EXPECT_EQ((std::vector<int>{full.X, full.Y, full.W, full.H}), (std::vector<int>{0, 0, 1024, 768}));
  // Twice the size would be 1280 x 960, more than the 1024 x 768 display holds, so the window
  // opened at 640 x 480.
  EXPECT_EQ(windowW, 640);
  EXPECT_EQ(windowH, 480);
  // 13 is Return's byte from ReadKey and 17 the code of W from the handler. Anything F11 let
  // through would stand as an extra entry.
  EXPECT_EQ(Seen, (std::vector<int>{13, 17}));
}

TEST_F(WindowKeysTest, PrintScreenSavesThePictureShownIntoThePicturesFolder) {
  static std::vector<uint32_t> expected;
  Seen.clear();
  testing::internal::CaptureStderr();
  // Taken before the run in whole seconds, so the stamp in the file name cannot be earlier.
  const time_t before = time(nullptr);
  RunWindowed(
      [] {
        Open(Detect, 0);
        DrawPattern();
        MouseShowCursor();  // the arrow is not part of the saved picture
        // Puts the arrow inside the bar of colour 14, where a pixel of the arrow in the saved file
        // would be noticed.
        Push(MotionEvent(150, 80));
        Push(KeyEvent(true, SDL_SCANCODE_PRINTSCREEN));
        Push(KeyEvent(false, SDL_SCANCODE_PRINTSCREEN));
        Settle();
        // Taken inside the run, while the page still exists, and with nothing drawn since the key
        // was pressed.
        expected = ShownPicture(VisiblePagePixels(), 640, 480);
        while (KeyPressed()) Seen.push_back(ReadKey());
      },
      Named("shot"));
  const std::string err = testing::internal::GetCapturedStderr();
  const std::vector<std::string> files = Files(pictures);
  ASSERT_EQ(files.size(), 1u) << err;
  const std::string& name = files[0];
  // shot-YYYYMMDD-HHMMSS.png, stamped with the time of the key.
  ASSERT_EQ(name.size(), std::string("shot-20240101-120000.png").size()) << name;
  EXPECT_EQ(name.substr(0, 5), "shot-");
  EXPECT_EQ(name.substr(name.size() - 4), ".png");
  std::tm local{};
  localtime_r(&before, &local);
  const std::string earliest = ScreenshotName("shot", local);
  // Plain string comparison is enough: the stamp runs from year down to second in fixed widths, so
  // text order is time order. For example shot-20240101-115959.png sorts before
  // shot-20240101-120000.png.
  EXPECT_GE(name, earliest);
  EXPECT_EQ(err, pictures + "/" + name + "\n");
  EXPECT_TRUE(Seen.empty());

  const PngPicture png = ReadPng(pictures + "/" + name);
  // Must hold before the pixels are indexed below.
  ASSERT_TRUE(png.Valid());
  EXPECT_EQ(png.Width, 640);
  EXPECT_EQ(png.Height, 480);
  EXPECT_EQ(png.Pixels, expected);
  // The index is row times width plus column: 80 * 640 + 150 = 51350.
  EXPECT_EQ(png.Pixels[80 * 640 + 150], kPalette[14]);  // under the arrow: the page
}

TEST_F(WindowKeysTest, ShiftF12SavesThePictureAsPrintScreenDoesAndTheProgramSeesNothing) {
  static std::vector<uint32_t> expected;
  Seen.clear();
  testing::internal::CaptureStderr();
  RunWindowed(
      [] {
        Open(Detect, 0);
        DrawPattern();
        // The modifier state travels in each event, so F12 has to carry KMOD_LSHIFT itself as well
        // as follow the Shift press.
        Push(KeyEvent(true, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT));
        Push(KeyEvent(true, SDL_SCANCODE_F12, KMOD_LSHIFT));
        Push(KeyEvent(false, SDL_SCANCODE_F12, KMOD_LSHIFT));
        Push(KeyEvent(false, SDL_SCANCODE_LSHIFT));
        Settle();
        // One expected picture serves both files, because nothing is drawn between the two saves.
        expected = ShownPicture(VisiblePagePixels(), 640, 480);
        while (KeyPressed()) Seen.push_back(ReadKey());
        // Held keys: the handler hears Shift and F12's release, never a
        // press of F12.
        SetKeyEventHandler([](int code, bool down) { Seen.push_back(down ? code : -code); });
        // The right Shift this time, so both Shift keys are shown to work, and this save happens
        // with a key handler installed.
        Push(KeyEvent(true, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT));
        Push(KeyEvent(true, SDL_SCANCODE_F12, KMOD_RSHIFT));
        Push(KeyEvent(false, SDL_SCANCODE_F12, KMOD_RSHIFT));
        Settle();
        SetKeyEventHandler(nullptr);
      },
      Named("shift"));
  const std::string err = testing::internal::GetCapturedStderr();
  const std::vector<std::string> files = Files(pictures);
  ASSERT_EQ(files.size(), 2u) << err;
  for (const std::string& f : files) {
    EXPECT_EQ(f.substr(0, 6), "shift-");
    const PngPicture png = ReadPng(pictures + "/" + f);
    ASSERT_TRUE(png.Valid()) << f;
    EXPECT_EQ(png.Pixels, expected) << f;
  }
  // The first round adds nothing through ReadKey. In the second, 0x36 is the right Shift going
  // down and -0x58 is F12 coming up.
  EXPECT_EQ(Seen, (std::vector<int>{0x36, -0x58}));
}

TEST_F(WindowKeysTest, TheTwoPageModeIsSavedFourByThreeAndNamesAreNeverReused) {
  static std::vector<uint32_t> expected;
  testing::internal::CaptureStderr();
  RunWindowed(
      [] {
        Open(VGA, VGAMed);
        // Page 1 is both shown and drawn on, so a save that took page 0 would lack the pattern.
        SetVisualPage(1);
        SetActivePage(1);
        DrawPattern();
        // All three presses are queued before the one pause, so the saves follow each other
        // closely and compete for the same name.
        for (int i = 0; i < 3; ++i) {
          Push(KeyEvent(true, SDL_SCANCODE_PRINTSCREEN));
          Push(KeyEvent(false, SDL_SCANCODE_PRINTSCREEN));
        }
        Settle();
        expected = ShownPicture(VisiblePagePixels(), 640, 350);
      },
      Named("duel"));
  const std::string err = testing::internal::GetCapturedStderr();
  const std::vector<std::string> files = Files(pictures);
  // Three pictures in (most likely) one second: the later ones get -2, -3.
  ASSERT_EQ(files.size(), 3u) << err;
  for (const std::string& f : files) {
    const PngPicture png = ReadPng(pictures + "/" + f);
    ASSERT_TRUE(png.Valid()) << f;
    // The page has 350 rows, but at 4:3 a width of 640 is shown 640 * 3 / 4 = 480 lines high, and
    // the file holds the shown lines.
    EXPECT_EQ(png.Height, 480);
    EXPECT_EQ(png.Pixels, expected) << f;
  }
}

TEST_F(WindowKeysTest, WithoutAPicturesFolderTheCurrentFolderAndAFolderThatCannotBeWrittenOneLine) {
  // The named folder is missing and there is no ~/Pictures: the current folder.
  NamePictures("\"$HOME/missing\"");
  char cwd[4096];
  // The current folder belongs to the whole process, so it is kept here and put back below.
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(home.c_str()), 0);
  EXPECT_EQ(PicturesFolder(), ".");
  // The user-dirs file still names the missing folder; the new ~/Pictures alone changes the
  // answer.
  ASSERT_EQ(mkdir((home + "/Pictures").c_str(), 0755), 0);
  EXPECT_EQ(PicturesFolder(), home + "/Pictures");
  // Going back matters: TearDown deletes the home folder, and the process must not be left
  // standing in it.
  ASSERT_EQ(chdir(cwd), 0);

  // A folder nobody can write to, not even root.
  NamePictures("\"/proc\"");
  static int code;
  static bool goesOn;
  // A static keeps its value when the test is repeated in one process, so it is reset before each
  // run.
  goesOn = false;
  testing::internal::CaptureStderr();
  // RunWindowed returns the program's Halt code. The 4 differs from the 1 of a failed Open, so it
  // shows that the program went on past the failed save.
  code = RunWindowed(
      [] {
        Open(Detect, 0);
        Push(KeyEvent(true, SDL_SCANCODE_PRINTSCREEN));
        Settle();
        goesOn = true;
        Halt(4);
      },
      Named("plotter"));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 4);
  EXPECT_TRUE(goesOn);
  // rfind with position 0 can only match at the start, which makes this a prefix test. The reason
  // after the colon is left open.
  EXPECT_EQ(err.rfind("plotter: cannot save the picture in /proc: ", 0), 0u) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // The folder named exists, so a failed write there must not fall back to ~/Pictures.
  EXPECT_TRUE(Files(home + "/Pictures").empty());
}

// The title names the saved picture for a few seconds, then is the plain
// title again; a save that fails says so there too. Standard error keeps
// its one line either way.
TEST_F(WindowKeysTest, TheTitleNamesTheSavedPictureForAFewSecondsAndAFailedSaveSaysSo) {
  static std::string plain, saved, expired, failed, failedLater, noScreen;
  static bool untouchedBeforeTime;
  testing::internal::CaptureStderr();
  RunWindowed(
      [] {
        Open(Detect, 0);
        plain = ShownTitle();
        Push(KeyEvent(true, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT));
        Push(KeyEvent(true, SDL_SCANCODE_F12, KMOD_LSHIFT));
        Push(KeyEvent(false, SDL_SCANCODE_F12, KMOD_LSHIFT));
        Push(KeyEvent(false, SDL_SCANCODE_LSHIFT));
        Settle();
        saved = ShownTitle();
        // Read after the sign went up, so a full kTitleSignUs from here is past its end, while
        // half of it should still be within. Passing later times to PresentIfDue saves the test
        // from waiting.
        const uint64_t now = SteadyMicros();
        PresentIfDue(now + kTitleSignUs / 2);
        untouchedBeforeTime = ShownTitle() == saved;
        PresentIfDue(now + kTitleSignUs);
        expired = ShownTitle();
      },
      Named("shot"));
  std::string err = testing::internal::GetCapturedStderr();
  const std::vector<std::string> files = Files(pictures);
  ASSERT_EQ(files.size(), 1u) << err;
  EXPECT_EQ(err, pictures + "/" + files[0] + "\n");
  EXPECT_FALSE(plain.empty());
  // The title shortens the home folder to ~, while standard error above gives the full path.
  EXPECT_EQ(saved, plain + " - saved ~/Bilder/" + files[0]);
  EXPECT_TRUE(untouchedBeforeTime);
  EXPECT_EQ(expired, plain);

  NamePictures("\"/proc\"");
  testing::internal::CaptureStderr();
  RunWindowed(
      [] {
        Open(Detect, 0);
        Push(KeyEvent(true, SDL_SCANCODE_PRINTSCREEN));
        Settle();
        failed = ShownTitle();
        PresentIfDue(SteadyMicros() + kTitleSignUs);
        failedLater = ShownTitle();
        // Graphics mode left: the window stays, with nothing to save.
        CloseGraph();
        // The title was plain again before this key, so the text read next can only come from this
        // press.
        Push(KeyEvent(true, SDL_SCANCODE_PRINTSCREEN));
        Settle();
        noScreen = ShownTitle();
      },
      Named("plotter"));
  err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.rfind("plotter: cannot save the picture in /proc: ", 0), 0u) << err;
  EXPECT_EQ(failed, plain + " - cannot save the picture in /proc");
  // The plain title was taken in the run named "shot" and still fits this one named "plotter", so
  // the title does not depend on that name.
  EXPECT_EQ(failedLater, plain);
  EXPECT_EQ(noScreen, plain + " - no picture to save");
}

// Needs no fixture: the home and current folders are passed in as text, so no file or environment
// variable is involved.
TEST(PictureSaveSign, NamesThePathAsPeopleReadIt) {
  // An empty saved path means no file was written; then screen chooses between the two failure
  // texts, and folder appears only in the one for a failed save.
  struct Case {
    const char* saved;
    bool screen;
    const char* folder;
    const char* home;
    const char* sign;
  };
  // The check passes /home/ann/work as the current folder, so ./duel-20270103-152413.png first
  // becomes a path in there and then ~/work/duel-20270103-152413.png. Home is cut off only at a
  // whole folder name: /home/annex keeps its full path under the home /home/ann.
  const Case cases[] = {
      {"/home/ann/Pictures/plotter-20270103-152413.png", true, "", "/home/ann",
       "saved ~/Pictures/plotter-20270103-152413.png"},
      {"/home/ann/Pictures/a.png", true, "", "/home/ann/", "saved ~/Pictures/a.png"},
      {"/home/annex/a.png", true, "", "/home/ann", "saved /home/annex/a.png"},  // another folder
      {"/srv/pictures/a.png", true, "", "/home/ann", "saved /srv/pictures/a.png"},
      {"/home/ann/a.png", true, "", "/", "saved /home/ann/a.png"},  // a root home shortens nothing
      {"/home/ann/a.png", true, "", "", "saved /home/ann/a.png"},
      {"./duel-20270103-152413.png", true, "", "/home/ann", "saved ~/work/duel-20270103-152413.png"},
      {"", true, "/proc", "/home/ann", "cannot save the picture in /proc"},
      {"", true, ".", "/home/ann", "cannot save the picture in ~/work"},
      {"", true, "/home/ann", "/home/ann", "cannot save the picture in ~"},
      {"", false, "/home/ann/Pictures", "/home/ann", "no picture to save"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PictureSaveSign(c.saved, c.screen, c.folder, c.home, "/home/ann/work"), c.sign) << c.saved;
  // In the root folder a relative name gains one slash, not two.
  EXPECT_EQ(PathForPeople("./a.png", "/home/ann", "/"), "/a.png");
}

TEST_F(WindowKeysTest, ScaleAndFullScreenChooseHowTheWindowOpens) {
  struct Case {
    WindowOptions options;
    int windowW, windowH;
    bool full;
  };
  // Each run overwrites both, so they are compared before the next case starts.
  static ViewGeometry g;
  static bool full;
  // A scale that is asked for is kept even when it is larger than the display: 3 gives 640 * 3 =
  // 1920 by 480 * 3 = 1440 on a screen of 1024 x 768. The full screen row has sizes of 0 because
  // they are not compared.
  const Case cases[] = {
      {WindowOptions{}, 640, 480, false},  // the dummy screen has no room for twice
      {Scaled(1), 640, 480, false},
      {Scaled(3), 1920, 1440, false},
      {FullScreen(), 0, 0, true},
  };
  for (const Case& c : cases) {
    RunWindowed(
        [] {
          // This mode has 350 rows, so the expected heights are multiples of the 480 shown lines
          // and not of the page's rows.
          Open(VGA, VGAMed);
          g = WindowGeometry();
          full = WindowFullScreen();
        },
        c.options);
    EXPECT_EQ(full, c.full) << c.options.Scale;
    if (c.full) continue;
    EXPECT_EQ(g.WindowW, c.windowW) << c.options.Scale;
    EXPECT_EQ(g.WindowH, c.windowH) << c.options.Scale;
    EXPECT_EQ(g.Picture.W, c.windowW) << c.options.Scale;
  }
}

TEST_F(WindowKeysTest, AGivenSeedMakesRandomizeRepeatable) {
  static std::vector<int> drawn;
  // Returns a copy of the static list, since the next call clears it.
  auto draw = [](std::optional<uint32_t> seed) {
    drawn.clear();
    RunWindowed(
        [] {
          Randomize();
          for (int i = 0; i < 8; ++i) drawn.push_back(Random(1000000));
        },
        Seeded(seed));
    return drawn;
  };
  const std::vector<int> a = draw(77), b = draw(77), c = draw(78);
  EXPECT_EQ(a, b);
  // Eight draws below a million would hardly agree by chance, so equal lists would mean the seed
  // is ignored.
  EXPECT_NE(a, c);
}

}  // namespace
