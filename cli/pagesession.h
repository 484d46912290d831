// The plotter's session on a web page: the page address's query that
// starts the plotter with the same choices, the parameters such an address
// carries (a=2, ...), and which start a page takes: a lesson the user
// opened, the address's own choices, or the session the browser kept.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/plotterargs.h"
#include "plotter/shell/startchoices.h"

// The query (without "?") of a page address whose options start the
// plotter with these choices: f= for each function in order, then view=,
// each parameter that is not 0 as LETTER=VALUE, lang= and style=, each
// setting only when it differs from the start's. Every character but
// letters, digits and -._~()*,;:!/ is written as %XX, "+" too (the
// address's decoding reads "+" as a blank). Empty for the start itself.
std::string SessionQuery(const PlotterStart& now);

// "CX,CY,SCALE", as view= and a lesson's view line write it.
std::string SessionViewText(const PlotterStart& now);

// The page's command line, as ParsePlotterArgs reads it, with the ten
// parameter letters as options too ("--a=2"), checked as a lesson's
// parameter lines are and applied after the rest.
PlotterCommand ParsePlotterPageArgs(const std::vector<std::string>& args);

// True when the arguments hold any of the session's choices: an
// expression (after "--"), --view, --lang, --style or a parameter.
bool ArgsHoldSession(const std::vector<std::string>& args);

// What the page offers the start besides its address.
struct PageSessionSources {
  bool Opened = false;     // a lesson file the user opened (Open lesson)
  std::string OpenedName;  // its file name
  std::string OpenedText;
  bool Kept = false;       // the session the browser kept
  std::string KeptText;    // as a lesson's text
};

// The start a page takes, into start: an opened lesson when it is sound;
// else the address's own choices when it holds any (start as parsed);
// else the kept session when it is sound; else the start as parsed.
// Returns what the page says about it: for an opened lesson with faults,
// "plotter: NAME:LINE: what" for each, as --lesson reports them; for a
// kept session that cannot be read, one line. Empty when all went well.
std::vector<std::string> ChoosePageStart(const std::vector<std::string>& args, const PageSessionSources& sources,
                                         PlotterStart& start);

// What a page is handed of a session.
struct SessionTexts {
  std::string Lesson;                  // as a new lesson file holds it (LessonText)
  std::string Query;                   // SessionQuery
  std::vector<std::string> Functions;  // the list's texts in slot order
  std::string View;                    // SessionViewText
};
SessionTexts TextsOfSession(const PlotterStart& now);

// Runs the plotter on start as PlotterMainWith does, handing give the
// session whenever it has changed: from the rest task (platform/
// resttask.h; the first time at the first rest, whatever it holds) and
// once more at the program's exit (Esc, Function/Exit) when it changed
// since, so that a change made just before the exit is kept too. A run
// that ends before its start-up set the session up (no screen) or runs
// out of memory hands nothing over at its end. Call it in the program's
// main routine (the runner's reset removes the task).
void PlotterMainHandingOver(const PlotterStart& start, std::function<void(const SessionTexts&)> give);
