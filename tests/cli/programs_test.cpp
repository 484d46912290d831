// Both programs run as a user runs them from a shell: exit codes, what
// goes to standard output and standard error, and --render on a machine
// without a display.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/plotterargs.h"
#include "cli/duelargs.h"
#include "cli/plotterrender.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "tests/support/pngread.h"

namespace {

// Starts the plotter and duel programs as child processes and checks what a shell user would see:
// the exit code, both output streams and the files left behind. RunProgram gathers the outcome of
// a child in a Ran, and the tests compare it with the texts and codes they expect. Code 0 stands
// for success, 1 for a window or picture file that could not be opened, and 2 for a command line
// or lesson that was refused. Some tests also draw the same picture in this process with
// DrawPlotterPicture and compare the headless screen with the PNG the child wrote.
struct Ran {
  int code = -1;
  std::string out, err;
};

// Reads the whole file. One that cannot be opened gives an empty string and no error, so a check
// for empty text does not prove that the file exists.
std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the program with no display at all: no X or Wayland server named,
// and a video driver that does not exist, so any attempt at a window fails.
Ran RunProgram(const char* program, const std::vector<std::string>& args) {
  char folder[] = "/tmp/programsXXXXXX";
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns a Ran.
  EXPECT_NE(mkdtemp(folder), nullptr);
  // The streams go to files rather than pipes, so the child can write any amount without the
  // parent having to read at the same time.
  const std::string out = std::string(folder) + "/out", err = std::string(folder) + "/err";
  const pid_t pid = fork();
  if (pid == 0) {
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = open("/dev/null", O_RDONLY);
    dup2(o, 1);
    dup2(e, 2);
    // Standard input is /dev/null, so a program that reads it meets the end at once instead of
    // waiting for the terminal.
    dup2(in, 0);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // execv wants pointers to non-const characters but does not change them. The list begins with
    // the program's own name and must end with a null pointer; the strings stay owned by args,
    // which live until the exec.
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program, argv.data());
    // Reached only if execv failed. _exit leaves without running the exit handlers or flushing the
    // buffers copied from the test process, and 127, the code shells use for a command not found,
    // matches none of the codes expected here.
    _exit(127);
  }
  Ran r;
  int status = 0;
  // The files are read only after the child has ended, when its output is complete.
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code and gives -1, so a crash cannot pass for an
  // ordinary failure.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = Slurp(out);
  r.err = Slurp(err);
  unlink(out.c_str());
  unlink(err.c_str());
  rmdir(folder);
  return r;
}

// Without a line break find returns npos and the whole text is returned.
std::string FirstLine(const std::string& s) { return s.substr(0, s.find('\n')); }

TEST(Programs, HelpAndVersionOnStandardOutputWithExitCodeZero) {
  struct Case {
    const char* program;
    const char* name;
    std::string usage;
  };
  // The expected usage comes from the same functions the programs are built with, so rewording the
  // help needs no change here.
  const Case cases[] = {{PLOTTER_PROGRAM, "plotter", PlotterUsage()}, {DUEL_PROGRAM, "duel", DuelUsage()}};
  for (const Case& c : cases) {
    for (const char* help : {"--help", "-h"}) {
      const Ran r = RunProgram(c.program, {help});
      EXPECT_EQ(r.code, 0) << c.name;
      EXPECT_EQ(r.out, c.usage);
      EXPECT_EQ(r.err, "");
    }
    const Ran v = RunProgram(c.program, {"--version"});
    EXPECT_EQ(v.code, 0);
    EXPECT_EQ(v.out, std::string(c.name) + " " + ProgramVersion() + "\n");
    EXPECT_EQ(v.err, "");
  }
}

TEST(Programs, FaultsGoToStandardErrorWithExitCodeTwoBeforeAnyWindow) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
    std::string firstLine;
    // True where the fault lies in the options and a hint at --help follows; false for a faulty
    // expression, whose message stands alone.
    bool usage;
  };
  const std::vector<Case> cases = {
      {PLOTTER_PROGRAM, {"--bogus"}, "plotter: unknown option '--bogus'", true},
      {PLOTTER_PROGRAM, {"--style", "4"}, "plotter: --style must be 1, 2 or 3, not '4'", true},
      {PLOTTER_PROGRAM, {"x", "sin(x"}, "plotter: expression 2 'sin(x': Please add \")\"", false},
      {DUEL_PROGRAM, {"--size", "101"}, "duel: --size must be a whole number from 2 to 100, not '101'", true},
      {DUEL_PROGRAM, {"--frame-ms"}, "duel: option '--frame-ms' needs a value", true},
  };
  for (const Case& c : cases) {
    const Ran r = RunProgram(c.program, c.args);
    EXPECT_EQ(r.code, 2) << c.firstLine;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(FirstLine(r.err), c.firstLine);
    // A fault in the use of the options: the one line, then where to look.
    const std::string rest = r.err.substr(r.err.find('\n') + 1);
    // The name is what stands before the first colon: plotter or duel.
    const std::string name = c.firstLine.substr(0, c.firstLine.find(':'));
    // The comparison covers everything after the first line, so one extra line of output fails the
    // test.
    EXPECT_EQ(rest, c.usage ? "Try '" + name + " --help'.\n" : "") << r.err;
  }
}

TEST(Programs, WithoutADisplayTheWindowCannotOpen) {
  // The check of the test itself: a plain start needs a window and fails.
  EXPECT_EQ(RunProgram(PLOTTER_PROGRAM, {}).code, 1);
  // The size is valid, so code 1 comes from the window; a fault in the arguments would give 2.
  EXPECT_EQ(RunProgram(DUEL_PROGRAM, {"--size", "5"}).code, 1);
}

TEST(Programs, RenderWritesTheHeadlessScreenWithoutADisplay) {
  char folder[] = "/tmp/renderXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/graphs.png";
  const std::vector<std::string> args = {"--render", path, "--style", "3", "sin(x)", "x*x-y*y-1",
                                         "--view", "1,0,0.02"};
  const Ran r = RunProgram(PLOTTER_PROGRAM, args);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  const PngPicture png = ReadPng(path);
  ASSERT_TRUE(png.Valid());

  // Skipping two words drops --render and its path; the style, expressions and view that remain
  // are those the child was given.
  const PlotterCommand c = ParsePlotterArgs(std::vector<std::string>(args.begin() + 2, args.end()));
  ASSERT_TRUE(DrawPlotterPicture(c.Start));
  // The sizes are checked first because the loop uses the PNG's size to index both the picture and
  // the headless screen.
  ASSERT_EQ(png.Width, HeadlessWidth());
  ASSERT_EQ(png.Height, HeadlessHeight());
  int differ = 0;
  for (int y = 0; y < png.Height; y++)
    for (int x = 0; x < png.Width; x++)
      differ += png.Pixels[size_t(y) * png.Width + x] != kPalette[HeadlessVisualPixel(x, y)];
  EXPECT_EQ(differ, 0);
  unlink(path.c_str());

  // A folder that does not exist: one line, exit code 1.
  const Ran bad = RunProgram(PLOTTER_PROGRAM, {"--render", std::string(folder) + "/no/such.png"});
  EXPECT_EQ(bad.code, 1);
  EXPECT_EQ(bad.err.rfind("plotter: cannot write ", 0), 0u) << bad.err;
  // Exactly one line break: the message is a single line, with no usage hint after it.
  EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1);
  rmdir(folder);
}

TEST(Programs, ALessonWithBadLinesNamesEachAndStartsNothing) {
  char folder[] = "/tmp/lessonprogramXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/lesson.txt";
  const std::string text = "f = sin(x)\nf = sin(x\n# fine\nlang = fr\nstyle = 2\n";
  // The unnamed stream is destroyed at the end of the statement, which closes the file before the
  // program reads it.
  std::ofstream(path) << text;
  const Ran r = RunProgram(PLOTTER_PROGRAM, {"--lesson", path});
  EXPECT_EQ(r.code, 2);  // not 1: no window was tried
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "plotter: " + path + ":2: expression 'sin(x': Please add \")\"\n"
                   "plotter: " + path + ":4: lang must be en, ru or lat, not 'fr'\n");
  EXPECT_EQ(Slurp(path), text);
  unlink(path.c_str());
  rmdir(folder);
}

TEST(Programs, WithoutADisplayALessonIsLeftByteForByte) {
  char folder[] = "/tmp/lessonnowindowXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/lesson.txt";
  // Carriage returns, blanks and a comment are there so that even a rewrite with the same meaning
  // would change the bytes.
  const std::string text = "f = sin(x)\r\nf = x*x\r\n# by hand\r\n";
  std::ofstream(path, std::ios::binary) << text;
  // The command line changes the session, which never starts.
  const Ran r = RunProgram(PLOTTER_PROGRAM, {"--lesson", path, "cos(x)", "--style", "2"});
  // The lesson and the options were accepted; code 1 comes from the window.
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "plotter: cannot open a window: no display (is DISPLAY set?)\n");
  EXPECT_EQ(Slurp(path), text);
  unlink(path.c_str());
  EXPECT_EQ(rmdir(folder), 0);  // nothing else was left there
}

TEST(Programs, RenderRefusesTheLessonAndFilesThatAreNoPlainFiles) {
  char folder[] = "/tmp/renderrefusedXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string lesson = std::string(folder) + "/lesson.txt", link = std::string(folder) + "/link",
                    fifo = std::string(folder) + "/fifo";
  std::ofstream(lesson) << "f = x\n";
  // The target is relative to the folder of the link, so the link leads to the lesson beside it.
  ASSERT_EQ(symlink("lesson.txt", link.c_str()), 0);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The lesson is refused under its own path and through the link, so comparing names would not be
  // enough. The message quotes the path as it was given.
  for (const std::string& target : {lesson, link}) {
    const Ran r = RunProgram(PLOTTER_PROGRAM, {"--lesson", lesson, "--render", target});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "plotter: --render '" + target + "' is the lesson file; the picture would replace the lesson\n");
  }
  EXPECT_EQ(Slurp(lesson), "f = x\n");
  // A FIFO nobody reads would block the writer for ever.
  const Ran r = RunProgram(PLOTTER_PROGRAM, {"--render", fifo, "x"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "plotter: --render needs a plain file; '" + fifo + "' is not one\n");
  // unlink on the link removes the link itself and not what it points to.
  for (const std::string& p : {lesson, link, fifo}) unlink(p.c_str());
  EXPECT_EQ(rmdir(folder), 0);
}

TEST(Programs, RenderReadsTheLessonAndNeverWritesIt) {
  char folder[] = "/tmp/lessonrenderXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string lesson = std::string(folder) + "/lesson.txt";
  const std::string picture = std::string(folder) + "/lesson.png";
  const std::string text = "f=sin(x)*a\na=3\nstyle=3\nview=1,0,0.02\n";
  std::ofstream(lesson) << text;
  // The function on the command line is added after the one in the lesson, which is why sin(x)*a
  // comes before x/2 in the start built below.
  const Ran r = RunProgram(PLOTTER_PROGRAM, {"--render", picture, "--lesson", lesson, "x/2"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Slurp(lesson), text);
  const PngPicture png = ReadPng(picture);
  ASSERT_TRUE(png.Valid());
  // The same picture from the command line alone, with a set by hand.
  PlotterCommand c = ParsePlotterArgs({"--style", "3", "--view", "1,0,0.02", "sin(x)*a", "x/2"});
  // Parameter values are passed in the start behind a flag, as the view is. Slot 1 belongs to a,
  // which the lesson sets to 3.
  c.Start.ParametersGiven = true;
  c.Start.Parameters[1] = 3;
  ASSERT_TRUE(DrawPlotterPicture(c.Start));
  int differ = 0;
  for (int y = 0; y < png.Height; y++)
    for (int x = 0; x < png.Width; x++)
      differ += png.Pixels[size_t(y) * png.Width + x] != kPalette[HeadlessVisualPixel(x, y)];
  EXPECT_EQ(differ, 0);
  unlink(picture.c_str());
  unlink(lesson.c_str());
  rmdir(folder);
}

}  // namespace

TEST(Programs, RenderWritesAnSvgAnEnlargedPngAndTheCoordinateWindowAlone) {
  char folder[] = "/tmp/worksheetXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string svg = std::string(folder) + "/worksheet.svg", png = std::string(folder) + "/worksheet.png";
  // With --render, --scale enlarges the picture: 640 by 444 doubled gives 1280 by 888, while the
  // viewBox keeps the page's own units.
  const Ran a = RunProgram(PLOTTER_PROGRAM, {"--render", svg, "--style", "2", "--plot-only", "--scale", "2", "sin(x)"});
  EXPECT_EQ(a.code, 0) << a.err;
  EXPECT_EQ(a.err, "");
  const std::string text = Slurp(svg);
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  EXPECT_NE(text.find("width=\"1280\" height=\"888\" viewBox=\"0 21 640 444\""), std::string::npos);
  const Ran b = RunProgram(PLOTTER_PROGRAM, {"--render", png, "--style", "2", "--plot-only", "--scale", "4", "sin(x)"});
  EXPECT_EQ(b.code, 0) << b.err;
  const PngPicture picture = ReadPng(png);
  // For a PNG the scale multiplies the pixels themselves, here by four in both directions.
  EXPECT_EQ(picture.Width, 4 * 640);
  EXPECT_EQ(picture.Height, 4 * 444);
  unlink(svg.c_str());
  unlink(png.c_str());
  rmdir(folder);
}

TEST(Programs, MalformedPictureOptionsAreRefusedBeforeAnythingIsWritten) {
  char folder[] = "/tmp/badpictureXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/picture.svg";
  // Besides scales that are out of range, not whole or empty, the cases cover --plot-only with a
  // value, --plot-only without --render, and --scale as the last word with no value after it.
  const std::vector<std::vector<std::string>> cases = {
      {"--render", path, "--scale", "0"},   {"--render", path, "--scale", "9"},
      {"--render", path, "--scale", "2x"},  {"--render", path, "--scale", ""},
      {"--render", path, "--scale", "1.5"}, {"--render", path, "--scale=-3"},
      {"--render", path, "--plot-only=yes"}, {"--plot-only", "sin(x)"},
      {"--render", path, "--scale"},
  };
  for (const std::vector<std::string>& args : cases) {
    const Ran r = RunProgram(PLOTTER_PROGRAM, args);
    const std::string shown = args.back();
    EXPECT_EQ(r.code, 2) << shown;
    EXPECT_EQ(r.out, "") << shown;
    // The fault in the first line, with the program's name.
    const std::string first = r.err.substr(0, r.err.find('\n'));
    EXPECT_EQ(first.rfind("plotter: ", 0), 0u) << first;
    // Either option name will do, since the list mixes faults of both.
    EXPECT_TRUE(first.find("--scale") != std::string::npos || first.find("--plot-only") != std::string::npos)
        << first;
    // access must fail because no file may exist. All cases share one path, so a file left by one
    // would also show up in those after it.
    EXPECT_NE(access(path.c_str(), F_OK), 0) << shown;
  }
  rmdir(folder);
}
