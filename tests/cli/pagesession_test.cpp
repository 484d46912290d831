// The plotter's session in a page address: the query that a session
// writes brings back the same session through the page's option parsing;
// which start a page takes (an opened lesson, the address, the kept
// session), and what it says when one of them cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/lesson.h"
#include "cli/pagesession.h"
#include "platform/headless/headless.h"
#include "platform/crt.h"
#include "plotter/shell/mainloop.h"
#include "plotter/shell/menuids.h"
#include "tests/plotter/plotter_support.h"

namespace {

int HexValue(char c) { return c <= '9' ? c - '0' : (c & ~0x20) - 'A' + 10; }

// What the browser's URLSearchParams reads from a query: pairs split at
// "&" and the first "=", "+" read as a blank, then %XX decoded.
std::vector<std::pair<std::string, std::string>> DecodeQuery(const std::string& query) {
  std::vector<std::pair<std::string, std::string>> pairs;
  auto decode = [](const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); i++) {
      if (s[i] == '+') out.push_back(' ');
      else if (s[i] == '%' && i + 2 < s.size() + 0 && isxdigit(s[i + 1]) && isxdigit(s[i + 2])) {
        out.push_back(static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2])));
        i += 2;
      } else out.push_back(s[i]);
    }
    return out;
  };
  size_t from = 0;
  while (from < query.size()) {
    size_t end = query.find('&', from);
    if (end == std::string::npos) end = query.size();
    const std::string part = query.substr(from, end - from);
    const size_t eq = part.find('=');
    if (!part.empty())
      pairs.emplace_back(decode(part.substr(0, eq)), eq == std::string::npos ? "" : decode(part.substr(eq + 1)));
    from = end + 1;
  }
  return pairs;
}

// The program's arguments of a page address, as web/page.js makes them:
// name=value as --name=value, each f=TEXT an expression after "--".
std::vector<std::string> PageArgs(const std::string& query) {
  std::vector<std::string> options, expressions;
  for (const auto& [name, value] : DecodeQuery(query)) {
    if (name == "f") expressions.push_back(value);
    else options.push_back(value.empty() ? "--" + name : "--" + name + "=" + value);
  }
  if (expressions.empty()) return options;
  options.push_back("--");
  options.insert(options.end(), expressions.begin(), expressions.end());
  return options;
}

PlotterStart Session(std::vector<std::string> functions, real cx, real cy, real scale, int language, int style,
                     std::vector<std::pair<int, real>> parameters = {}) {
  PlotterStart s;
  s.Functions = std::move(functions);
  s.ViewGiven = true;
  s.CentreX = cx;
  s.CentreY = cy;
  s.Scale = scale;
  s.Language = language;
  s.Style = style;
  s.ParametersGiven = true;
  for (const auto& [i, v] : parameters) s.Parameters[i] = v;
  return s;
}

TEST(PageSession, TheQueryBringsBackTheSameSession) {
  const std::vector<PlotterStart> sessions = {
      Session({}, 0, 0, 0.03, 1, 1),
      Session({"x+1"}, 0, 0, 0.03, 1, 1),
      Session({"sin(x)", "x*x+y*y-1", "cos(t);sin(t)", "-x/2+3.5e0", "sqr(x,2)*a+b"}, -1.5, 2e-7, 1e-12, 2, 3,
              {{1, 2}, {2, -0.5}, {10, 1e-9}}),
      Session({"abs(x)-E+P"}, 1234.5678901234, -0.1, 1e12, 3, 2, {{5, 1999999999}, {8, -1999999999}}),
      Session({}, 0.1, 0.2, 0.045, 1, 1, {{3, 0.3}}),
  };
  for (const PlotterStart& s : sessions) {
    const std::string query = SessionQuery(s);
    const PlotterCommand c = ParsePlotterPageArgs(PageArgs(query));
    ASSERT_EQ(c.Outcome.Action, CommandOutcome::Run) << query << ": " << c.Outcome.Error;
    EXPECT_TRUE(SameLesson(c.Start, s)) << query;
    EXPECT_EQ(query.find_first_of(" +&#=", query.rfind('=') + 1), std::string::npos) << query;
  }
}

TEST(PageSession, TheQueryNamesOnlyWhatDiffersFromTheStart) {
  EXPECT_EQ(SessionQuery(PlotterStart{}), "");
  EXPECT_EQ(SessionQuery(Session({"x+1", "sin(x)"}, 0, 0, 0.03, 1, 1)), "f=x%2B1&f=sin(x)");
  EXPECT_EQ(SessionQuery(Session({"x-2"}, -1.5, 0, 0.01, 2, 3, {{1, 2}, {10, -0.5}})),
            "f=x-2&view=-1.5,0,0.01&a=2&t=-0.5&lang=ru&style=3");
  EXPECT_EQ(SessionViewText(Session({}, 3, -4, 1e-7, 1, 1)), "3,-4,1e-07");
}

TEST(PageSession, ParametersInTheAddressAreCheckedAndTheLastOneCounts) {
  PlotterCommand c = ParsePlotterPageArgs({"--a=1", "--t=-2.5", "--a=3", "--", "a*x"});
  ASSERT_EQ(c.Outcome.Action, CommandOutcome::Run) << c.Outcome.Error;
  EXPECT_EQ(c.Start.Parameters[1], 3);
  EXPECT_EQ(c.Start.Parameters[10], -2.5);
  EXPECT_EQ(c.Start.Functions, std::vector<std::string>{"a*x"});
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"--a=x", "a must be a number from -1999999999 to 1999999999, not 'x'"},
      {"--b", "b must be a number from -1999999999 to 1999999999, not ''"},
      {"--k=2e9", "k must be a number from -1999999999 to 1999999999, not '2e9'"},
      {"--h=1\nf=x", "h must be a number from -1999999999 to 1999999999, not '1\nf=x'"},
  };
  for (const auto& [arg, message] : bad) {
    c = ParsePlotterPageArgs({arg});
    EXPECT_EQ(c.Outcome.Action, CommandOutcome::Fail) << arg;
    EXPECT_EQ(c.Outcome.Error, message);
    EXPECT_TRUE(c.Start.Functions.empty());
  }
  // Other options keep their own checks, and a parameter after "--" is an expression.
  EXPECT_EQ(ParsePlotterPageArgs({"--ab=1"}).Outcome.Error, "unknown option '--ab'");
  EXPECT_EQ(ParsePlotterPageArgs({"--", "--a=1"}).Outcome.Action, CommandOutcome::Fail);
}

PageSessionSources Kept(const std::string& text) {
  PageSessionSources s;
  s.Kept = true;
  s.KeptText = text;
  return s;
}

PageSessionSources Opened(const std::string& name, const std::string& text, const std::string& kept) {
  PageSessionSources s = Kept(kept);
  s.Opened = true;
  s.OpenedName = name;
  s.OpenedText = text;
  return s;
}

struct StartCase {
  const char* What;
  std::vector<std::string> Args;
  PageSessionSources Sources;
  std::vector<std::string> Functions;  // the start's list
  std::string Note;                    // the first note's start; "" for none
};

TEST(PageSession, ThePageStartsFromAnOpenedLessonTheAddressOrTheKeptSession) {
  const std::string kept = "# kept\nf = x*x\nf = sin(x)\nview = 1,2,0.01\nlang = ru\n";
  const std::vector<StartCase> cases = {
      {"nothing kept", {}, {}, {}, ""},
      {"a bare address brings the kept session back", {}, Kept(kept), {"x*x", "sin(x)"}, ""},
      {"the page's own options are no session", {"--scale=2"}, Kept(kept), {"x*x", "sin(x)"}, ""},
      {"an address with functions wins", {"--", "x+1"}, Kept(kept), {"x+1"}, ""},
      {"an address with a view wins", {"--view=0,0,0.1"}, Kept(kept), {}, ""},
      {"an address with a parameter wins", {"--a=2"}, Kept(kept), {}, ""},
      {"a kept session with a bad line starts empty",
       {},
       Kept("f = x\nf = sin(x\n"),
       {},
       "The session this browser kept cannot be read (line 2: expression 'sin(x': "},
      {"an opened lesson wins over the address",
       {"--", "x+1"},
       Opened("a.txt", "f = cos(x)\n", kept),
       {"cos(x)"},
       ""},
      {"an opened lesson with faults leaves the session as it was",
       {},
       Opened("a.txt", "f = cos(x)\nzoom = 2\n", kept),
       {"x*x", "sin(x)"},
       "plotter: a.txt:2: unknown setting 'zoom'"},
  };
  for (const StartCase& c : cases) {
    PlotterCommand command = ParsePlotterPageArgs(c.Args);
    ASSERT_EQ(command.Outcome.Action, CommandOutcome::Run) << c.What;
    const std::vector<std::string> notes = ChoosePageStart(c.Args, c.Sources, command.Start);
    EXPECT_EQ(command.Start.Functions, c.Functions) << c.What;
    if (c.Note.empty()) {
      EXPECT_TRUE(notes.empty()) << c.What << ": " << notes.front();
    } else {
      ASSERT_EQ(notes.size(), 1u) << c.What;
      EXPECT_EQ(notes.front().rfind(c.Note, 0), 0u) << c.What << ": " << notes.front();
      EXPECT_EQ(notes.front().find('\n'), std::string::npos) << c.What;
    }
  }
  // The kept session's settings all come back, parameters included.
  PlotterStart start;
  ChoosePageStart({}, Kept("f = a*x\na = 2\nview = 1,2,0.01\nlang = ru\nstyle = 3\n"), start);
  EXPECT_TRUE(SameLesson(start, Session({"a*x"}, 1, 2, 0.01, 2, 3, {{1, 2}})));
}

// A session made the way a user makes it: the lesson text and the query
// the page gets from it start the plotter with the same session again.
TEST(PageSession, ASessionMadeInTheProgramComesBackFromItsQueryAndItsLesson) {
  Script s;
  ChooseMenu(s.Wait(5), MenuFunction, ItemCreate);
  TypeIntoBox(s, "x+1");
  s.Wait(500).Extended(kScanRight).Wait(50).Type("+").Wait(50).Esc();
  RunPlotter(s);
  const PlotterStart made = CurrentChoices();
  ASSERT_EQ(made.Functions, std::vector<std::string>{"x+1"});
  const PlotterCommand fromQuery = ParsePlotterPageArgs(PageArgs(SessionQuery(made)));
  EXPECT_TRUE(SameLesson(fromQuery.Start, made)) << SessionQuery(made);
  PlotterStart fromLesson;
  EXPECT_TRUE(ChoosePageStart({}, Kept(LessonText(LessonSource{}, made)), fromLesson).empty());
  EXPECT_TRUE(SameLesson(fromLesson, made));
}

// The page is handed the session as the user changes it (not again while
// it stays the same), and once more at Esc when a change came after the
// last rest.
TEST(PageSession, TheSessionIsHandedOverAsItChangesAndOnceMoreAtTheExit) {
  std::vector<SessionTexts> handed;
  Script s;
  s.Wait(1000);
  ChooseMenu(s, MenuFunction, ItemCreate);
  TypeIntoBox(s, "x+1");
  s.Wait(2000).Type("+").Esc();  // at once: no rest between the zoom and the exit
  const RunResult r = RunHeadless(s, [&] {
    PlotterMainHandingOver(PlotterStart{}, [&](const SessionTexts& t) { handed.push_back(t); });
  });
  EXPECT_EQ(r.End, RunEnd::Exit);
  std::vector<std::string> queries;
  for (const SessionTexts& t : handed) queries.push_back(t.Query);
  ASSERT_EQ(queries.size(), 3u) << ::testing::PrintToString(queries);
  EXPECT_EQ(queries[0], "");  // the start, at the first rest
  EXPECT_EQ(queries[1], "f=x%2B1");
  EXPECT_EQ(queries[2].rfind("f=x%2B1&view=0,0,0.0", 0), 0u) << queries[2];
  const SessionTexts& last = handed.back();
  EXPECT_EQ(last.Functions, std::vector<std::string>{"x+1"});
  EXPECT_EQ(last.Lesson, LessonText(LessonSource{}, CurrentChoices()));
  EXPECT_EQ(last.View, SessionViewText(CurrentChoices()));
  // A run that hands over nothing new at its exit: the last rest's session stands.
  handed.clear();
  Script quiet;
  quiet.Wait(1000).Esc();
  RunHeadless(quiet, [&] { PlotterMainHandingOver(PlotterStart{}, [&](const SessionTexts& t) { handed.push_back(t); }); });
  EXPECT_EQ(handed.size(), 1u);
  // A change and Esc before the first rest: the exit hands it over.
  handed.clear();
  Script hasty;
  hasty.Type("+").Esc();
  RunHeadless(hasty, [&] { PlotterMainHandingOver(PlotterStart{}, [&](const SessionTexts& t) { handed.push_back(t); }); });
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed.front().Query.rfind("view=0,0,0.0", 0), 0u) << handed.front().Query;
  // A screen that does not open ends the program before its start-up set
  // the session up: nothing of it is handed over (it would empty the kept one).
  handed.clear();
  HeadlessOptions noScreen;
  noScreen.ScreenOpens = false;
  const RunResult failed = RunHeadless(
      Script{}, [&] { PlotterMainHandingOver(Session({"x*x"}, 1, 2, 0.01, 2, 3), [&](const SessionTexts& t) {
                        handed.push_back(t);
                      }); },
      noScreen);
  EXPECT_EQ(failed.Code, 1);
  EXPECT_TRUE(handed.empty()) << handed.front().Query;
}

}  // namespace
