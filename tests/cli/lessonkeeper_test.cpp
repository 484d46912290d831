// The lesson kept on disk: at rest, at every end, never over another
// session's, in the state folder when it cannot be written where it is,
// and its bytes (byte order mark, line ends, control bytes, links).
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/lesson.h"
#include "cli/lessonkeeper.h"
#include "cli/plotterargs.h"
#include "platform/filewrite.h"
#include "plotter/plot/view.h"
#include "plotter/shell/mainloop.h"
#include "tests/plotter/plotter_support.h"
#include "tests/support/files.h"

namespace {

// A fresh folder for one test, with the user's state folder inside it.
class Keeping : public testing::Test {
 protected:
  std::string folder, state;
  std::string savedState;
  bool hadState = false;
  void SetUp() override {
    char name[] = "/tmp/keepingXXXXXX";
    folder = mkdtemp(name) != nullptr ? name : "";
    state = folder + "/state";
    const char* s = std::getenv("XDG_STATE_HOME");
    hadState = s != nullptr;
    if (hadState) savedState = s;
    setenv("XDG_STATE_HOME", state.c_str(), 1);
  }
  void TearDown() override {
    FileWriteFault = FileWriteFaults{};
    if (hadState) setenv("XDG_STATE_HOME", savedState.c_str(), 1);
    else unsetenv("XDG_STATE_HOME");
    RemoveTree(folder);
  }
  std::string File(const std::string& name) const { return folder + "/" + name; }
  std::string Kept(const std::string& name) const { return state + "/velkorin/lessons/" + name; }
};

PlotterCommand WithLesson(const std::string& path, std::vector<std::string> more = {}) {
  more.insert(more.begin(), {"--lesson", path});
  return ParsePlotterArgs(more);
}

// Runs the plotter on the command's lesson as the executable does, up to
// the virtual time stopMs: the run then simply stops, as a SIGKILL or a
// power cut would stop it, so only the saves at rest have happened.
RunResult RunUntil(const PlotterCommand& c, const Script& s, uint64_t stopMs, bool screenOpens = true) {
  StartKeepingLesson(c.Lesson);
  HeadlessOptions options;
  options.TimeLimitMs = stopMs;
  options.IdleLimitMs = 1000000;
  options.ScreenOpens = screenOpens;
  return RunHeadless(s, [&] { PlotterMainKeepingLesson(c.Start); }, options);
}

const char* const kLesson = "f = sin(x)\nview = 0,0,0.03\n";

TEST_F(Keeping, AChangeIsOnDiskWithinTwoSecondsOnceTheProgramRests) {
  const std::string path = File("L");
  Put(path, kLesson);
  const PlotterCommand c = WithLesson(path);
  Script s;
  s.Wait(100).Type("+");  // zoom in at 0.1 s
  // Not while the user is still at it: a third of a second later the file is as it was.
  RunUntil(c, s, 100 + 300);
  EXPECT_EQ(Slurp(path), kLesson);
  // Two seconds later it holds the new view, with no end of the program.
  RunUntil(c, s, 100 + 2000);
  EXPECT_EQ(Slurp(path), "f = sin(x)\nview = 0,0,0.02\n");
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"L"});
}

TEST_F(Keeping, ASessionThatNeverStartedWritesNothing) {
  const std::string path = File("L");
  Put(path, kLesson);
  const PlotterCommand c = WithLesson(path, {"cos(x)", "--style", "2"});
  const RunResult r = RunUntil(c, Script().Wait(5000), 10000, false);  // no window
  EXPECT_EQ(r.End, RunEnd::Exit);
  EXPECT_TRUE(FinishKeepingLesson());
  EXPECT_EQ(Slurp(path), kLesson);
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"L"});
}

TEST_F(Keeping, EveryEndOfTheProgramKeepsTheSession) {
  struct End {
    const char* how;
    Script script;
  };
  const std::vector<End> ends = {
      {"Esc", Script().Wait(100).Type("+").Wait(SettleMs).Esc()},
      {"the window closed", Script().Wait(100).Type("+").Wait(SettleMs).CloseWindow()},
      {"the window closed in a dialog", [] {
         Script s;
         s.Wait(100).Type("+").Wait(SettleMs);
         ChooseMenu(s, MenuFunction, ItemCreate);
         return s.Type("x/2").CloseWindow();
       }()},
  };
  for (const End& end : ends) {
    const std::string path = File("L");
    Put(path, kLesson);
    const PlotterCommand c = WithLesson(path);
    EXPECT_EQ(RunUntil(c, end.script, 100000).End, RunEnd::Exit) << end.how;
    EXPECT_TRUE(FinishKeepingLesson()) << end.how;
    EXPECT_EQ(Slurp(path), "f = sin(x)\nview = 0,0,0.02\n") << end.how;
  }
}

TEST_F(Keeping, AnEditThatWasNeverEnteredIsNotKept) {
  const std::string path = File("L");
  Put(path, kLesson);
  const PlotterCommand c = WithLesson(path);
  // Function/Edit: the text has "+1" and then "(" typed after it, and the
  // box waits; then the window closes.
  Script s;
  s.Wait(100).Type("+").Wait(SettleMs);
  ChooseMenu(s, MenuFunction, ItemEdit);
  s.Type("+1").Wait(3000).Type("(").Wait(3000).CloseWindow();
  // At rest in the dialog the zoom is on disk, the edit is not.
  RunUntil(c, s, 5000);
  EXPECT_EQ(Slurp(path), "f = sin(x)\nview = 0,0,0.02\n");
  RunUntil(c, s, 100000);
  EXPECT_TRUE(FinishKeepingLesson());
  EXPECT_EQ(Slurp(path), "f = sin(x)\nview = 0,0,0.02\n");
}

TEST_F(Keeping, NoSessionOverwritesAnothersAndEachStaysInItsOwnFile) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "node gives a WebAssembly program no way to redirect its standard streams";
#endif
  const std::string path = File("L");
  Put(path, kLesson);
  // Three sessions start on the same file; the first one's save lands.
  const PlotterCommand first = WithLesson(path), second = WithLesson(path), third = WithLesson(path);
  RunUntil(first, Script().Wait(100).Type("-"), 2000);
  const std::string firsts = "f = sin(x)\nview = 0,0,0.045\n";
  ASSERT_EQ(Slurp(path), firsts);
  // The second notices at its first save, goes aside, and its later
  // saves go there too.
  testing::internal::CaptureStderr();
  RunUntil(second, Script().Wait(100).Type("+").Wait(2000).Type("+"), 4500);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "plotter: " + path + " changed on disk while the plotter ran; it is left as it is, and this "
            "session's lesson went to " + path + ".new\n");
  EXPECT_EQ(Slurp(path), firsts);
  EXPECT_EQ(Slurp(path + ".new"), "f = sin(x)\nview = 0,0,0.013333333333333334\n");
  // The third takes the next free name, ending with Esc.
  testing::internal::CaptureStderr();
  RunUntil(third, Script().Wait(100).Extended(0x4D).Esc(), 100000);
  FinishKeepingLesson();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "plotter: " + path + " changed on disk while the plotter ran; it is left as it is, and this "
            "session's lesson went to " + path + ".new.2\n");
  EXPECT_EQ(Slurp(path + ".new.2"), "f = sin(x)\nview = 1,0,0.03\n");
  EXPECT_EQ(Slurp(path), firsts);
  EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"L", "L.new", "L.new.2"}));
}

// Another plotter in the middle of its save holds the folder's turn: a
// save waits for it, and then finds the file that plotter wrote, instead
// of replacing it unseen (two sessions that both found the file unchanged
// lost the first one's lesson).
TEST_F(Keeping, ASaveWaitsForAnotherPlottersSaveInTheSameFolder) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "no second process writes a file in the page";
#endif
  const std::string path = File("L");
  Put(path, kLesson);
  const PlotterCommand c = WithLesson(path);
  ASSERT_EQ(c.Outcome.Action, CommandOutcome::Run) << c.Outcome.Error;
  PlotterStart now = c.Start;
  now.Functions.push_back("x/2");
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(dir, 0);
  ASSERT_EQ(flock(dir, LOCK_EX), 0);
  bool saved = true;
  testing::internal::CaptureStderr();
  std::thread save([&] { saved = SaveLesson(c.Lesson, now); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(Slurp(path), kLesson) << "the save did not wait for its turn";
  const std::string others = "f = cos(x)\nview = 0,0,0.03\n";
  Put(path, others);
  flock(dir, LOCK_UN);
  close(dir);
  save.join();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(saved);  // it went aside
  EXPECT_EQ(Slurp(path), others);
  EXPECT_EQ(Slurp(path + ".new"), "f = sin(x)\nf = x/2\nview = 0,0,0.03\n");
  EXPECT_NE(said.find("changed on disk"), std::string::npos) << said;
}

TEST_F(Keeping, ALessonThatCannotBeWrittenIsSaidAtTheStartAndKeptInTheStateFolder) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "node gives a WebAssembly program no way to redirect its standard streams";
#endif
  Put(File("plain"), "");
  struct Case {
    std::string path, why;
  };
  std::vector<Case> cases = {
      {File("no/such/L"), "the folder " + File("no/such") + " does not exist"},
      {File("plain/L"), File("plain") + " is not a folder"},
  };
  // Read-only as marked binds root too.
  mkdir(File("read-only").c_str(), 0555);
  cases.push_back({File("read-only/L"), "the folder " + File("read-only") + " is read-only"});
  mkdir(File("open").c_str(), 0755);
  Put(File("open/L"), kLesson);
  chmod(File("open/L").c_str(), 0444);
  cases.push_back({File("open/L"), "the file is read-only"});
  if (geteuid() != 0) {  // permissions bind everyone but root
    mkdir(File("theirs").c_str(), 0755);
    chmod(File("theirs").c_str(), 0575);  // writable by others, not by its owner
    cases.push_back({File("theirs/L"), "the folder " + File("theirs") + " cannot be written (Permission denied)"});
  }
  for (const Case& k : cases) {
    RemoveTree(state);
    const PlotterCommand c = WithLesson(k.path, {"x/2"});
    ASSERT_EQ(c.Outcome.Action, CommandOutcome::Run) << c.Outcome.Error;
    testing::internal::CaptureStderr();
    StartKeepingLesson(c.Lesson);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "plotter: cannot write the lesson " + k.path + ": " + k.why + "; this session is kept in " + Kept("L") +
                  "\n");
    EXPECT_EQ(LessonTarget(), Kept("L"));
    RunUntil(c, Script().Wait(100).Esc(), 100000);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(FinishKeepingLesson());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const bool existed = k.path == File("open/L");
    EXPECT_EQ(Slurp(Kept("L")), existed ? "f = sin(x)\nf = x/2\nview = 0,0,0.03\n"
                                        : "# A plotter lesson: one setting per line (see plotter(1)).\nf = x/2\n"
                                          "view = 0,0,0.03\nlang = en\nstyle = 1\n");
  }
  EXPECT_EQ(Slurp(File("open/L")), kLesson);
  chmod(File("read-only").c_str(), 0755);
  chmod(File("theirs").c_str(), 0755);
  // A kept lesson already there is another session's: the next free name.
  const PlotterCommand c = WithLesson(File("no/such/L"));
  testing::internal::CaptureStderr();
  StartKeepingLesson(c.Lesson);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(LessonTarget(), Kept("L.2"));
  EXPECT_FALSE(FolderNames(folder).empty());
  EXPECT_EQ(FolderNames(File("no")).size(), 0u);  // nothing made where the lesson could not go
}

TEST_F(Keeping, AFullDiskIsSaidOnceAndTheSessionGoesToTheStateFolder) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "node gives a WebAssembly program no way to redirect its standard streams";
#endif
  const std::string path = File("L");
  Put(path, kLesson);
  const PlotterCommand c = WithLesson(path);
  FileWriteFault = FileWriteFaults{ENOSPC, folder};
  testing::internal::CaptureStderr();
  RunUntil(c, Script().Wait(100).Type("+").Wait(2000).Type("+").Esc(), 100000);
  FinishKeepingLesson();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "plotter: cannot save the lesson to " + path + ": No space left on device; this session's lesson went to " +
                Kept("L") + "\n");
  EXPECT_EQ(Slurp(path), kLesson);
  EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"L", "state"}));
  EXPECT_EQ(Slurp(Kept("L")), "f = sin(x)\nview = 0,0,0.013333333333333334\n");
}

TEST_F(Keeping, BackAtTheStartTheFileIsAsItsAuthorWroteIt) {
  const std::string path = File("L");
  Put(path, "# by hand\nview=0,0,0.030\nf=sin( x )\n");
  const std::string text = Slurp(path);
  const PlotterCommand c = WithLesson(path);
  ASSERT_EQ(c.Outcome.Action, CommandOutcome::Run) << c.Outcome.Error;
  // Zoomed in and out again, each time long enough to be saved.
  RunUntil(c, Script().Wait(100).Type("+").Wait(2000).Type("-").Wait(2000), 5000);
  EXPECT_EQ(Slurp(path), text);
  // A line whose value did not change stays as written.
  RunUntil(c, Script().Wait(100).Type("c").Wait(2000), 3000);  // c: copies the function
  EXPECT_EQ(Slurp(path), "# by hand\nview=0,0,0.030\nf=sin( x )\nf = sin(x)\n");
}

TEST_F(Keeping, TheByteOrderMarkAndTheLineEndsStay) {
  struct Case {
    const char* what;
    std::string text, written;
  };
  const std::vector<Case> cases = {
      {"CRLF", "f = x\r\n# note\r\n", "f = x\r\nf = x/2\r\n# note\r\n"},
      {"a byte order mark", "\xEF\xBB\xBF" "f = x\n", "\xEF\xBB\xBF" "f = x\nf = x/2\n"},
      {"the mark and CRLF", "\xEF\xBB\xBF" "a = 1\r\n", "\xEF\xBB\xBF" "a = 1\r\nf = x/2\r\n"},
      {"a line end of two CRs", "f = x\n# odd\r\r\n", "f = x\nf = x/2\n# odd\r\r\n"},
      {"no last line end", "# note\nf = x", "# note\nf = x\nf = x/2\n"},
  };
  for (const Case& k : cases) {
    const std::string path = File("L");
    Put(path, k.text);
    const PlotterCommand c = WithLesson(path);
    ASSERT_EQ(c.Outcome.Action, CommandOutcome::Run) << k.what << ": " << c.Outcome.Error;
    PlotterStart now = c.Start;
    now.Functions.push_back("x/2");
    EXPECT_TRUE(SaveLesson(c.Lesson, now)) << k.what;
    EXPECT_EQ(Slurp(path), k.written) << k.what;
    // Saved again with another change, the rest stays to the byte.
    const PlotterCommand again = WithLesson(path);
    now.Functions.pop_back();
    EXPECT_TRUE(SaveLesson(again.Lesson, now)) << k.what;
    if (std::string(k.what) != "no last line end") {
      EXPECT_EQ(Slurp(path), k.text) << k.what;
    }
  }
}

TEST_F(Keeping, ControlBytesAreShownEscapedAndEveryBadLineIsNamed) {
  const std::string path = File("L");
  Put(path, std::string("f = x\x01\n\0bad\nstyle = \x1b[31m\nlang = ", 33) + std::string(200, 'r') + "\n");
  const PlotterCommand c = WithLesson(path);
  ASSERT_EQ(c.Outcome.Action, CommandOutcome::Fail);
  EXPECT_EQ(c.Outcome.Error, path + ":1: expression 'x\\x01': Wrong Input!\nplotter: " + path +
                                 ":2: not a setting NAME = VALUE: '\\0bad'\nplotter: " + path +
                                 ":3: style must be 1, 2 or 3, not '\\x1b[31m'\nplotter: " + path +
                                 ":4: lang must be en, ru or lat, not '" + std::string(80, 'r') + "...'");
}

TEST_F(Keeping, ADanglingLinksTargetIsMade) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "node gives a WebAssembly program no way to redirect its standard streams";
#endif
  const std::string link = File("L"), target = File("real.txt");
  ASSERT_EQ(symlink("real.txt", link.c_str()), 0);
  const PlotterCommand c = WithLesson(link, {"x/2"});
  ASSERT_EQ(c.Outcome.Action, CommandOutcome::Run) << c.Outcome.Error;
  testing::internal::CaptureStderr();
  RunUntil(c, Script().Wait(100).Esc(), 100000);
  FinishKeepingLesson();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  struct stat st {};
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(Slurp(target).find("f = x/2\n") != std::string::npos, true) << Slurp(target);
}

TEST_F(Keeping, ThePictureNeverTakesTheLessonsPlaceNorAFifos) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "node has no FIFOs for a WebAssembly program";
#endif
  const std::string lesson = File("L");
  Put(lesson, kLesson);
  ASSERT_EQ(symlink("L", File("link").c_str()), 0);
  ASSERT_EQ(mkfifo(File("fifo").c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{"--lesson", lesson, "--render", lesson}, "--render '" + lesson + "' is the lesson file; the picture would replace the lesson"},
      {{"--render", File("link"), "--lesson", lesson}, "--render '" + File("link") + "' is the lesson file; the picture would replace the lesson"},
      {{"--lesson", File("new"), "--render", folder + "/./new"}, "--render '" + folder + "/./new' is the lesson file; the picture would replace the lesson"},
      {{"--render", File("fifo")}, "--render needs a plain file; '" + File("fifo") + "' is not one"},
      {{"--render", "/dev/null"}, "--render needs a plain file; '/dev/null' is not one"},
  };
  for (const Case& k : cases) {
    const PlotterCommand c = ParsePlotterArgs(k.args);
    EXPECT_EQ(c.Outcome.Action, CommandOutcome::Fail) << k.error;
    EXPECT_EQ(c.Outcome.Error, k.error);
  }
  EXPECT_EQ(Slurp(lesson), kLesson);
  EXPECT_EQ(ParsePlotterArgs({"--lesson", lesson, "--render", File("L.png")}).Outcome.Action, CommandOutcome::Run);
}

TEST(ShownArguments, ControlBytesEscapedAndAtMostEightyCharacters) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const std::string huge(120000, 'x');
  const std::vector<Case> cases = {
      {{"--style", "\x1b[2J"}, "--style must be 1, 2 or 3, not '\\x1b[2J'"},
      {{"--" + huge}, "unknown option '--" + std::string(80, 'x') + "...'"},
      {{"--lang", huge}, "--lang must be en, ru or lat, not '" + std::string(80, 'x') + "...'"},
      {{"--view", std::string("1,2\t,\r3")}, "--view must be CX,CY,SCALE (three numbers, SCALE from 1e-12 to 1e12), not '1,2\\t,\\r3'"},
      {{"-\xC2\x9B" "1m"}, "unknown option '-\\xc2\\x9b1m' (put an expression that starts with '-' after '--')"},
      {{"sin(x)\x7f"}, "expression 1 'sin(x)\\x7f': Wrong Input!"},
      // Characters, not bytes: a letter of two bytes is not cut in half.
      {{"--lang", std::string(79, 'x') + "\xD0\xB4\xD0\xB4"}, "--lang must be en, ru or lat, not '" + std::string(79, 'x') + "\xD0\xB4...'"},
  };
  for (const Case& k : cases) {
    const PlotterCommand c = ParsePlotterArgs(k.args);
    EXPECT_EQ(c.Outcome.Action, CommandOutcome::Fail);
    EXPECT_EQ(c.Outcome.Error, k.error);
  }
}

}  // namespace
