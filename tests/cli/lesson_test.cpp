// Lesson files: read at start, the program run on them, written back at
// the end; bad lines, a folder that cannot be written, a file changed on
// disk while the program ran.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/choicetext.h"
#include "cli/lesson.h"
#include "cli/lessonkeeper.h"
#include "cli/plotterargs.h"
#include "expr/expr.h"
#include "plotter/plot/view.h"
#include "plotter/shell/menus.h"
#include "plotter/shell/messages.h"
#include "plotter/shell/styles.h"
#include "tests/plotter/plotter_support.h"
#include "tests/support/files.h"

namespace {

// Takes lesson files through their round: the command line is parsed with the file named in it,
// the resulting start drives a headless session, CurrentChoices collects the state afterwards and
// SaveLesson writes it back. The Lesson part of the parsed command carries what was known of the
// file at that time, so the order matters: parse first, then change the session or the file, then
// save. The plotter's state is global and outlives a run, which is why sessions begin with
// ResetPlotter and are read before the next one starts.
PlotterCommand WithLesson(const std::string& path, std::vector<std::string> more = {}) {
  more.insert(more.begin(), {"--lesson", path});
  return ParsePlotterArgs(more);
}

// The spacing is uneven on purpose: the tests show which lines are brought into the form "name =
// value" and which, like the comments and the blank line, come back untouched.
const char* const kLesson =
    "# Parabolas y = a*x*x\n"
    "\n"
    "f = sqr(x,2)*a\n"
    "f=sin( x )\n"
    "a = 2\n"
    "  view = 1,-1,0.02\n"
    "# in English\n"
    "lang = en\n"
    "style = 2\n";

TEST(Lesson, TheStartTakesItsSettings) {
  Folder folder;
  const std::string path = folder.File("parabolas.txt");
  Put(path, kLesson);
  const PlotterCommand c = WithLesson(path);
  ASSERT_EQ(c.Outcome.Action, CommandOutcome::Run) << c.Outcome.Error;
  // The script presses no key, so what the globals hold afterwards comes from the start alone.
  RunHeadless(Script().Wait(100), [&] {
    ResetPlotter();
    PlotterMainWith(c.Start);
  });
  EXPECT_EQ(FunctionCount, 2);
  EXPECT_EQ(FunctionTexts[1], "sqr(x,2)*a");
  EXPECT_EQ(FunctionTexts[2], "sin(x)");
  // Function slots count from 1 in the order of the lines, and the last one read becomes the
  // current one.
  EXPECT_EQ(CurrentFunction, 2);
  EXPECT_EQ(ParamValues[1], 2);
  EXPECT_EQ(MenuItems[MenuParameters][1], "a = 2");  // the menu shows the value
  EXPECT_EQ(ViewCentreX, 1);
  EXPECT_EQ(ViewCentreY, -1);
  EXPECT_EQ(ViewScale, 0.02);
  EXPECT_EQ(Language, 1);
  EXPECT_EQ(CurrentStyle, 2);

  // Options and expressions of the command line come on top: the options
  // win, the expressions follow the lesson's.
  const PlotterCommand over = WithLesson(path, {"--lang", "ru", "x/3"});
  ASSERT_EQ(over.Outcome.Action, CommandOutcome::Run) << over.Outcome.Error;
  EXPECT_EQ(over.Start.Language, 2);
  // No --style was given, so the lesson's own style stays.
  EXPECT_EQ(over.Start.Style, 2);
  EXPECT_EQ(over.Start.Functions, (std::vector<std::string>{"sqr(x,2)*a", "sin(x)", "x/3"}));
  // Nothing was written by reading.
  EXPECT_EQ(Slurp(path), kLesson);
}

TEST(Lesson, ASessionIsWrittenBackLineForLineAndReadsBackTheSame) {
  Folder folder;
  const std::string path = folder.File("parabolas.txt");
  Put(path, kLesson);
  // A mode set by hand, so that a replacement file created with other permissions would fail the
  // check below.
  chmod(path.c_str(), 0640);
  const PlotterCommand c = WithLesson(path);
  ASSERT_EQ(c.Outcome.Action, CommandOutcome::Run) << c.Outcome.Error;

  // The user zooms in, pans right, sets b, adds a function, deletes the
  // first one and switches the language.
  Script s;
  // The waits give the program time to act on one key before the next arrives.
  s.Wait(100).Type("+").Wait(SettleMs).Extended(0x4D).Wait(SettleMs);
  ChooseMenu(s, MenuParameters, 2);
  TypeIntoBox(s, "0.5");
  ChooseMenu(s, MenuFunction, ItemCreate);
  TypeIntoBox(s, "x/2");
  s.Extended(0x49).Wait(SettleMs);  // PgUp: from slot 3 round to slot 1
  // Delete takes the current function, hence the PgUp before it: of the three texts the first
  // goes, and "sin(x)" and "x/2" move up.
  ChooseMenu(s, MenuFunction, ItemDelete);
  ChooseMenu(s, MenuStyles, ItemChangeLanguage);
  s.MouseMove(600, 300).Wait(SettleMs).Esc();
  ASSERT_EQ(RunHeadless(s, [&] { ResetPlotter(); PlotterMainWith(c.Start); }).End, RunEnd::Exit);
  const PlotterStart now = CurrentChoices();
  ASSERT_EQ(now.Functions, (std::vector<std::string>{"sin(x)", "x/2"}));
  ASSERT_EQ(now.Language, 2);

  // A save that succeeds must say nothing, so the captured text has to be empty.
  testing::internal::CaptureStderr();
  EXPECT_TRUE(SaveLesson(c.Lesson, now));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The pan was sideways, so the centre's y is still -1; x and the scale are results of the
  // session and are taken from the globals.
  const std::string view = "view = " + ExactNumberText(ViewCentreX) + ",-1," + ExactNumberText(ViewScale);
  // Settings that had a line are rewritten in their place, and the view line loses its indent. The
  // parameter b had no line, so it is added at the end.
  EXPECT_EQ(Slurp(path),
            "# Parabolas y = a*x*x\n"
            "\n"
            "f = sin(x)\n"
            "f = x/2\n"
            "a = 2\n" +
                view +
                "\n"
                "# in English\n"
                "lang = ru\n"
                "style = 2\n"
                "b = 0.5\n");
  // The whole file was replaced: no file beside it, its mode kept.
  EXPECT_EQ(FolderNames(folder.path), std::vector<std::string>{"parabolas.txt"});
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // Read again, it is the session's state to the last bit.
  const PlotterCommand again = WithLesson(path);
  ASSERT_EQ(again.Outcome.Action, CommandOutcome::Run) << again.Outcome.Error;
  EXPECT_TRUE(SameLesson(again.Start, now));
  // These comparisons are exact, so the numbers must be written with enough digits to read back as
  // the same value.
  EXPECT_EQ(again.Start.CentreX, now.CentreX);
  EXPECT_EQ(again.Start.Scale, now.Scale);
}

TEST(Lesson, ANewFileIsWrittenWhenTheSessionHasSomethingToKeep) {
  Folder folder;
  const std::string path = folder.File("new.txt");
  // A lesson file that does not exist yet is no error: the command still runs, and Existed records
  // the absence.
  const PlotterCommand c = WithLesson(path, {"--style", "3"});
  ASSERT_EQ(c.Outcome.Action, CommandOutcome::Run) << c.Outcome.Error;
  EXPECT_FALSE(c.Lesson.Existed);
  PlotterStart now = c.Start;
  // Without a change nothing is written: no file appears.
  now.Style = 1;
  // The start has style 3 from the option, yet a session that ends with style 1 counts as
  // unchanged. The session is therefore not measured against the start with its options on top.
  EXPECT_TRUE(SaveLesson(c.Lesson, now));
  EXPECT_TRUE(FolderNames(folder.path).empty());
  now.Style = 3;
  now.Functions = {"cos(x)", "x*x+y*y-4"};
  // Slot 10 is written under the letter t, so the slot numbers do not simply follow the alphabet.
  now.Parameters[10] = -1.25;
  EXPECT_TRUE(SaveLesson(c.Lesson, now));
  // A new file gets a heading comment and the view and language lines even though the session left
  // those alone; of the parameters only the one that was set appears.
  EXPECT_EQ(Slurp(path),
            "# A plotter lesson: one setting per line (see plotter(1)).\n"
            "f = cos(x)\n"
            "f = x*x+y*y-4\n"
            "view = 0,0,0.03\n"
            "lang = en\n"
            "style = 3\n"
            "t = -1.25\n");
  const PlotterCommand again = WithLesson(path);
  ASSERT_EQ(again.Outcome.Action, CommandOutcome::Run) << again.Outcome.Error;
  EXPECT_TRUE(SameLesson(again.Start, now));
}

TEST(Lesson, AnUnchangedSessionLeavesTheFileAsWritten) {
  Folder folder;
  const std::string path = folder.File("by-hand.txt");
  // A rewrite would turn "f=x" into "f = x", so the comparison of the whole text at the end shows
  // whether the file was touched.
  const std::string text = "f=x\r\na=2\r\n#  no blanks\r\n";  // written by hand, on another system
  Put(path, text);
  const PlotterCommand c = WithLesson(path);
  ASSERT_EQ(c.Outcome.Action, CommandOutcome::Run) << c.Outcome.Error;
  RunHeadless(Script().Wait(100).Esc(), [&] { ResetPlotter(); PlotterMainWith(c.Start); });
  EXPECT_TRUE(SaveLesson(c.Lesson, CurrentChoices()));
  EXPECT_EQ(Slurp(path), text);
}

TEST(Lesson, EveryBadLineIsNamedWithItsNumberAndNothingStarts) {
  struct Bad {
    std::string line, message;
  };
  const std::vector<Bad> bad = {
      {"f = sin(x", "expression 'sin(x': Please add \")\""},
      {"f = 2^x", "expression '2^x': Wrong Input!"},
      {"f =", "f needs an expression"},
      {"f = " + std::string(256, 'x'), "expression '" + std::string(80, 'x') + "...': longer than 255 characters"},
      {"g = x", "unknown setting 'g'"},
      {"A = 1", "unknown setting 'A'"},
      {"sin(x)", "not a setting NAME = VALUE: 'sin(x)'"},
      {"= 2", "not a setting NAME = VALUE: '= 2'"},
      {"b = two", "b must be a number from -1999999999 to 1999999999, not 'two'"},
      {"c = 3e9", "c must be a number from -1999999999 to 1999999999, not '3e9'"},
      {"d = P/2", "d must be a number from -1999999999 to 1999999999, not 'P/2'"},
      {"view = 0,0,0", "view must be CX,CY,SCALE (three numbers, SCALE from 1e-12 to 1e12), not '0,0,0'"},
      {"view = 1,2", "view must be CX,CY,SCALE (three numbers, SCALE from 1e-12 to 1e12), not '1,2'"},
      {"lang = de", "lang must be en, ru or lat, not 'de'"},
      {"style = 4", "style must be 1, 2 or 3, not '4'"},
      {"style = 1", "style is set already on line 2"},
      {"a = 1", "a is set already on line 3"},
  };
  Folder folder;
  const std::string path = folder.File("bad.txt");
  // Sound lines first (they count), then every bad one between comments.
  std::string text = "# a lesson with faults\nstyle = 2\na = 5\n";
  std::string expected;
  int line = 3;
  for (const Bad& b : bad) {
    text += b.line + "\n# fine\n";
    line += 1;
    // All faults come back in one string. The first message has no program name before it, while
    // each later one starts a new line with "plotter: ".
    expected += (expected.empty() ? "" : "\nplotter: ") + path + ":" + std::to_string(line) + ": " + b.message;
    line += 1;
  }
  Put(path, text);
  const PlotterCommand c = WithLesson(path);
  EXPECT_EQ(c.Outcome.Action, CommandOutcome::Fail);
  // The fault is in the file and not in the arguments, so the usage is not shown.
  EXPECT_FALSE(c.Outcome.ShowUsage);
  EXPECT_EQ(c.Outcome.Error, expected);

  // Twenty texts fit; the 21st line of them is named.
  std::string many;
  for (int i = 0; i < 21; i++) many += "f = x\n";
  Put(path, many);
  EXPECT_EQ(WithLesson(path).Outcome.Error, path + ":21: at most 20 expressions fit the function list");
  // A folder in the file's place cannot be read.
  EXPECT_EQ(WithLesson(folder.path).Outcome.Error, "cannot read " + folder.path + ": not a plain file");
  EXPECT_EQ(ParsePlotterArgs({"--lesson="}).Outcome.Error, "--lesson needs a file name");
}

TEST(Lesson, AFolderThatCannotBeWrittenIsToldAndTheFileStaysWhole) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "node gives a WebAssembly program no way to redirect its standard streams";
#endif
  // /proc/self takes no new files, whoever runs the test.
  std::vector<std::string> paths = {"/proc/self/lesson.txt"};
  Folder folder;
  if (geteuid() != 0) {  // permissions bind everyone but root
    const std::string readOnly = folder.File("read-only");
    mkdir(readOnly.c_str(), 0755);
    // The file has to be there before the folder loses its write permission, as nothing can be
    // created in it afterwards.
    Put(readOnly + "/lesson.txt", "f = x\n");
    chmod(readOnly.c_str(), 0555);
    paths.push_back(readOnly + "/lesson.txt");
  }
  for (const std::string& path : paths) {
    const PlotterCommand c = WithLesson(path);
    ASSERT_EQ(c.Outcome.Action, CommandOutcome::Run) << c.Outcome.Error;
    const std::string before = Slurp(path);
    PlotterStart now = c.Start;
    // Without a change the save would have nothing to write and would succeed, so the failure
    // could not be seen.
    now.Functions.push_back("cos(x)");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveLesson(c.Lesson, now));
    const std::string err = testing::internal::GetCapturedStderr();
    // Finding the prefix at position 0 means the message starts with it; the reason that follows
    // is left open.
    EXPECT_EQ(err.rfind("plotter: cannot save the lesson to " + path + ": ", 0), 0u) << err;
    // One line break in all: the failure is told in a single line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(Slurp(path), before);
  }
  // The second path is there only when the test does not run as root. No other name may be left in
  // the folder by the failed save.
  if (paths.size() > 1) {
    EXPECT_EQ(FolderNames(folder.File("read-only")), std::vector<std::string>{"lesson.txt"});
    // The permission must come back first, or the file could not be removed; the file goes before
    // the folder because rmdir takes only an empty one.
    chmod(folder.File("read-only").c_str(), 0755);
    unlink(folder.File("read-only/lesson.txt").c_str());
    rmdir(folder.File("read-only").c_str());
  }
}

TEST(Lesson, AFileChangedOnDiskIsLeftAloneAndTheSessionGoesBesideIt) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "node gives a WebAssembly program no way to redirect its standard streams";
#endif
  Folder folder;
  const std::string path = folder.File("shared.txt");
  Put(path, "f = x\n");
  // The lesson is read here, before the other edit, so SaveLesson can tell that the file is no
  // longer the one the session began with.
  const PlotterCommand c = WithLesson(path);
  ASSERT_EQ(c.Outcome.Action, CommandOutcome::Run) << c.Outcome.Error;
  // Someone else edits the file while the program runs.
  const std::string theirs = "f = x\nf = x*x\n# the teacher's\n";
  Put(path, theirs);

  // A session that changed nothing has nothing to keep: no word, no file.
  testing::internal::CaptureStderr();
  // The session is compared with its beginning as well: unchanged, it succeeds although the file
  // on disk now differs.
  EXPECT_TRUE(SaveLesson(c.Lesson, c.Start));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(FolderNames(folder.path), std::vector<std::string>{"shared.txt"});

  PlotterStart now = c.Start;
  now.Functions = {"x", "sin(x)"};
  testing::internal::CaptureStderr();
  // The result is false although the session was written: it went to the .new file and not to the
  // lesson itself.
  EXPECT_FALSE(SaveLesson(c.Lesson, now));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "plotter: " + path + " changed on disk while the plotter ran; it is left as it is, and this session's "
            "lesson went to " + path + ".new\n");
  EXPECT_EQ(Slurp(path), theirs);
  // The .new file is the session's lesson alone, with none of the lines the other edit added.
  EXPECT_EQ(Slurp(path + ".new"), "f = x\nf = sin(x)\n");
  // A file made while the program ran counts as changed too.
  const std::string fresh = folder.File("fresh.txt");
  // Parsed while no file is there; the one put in its place on the next line must then survive the
  // save.
  const PlotterCommand n = WithLesson(fresh);
  Put(fresh, "style = 3\n");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SaveLesson(n.Lesson, now));
  // The message is taken only to keep it out of the test output; its text is checked above.
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Slurp(fresh), "style = 3\n");
}

}  // namespace
