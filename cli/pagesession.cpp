// The plotter's session as a page address's query, the address's
// parameter options, and the choice of a page's start.
#include "cli/pagesession.h"

#include <string_view>

#include "cli/choicetext.h"
#include "cli/lesson.h"
#include "cli/options.h"
#include "expr/expr.h"
#include "platform/backend.h"
#include "platform/resttask.h"
#include "plotter/shell/mainloop.h"
#include "plotter/shell/menus.h"

namespace {

// The parameter of "--L" or "--L=VALUE" for a parameter letter L, 1..10;
// 0 for any other argument.
int ParameterOption(const std::string& arg) {
  if (arg.size() < 3 || arg.compare(0, 2, "--") != 0 || (arg.size() > 3 && arg[3] != '=')) return 0;
  for (int i = 1; i <= ParamCount; i++)
    if (StartParamLetters[i] == arg[2]) return i;
  return 0;
}

bool IsOption(const std::string& arg, const char* name) {
  const std::string prefix = std::string("--") + name;
  return arg == prefix || arg.rfind(prefix + "=", 0) == 0;
}

// A lesson's text read into a fresh start, as --lesson reads it.
std::vector<std::string> LessonStart(const std::string& text, PlotterStart& start) {
  PlotterStart read;
  std::vector<std::string> faults = ApplyLesson(text, read);
  if (faults.empty()) {
    start = read;
    start.ParametersGiven = true;  // a lesson without parameter lines sets them all to 0
  }
  return faults;
}

// The session handed over last, and where it goes.
struct HandOverState {
  std::function<void(const SessionTexts&)> Give;
  bool Any = false;
  PlotterStart Last;
};

HandOverState HandOver;

void HandOverSession() {
  const PlotterStart now = CurrentChoices();
  if (HandOver.Any && SameLesson(now, HandOver.Last)) return;
  HandOver.Any = true;
  HandOver.Last = now;
  HandOver.Give(TextsOfSession(now));
}

void AppendEncoded(std::string& out, const std::string& text) {
  static const char kSafe[] = "-._~()*,;:!/";
  static const char kHex[] = "0123456789ABCDEF";
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       (byte != 0 && std::string_view(kSafe).find(ch) != std::string_view::npos);
    if (plain) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    }
  }
}

void AppendSetting(std::string& query, const std::string& name, const std::string& value) {
  if (!query.empty()) query.push_back('&');
  query += name;
  query.push_back('=');
  AppendEncoded(query, value);
}

}  // namespace

std::string SessionViewText(const PlotterStart& now) {
  std::string text = ExactNumberText(now.CentreX);
  text += ",";
  text += ExactNumberText(now.CentreY);
  text += ",";
  text += ExactNumberText(now.Scale);
  return text;
}

std::string SessionQuery(const PlotterStart& now) {
  const PlotterStart start;
  std::string query;
  for (const std::string& f : now.Functions) AppendSetting(query, "f", f);
  if (now.CentreX != start.CentreX || now.CentreY != start.CentreY || now.Scale != start.Scale)
    AppendSetting(query, "view", SessionViewText(now));
  for (int i = 1; i <= ParamCount; i++)
    if (now.Parameters[i] != 0) AppendSetting(query, std::string(1, StartParamLetters[i]), ExactNumberText(now.Parameters[i]));
  if (now.Language != start.Language) AppendSetting(query, "lang", LanguageName(now.Language));
  if (now.Style != start.Style) AppendSetting(query, "style", std::to_string(now.Style));
  return query;
}

PlotterCommand ParsePlotterPageArgs(const std::vector<std::string>& args) {
  std::vector<std::string> rest;
  std::string given[ParamCount + 1];  // each parameter's value; as with the other options, the last one counts
  bool isGiven[ParamCount + 1] = {};
  bool optionsEnded = false;
  for (const std::string& a : args) {
    if (a == "--") optionsEnded = true;
    if (const int p = optionsEnded ? 0 : ParameterOption(a); p != 0) {
      given[p] = a.size() > 4 ? a.substr(4) : std::string();
      isGiven[p] = true;
    } else {
      rest.push_back(a);
    }
  }
  PlotterCommand c = ParsePlotterArgs(rest);
  for (int i = 1; i <= ParamCount && c.Outcome.Action == CommandOutcome::Run; i++) {
    if (!isGiven[i]) continue;
    double v = 0;
    if (!ParseDecimal(given[i], v) || v < -ValueLimit || v > ValueLimit) {
      c.Outcome = FailedCommand(std::string(1, StartParamLetters[i]) +
                                    " must be a number from -1999999999 to 1999999999, not '" + given[i] + "'",
                                false);
    } else {
      c.Start.Parameters[i] = v;
      c.Start.ParametersGiven = true;
    }
  }
  return c;
}

bool ArgsHoldSession(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a == "--") return true;  // the expressions follow
    if (ParameterOption(a) != 0 || IsOption(a, "view") || IsOption(a, "lang") || IsOption(a, "style")) return true;
  }
  return false;
}

std::vector<std::string> ChoosePageStart(const std::vector<std::string>& args, const PageSessionSources& sources,
                                         PlotterStart& start) {
  std::vector<std::string> notes;
  if (sources.Opened) {
    const std::vector<std::string> faults = LessonStart(sources.OpenedText, start);
    if (faults.empty()) return notes;
    for (const std::string& f : faults) {
      std::string note = "plotter: ";
      note += sources.OpenedName;
      note += ":";
      note += f;
      notes.push_back(note);
    }
  }
  if (ArgsHoldSession(args) || !sources.Kept) return notes;
  const std::vector<std::string> faults = LessonStart(sources.KeptText, start);
  if (!faults.empty()) {
    std::string note = "The session this browser kept cannot be read (line ";
    note += faults.front();
    note += "), so the plotter starts empty.";
    notes.push_back(note);
  }
  return notes;
}

SessionTexts TextsOfSession(const PlotterStart& now) {
  return SessionTexts{LessonText(LessonSource{}, now), SessionQuery(now), now.Functions, SessionViewText(now)};
}

void PlotterMainHandingOver(const PlotterStart& start, std::function<void(const SessionTexts&)> give) {
  HandOver = HandOverState{};
  HandOver.Give = std::move(give);
  SetRestTask(HandOverSession);
  // An exit before the start-up had set the session up (a screen that
  // does not open) holds nothing of it, and neither does a run that ran
  // out of memory (no exit): nothing is handed over then. The menus are
  // built right after the screen opens, the function list right after them.
  try {
    PlotterMainWith(start);
  } catch (const ProgramExit&) {
    if (HandOver.Any || MenuCount > 0) HandOverSession();
    throw;
  }
}
