// Lesson files read and written: the plotter's choices as plain text, one setting per line.
#include "cli/lesson.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/choicetext.h"
#include "cli/options.h"
#include "expr/expr.h"

namespace {

constexpr size_t kMaxFunctions = 20;
constexpr long kMaxFileSize = 1 << 20;  // far beyond 20 texts and a few settings

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// One line of a lesson file: its text and the line end that followed it
// ("\n", "\r\n", or nothing for a last line without one).
struct TextLine {
  std::string Text;
  std::string End;
};

// A lesson file cut into lines; a UTF-8 byte order mark at its start is
// kept apart, and the first line end is the file's.
struct TextLines {
  bool ByteOrderMark = false;
  std::string End = "\n";
  std::vector<TextLine> Lines;
};

TextLines SplitLines(const std::string& text) {
  TextLines out;
  size_t from = 0;
  if (text.compare(0, 3, kByteOrderMark) == 0) {
    out.ByteOrderMark = true;
    from = 3;
  }
  bool first = true;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    TextLine line;
    if (end == std::string::npos) {
      line.Text = text.substr(from);
      from = text.size();
    } else {
      line.Text = text.substr(from, end - from);
      // CRLF: a file written on another system. (Built by appending: GCC
      // 12 at -O3 warns falsely about assigning these literals here.)
      if (!line.Text.empty() && line.Text.back() == '\r') {
        line.Text.pop_back();
        line.End.push_back('\r');
      }
      line.End.push_back('\n');
      from = end + 1;
      if (first) out.End = line.End;
      first = false;
    }
    out.Lines.push_back(line);
  }
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (TextLine& line : SplitLines(text).Lines) lines.push_back(std::move(line.Text));
  return lines;
}

bool IsNote(const std::string& trimmed) { return trimmed.empty() || trimmed[0] == '#'; }

// "NAME = VALUE", blanks around both allowed.
bool SplitSetting(const std::string& line, std::string& name, std::string& value) {
  // Only the first "=" splits, so "f = a=b" gives the value "a=b". An empty value still counts as
  // a setting and is left to that setting's own check.
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  name = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return !name.empty();
}

// The parameter of a letter, 1..10; 0 for any other name.
int ParameterOf(const std::string& name) {
  // The letters are indexed from 1, like Parameters, which leaves 0 free to mean that the name is
  // no parameter.
  if (name.size() != 1) return 0;
  for (int i = 1; i <= ParamCount; i++)
    if (StartParamLetters[i] == name[0]) return i;
  return 0;
}

// These lines must be ones that ApplyLesson reads back to equal values; ExactNumberText keeps the
// reals from drifting over repeated saves.
std::string ViewText(const PlotterStart& s) {
  return "view = " + ExactNumberText(s.CentreX) + "," + ExactNumberText(s.CentreY) + "," +
         ExactNumberText(s.Scale);
}
std::string LanguageText(const PlotterStart& s) { return std::string("lang = ") + LanguageName(s.Language); }
std::string StyleText(const PlotterStart& s) { return "style = " + std::to_string(s.Style); }
std::string ParameterText(const PlotterStart& s, int i) {
  return std::string(1, StartParamLetters[i]) + " = " + ExactNumberText(s.Parameters[i]);
}

}  // namespace

bool ReadLessonFile(const std::string& path, LessonSource& source, std::string& error) {
  source.Path = path;
  source.Existed = false;
  source.Text.clear();
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    // A new lesson (where it cannot be written is the keeper's to say).
    if (errno == ENOENT || errno == ENOTDIR) return true;
    error = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "not a plain file";
    return false;
  }
  if (st.st_size > kMaxFileSize) {
    error = "larger than a lesson file can be (1 MiB)";
    return false;
  }
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    source.Text.append(buffer, n);
    if (source.Text.size() > static_cast<size_t>(kMaxFileSize)) break;
  }
  const bool failed = std::ferror(f) != 0;
  const int fault = errno;
  std::fclose(f);
  if (failed) {
    error = std::strerror(fault);
    return false;
  }
  if (source.Text.size() > static_cast<size_t>(kMaxFileSize)) {
    error = "larger than a lesson file can be (1 MiB)";
    return false;
  }
  source.Existed = true;
  return true;
}

std::vector<std::string> ApplyLesson(const std::string& text, PlotterStart& start) {
  std::vector<std::string> faults;
  std::vector<std::pair<std::string, size_t>> seen;  // each setting but f, with its line
  const std::vector<std::string> lines = Lines(text);
  for (size_t i = 0; i < lines.size(); i++) {
    const std::string number = std::to_string(i + 1);
    const std::string line = Trim(lines[i]);
    if (IsNote(line)) continue;
    auto fault = [&](const std::string& what) { faults.push_back(number + ": " + what); };
    std::string name, value;
    if (!SplitSetting(line, name, value)) {
      fault("not a setting NAME = VALUE: '" + ShownText(line) + "'");
      continue;
    }
    // A sound value for a setting that an earlier line set is a fault of
    // its own (the start is not used then, so the value may land).
    const size_t faultsBefore = faults.size();
    auto once = [&] {
      if (name == "f" || faults.size() != faultsBefore) return;
      for (const auto& [earlier, at] : seen)
        if (earlier == name) {
          fault(ShownText(name) + " is set already on line " + std::to_string(at));
          return;
        }
      seen.emplace_back(name, i + 1);
    };
    int64_t whole = 0;
    double decimal = 0;
    if (name == "f") {
      std::string checked;
      const std::string why = CheckedFunctionText(value, checked);
      if (why == "empty") fault("f needs an expression");
      else if (!why.empty()) fault("expression '" + ShownText(value) + "': " + why);
      else if (start.Functions.size() == kMaxFunctions)
        fault("at most " + std::to_string(kMaxFunctions) + " expressions fit the function list");
      else start.Functions.push_back(checked);
    } else if (const int p = ParameterOf(name); p != 0) {
      if (!ParseDecimal(value, decimal) || decimal < -ValueLimit || decimal > ValueLimit)
        fault(ShownText(name) + " must be a number from -1999999999 to 1999999999, not '" + ShownText(value) + "'");
      else start.Parameters[p] = decimal;
      start.ParametersGiven = true;
    } else if (name == "view") {
      if (!ParseViewText(value, start)) fault(ViewTextError("view", value));
    } else if (name == "lang") {
      if (!ParseLanguageName(value, start.Language)) fault("lang must be en, ru or lat, not '" + ShownText(value) + "'");
    } else if (name == "style") {
      if (!ParseWhole(value, 1, 3, whole)) fault("style must be 1, 2 or 3, not '" + ShownText(value) + "'");
      else start.Style = static_cast<int>(whole);
    } else {
      fault("unknown setting '" + ShownText(name) + "'");
    }
    once();
  }
  return faults;
}

// Reals are compared exactly, which works because they are written so that they read back the
// same. ParametersGiven is not compared, as no line of the file holds it.
bool SameLesson(const PlotterStart& a, const PlotterStart& b) {
  if (a.Functions != b.Functions || a.Language != b.Language || a.Style != b.Style) return false;
  if (a.CentreX != b.CentreX || a.CentreY != b.CentreY || a.Scale != b.Scale) return false;
  for (int i = 1; i <= ParamCount; i++)
    if (a.Parameters[i] != b.Parameters[i]) return false;
  return true;
}

namespace {

// Whether a setting line already says what now holds, so that it can stay
// as its author wrote it. functionIndex: the line's place among the "f"
// lines.
bool LineHolds(const std::string& name, const std::string& value, size_t functionIndex, const PlotterStart& now) {
  if (name == "f") {
    std::string checked;
    return functionIndex < now.Functions.size() && CheckedFunctionText(value, checked).empty() &&
           checked == now.Functions[functionIndex];
  }
  if (const int p = ParameterOf(name); p != 0) {
    double v = 0;
    return ParseDecimal(value, v) && v == now.Parameters[p];
  }
  if (name == "view") {
    PlotterStart read;
    return ParseViewText(value, read) && read.CentreX == now.CentreX && read.CentreY == now.CentreY &&
           read.Scale == now.Scale;
  }
  if (name == "lang") {
    int language = 0;
    return ParseLanguageName(value, language) && language == now.Language;
  }
  if (name == "style") {
    int64_t style = 0;
    return ParseWhole(value, 1, 3, style) && style == now.Style;
  }
  return false;
}

}  // namespace

std::string LessonText(const LessonSource& earlier, const PlotterStart& now) {
  std::vector<TextLine> out;
  const PlotterStart defaults;
  TextLines file;
  auto put = [&](const std::string& text) { out.push_back(TextLine{text, file.End}); };
  if (!earlier.Existed) {
    put("# A plotter lesson: one setting per line (see plotter(1)).");
    for (const std::string& f : now.Functions) put("f = " + f);
    put(ViewText(now));
    put(LanguageText(now));
    put(StyleText(now));
    for (int i = 1; i <= ParamCount; i++)
      if (now.Parameters[i] != 0) put(ParameterText(now, i));
  } else {
    file = SplitLines(earlier.Text);
    size_t nextFunction = 0;
    size_t afterFunctions = std::string::npos;  // where functions beyond the earlier ones go
    bool haveView = false, haveLanguage = false, haveStyle = false;
    bool haveParameter[ParamCount + 1] = {};
    for (const TextLine& line : file.Lines) {
      const std::string trimmed = Trim(line.Text);
      std::string name, value;
      if (IsNote(trimmed) || !SplitSetting(trimmed, name, value)) {
        out.push_back(line);
        continue;
      }
      // A line that still says what the session holds stays as written;
      // the others take the new value, in the same place.
      const bool holds = LineHolds(name, value, nextFunction, now);
      auto keepOr = [&](const std::string& fresh) { out.push_back(TextLine{holds ? line.Text : fresh, line.End}); };
      if (name == "f") {
        // The earlier texts' lines take the texts now in the list, in
        // order; lines beyond those go.
        if (nextFunction < now.Functions.size()) keepOr("f = " + now.Functions[nextFunction]);
        nextFunction++;
        afterFunctions = out.size();
      } else if (const int p = ParameterOf(name); p != 0) {
        keepOr(ParameterText(now, p));
        haveParameter[p] = true;
      } else if (name == "view") {
        keepOr(ViewText(now));
        haveView = true;
      } else if (name == "lang") {
        keepOr(LanguageText(now));
        haveLanguage = true;
      } else if (name == "style") {
        keepOr(StyleText(now));
        haveStyle = true;
      } else {
        out.push_back(line);
      }
    }
    std::vector<TextLine> more;
    for (; nextFunction < now.Functions.size(); nextFunction++)
      more.push_back(TextLine{"f = " + now.Functions[nextFunction], file.End});
    out.insert(afterFunctions == std::string::npos ? out.end() : out.begin() + static_cast<std::ptrdiff_t>(afterFunctions),
               more.begin(), more.end());
    const bool viewMoved = now.CentreX != defaults.CentreX || now.CentreY != defaults.CentreY ||
                           now.Scale != defaults.Scale;
    if (!haveView && viewMoved) put(ViewText(now));
    if (!haveLanguage && now.Language != defaults.Language) put(LanguageText(now));
    if (!haveStyle && now.Style != defaults.Style) put(StyleText(now));
    for (int i = 1; i <= ParamCount; i++)
      if (!haveParameter[i] && now.Parameters[i] != 0) put(ParameterText(now, i));
  }
  std::string text = file.ByteOrderMark ? kByteOrderMark : "";
  for (size_t i = 0; i < out.size(); i++) {
    // Only the last line may go without a line end (as the file's last did).
    text += out[i].Text;
    text += out[i].End.empty() && i + 1 < out.size() ? file.End : out[i].End;
  }
  return text;
}
