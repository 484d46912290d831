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

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();  // a file written on another system
    lines.push_back(line);
    from = end + 1;
  }
  return lines;
}

bool IsNote(const std::string& trimmed) { return trimmed.empty() || trimmed[0] == '#'; }

// "NAME = VALUE", blanks around both allowed.
bool SplitSetting(const std::string& line, std::string& name, std::string& value) {
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  name = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return !name.empty();
}

// The parameter of a letter, 1..10; 0 for any other name.
int ParameterOf(const std::string& name) {
  if (name.size() != 1) return 0;
  for (int i = 1; i <= ParamCount; i++)
    if (StartParamLetters[i] == name[0]) return i;
  return 0;
}

std::string ViewText(const PlotterStart& s) {
  return "view = " + ExactNumberText(s.CentreX) + "," + ExactNumberText(s.CentreY) + "," +
         ExactNumberText(s.Scale);
}
std::string LanguageText(const PlotterStart& s) { return std::string("lang = ") + LanguageName(s.Language); }
std::string StyleText(const PlotterStart& s) { return "style = " + std::to_string(s.Style); }
std::string ParameterText(const PlotterStart& s, int i) {
  return std::string(1, StartParamLetters[i]) + " = " + ExactNumberText(s.Parameters[i]);
}

// Replaces the file at path whole: the text goes into a new file beside it,
// which then takes its name, so that no reader ever sees half a file.
bool WriteWholeFile(const std::string& path, const std::string& text, std::string& error) {
  std::string target = path;
  struct stat st {};
  // Through a symbolic link the file it names is replaced, not the link.
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* resolved = realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }
  mode_t mode = 0;
  if (stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temp = folder + "." + base + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = true;
  int fault = 0;
  for (size_t done = 0; ok && done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      fault = errno;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  if (ok && (fchmod(fd, mode) != 0 || fsync(fd) != 0)) {
    ok = false;
    fault = errno;
  }
  if (close(fd) != 0 && ok) {
    ok = false;
    fault = errno;
  }
  if (ok && rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    fault = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    error = std::strerror(fault != 0 ? fault : EIO);
  }
  return ok;
}

}  // namespace

bool ReadLessonFile(const std::string& path, LessonSource& source, std::string& error) {
  source.Path = path;
  source.Existed = false;
  source.Text.clear();
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;  // a new lesson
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
      fault("not a setting NAME = VALUE: '" + line + "'");
      continue;
    }
    // A sound value for a setting that an earlier line set is a fault of
    // its own (the start is not used then, so the value may land).
    const size_t faultsBefore = faults.size();
    auto once = [&] {
      if (name == "f" || faults.size() != faultsBefore) return;
      for (const auto& [earlier, at] : seen)
        if (earlier == name) {
          fault(name + " is set already on line " + std::to_string(at));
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
      else if (!why.empty()) fault("expression '" + value + "': " + why);
      else if (start.Functions.size() == kMaxFunctions)
        fault("at most " + std::to_string(kMaxFunctions) + " expressions fit the function list");
      else start.Functions.push_back(checked);
    } else if (const int p = ParameterOf(name); p != 0) {
      if (!ParseDecimal(value, decimal) || decimal < -ValueLimit || decimal > ValueLimit)
        fault(name + " must be a number from -1999999999 to 1999999999, not '" + value + "'");
      else start.Parameters[p] = decimal;
      start.ParametersGiven = true;
    } else if (name == "view") {
      if (!ParseViewText(value, start)) fault(ViewTextError("view", value));
    } else if (name == "lang") {
      if (!ParseLanguageName(value, start.Language)) fault("lang must be en, ru or lat, not '" + value + "'");
    } else if (name == "style") {
      if (!ParseWhole(value, 1, 3, whole)) fault("style must be 1, 2 or 3, not '" + value + "'");
      else start.Style = static_cast<int>(whole);
    } else {
      fault("unknown setting '" + name + "'");
    }
    once();
  }
  return faults;
}

bool SameLesson(const PlotterStart& a, const PlotterStart& b) {
  if (a.Functions != b.Functions || a.Language != b.Language || a.Style != b.Style) return false;
  if (a.CentreX != b.CentreX || a.CentreY != b.CentreY || a.Scale != b.Scale) return false;
  for (int i = 1; i <= ParamCount; i++)
    if (a.Parameters[i] != b.Parameters[i]) return false;
  return true;
}

std::string LessonText(const LessonSource& earlier, const PlotterStart& now) {
  std::vector<std::string> out;
  const PlotterStart defaults;
  if (!earlier.Existed) {
    out.push_back("# A plotter lesson: one setting per line (see plotter(1)).");
    for (const std::string& f : now.Functions) out.push_back("f = " + f);
    out.push_back(ViewText(now));
    out.push_back(LanguageText(now));
    out.push_back(StyleText(now));
    for (int i = 1; i <= ParamCount; i++)
      if (now.Parameters[i] != 0) out.push_back(ParameterText(now, i));
  } else {
    size_t nextFunction = 0;
    size_t afterFunctions = std::string::npos;  // where functions beyond the earlier ones go
    bool haveView = false, haveLanguage = false, haveStyle = false;
    bool haveParameter[ParamCount + 1] = {};
    for (const std::string& line : Lines(earlier.Text)) {
      const std::string trimmed = Trim(line);
      std::string name, value;
      if (IsNote(trimmed) || !SplitSetting(trimmed, name, value)) {
        out.push_back(line);
        continue;
      }
      if (name == "f") {
        // The earlier texts' lines take the texts now in the list, in
        // order; lines beyond those go.
        if (nextFunction < now.Functions.size()) out.push_back("f = " + now.Functions[nextFunction++]);
        afterFunctions = out.size();
      } else if (const int p = ParameterOf(name); p != 0) {
        out.push_back(ParameterText(now, p));
        haveParameter[p] = true;
      } else if (name == "view") {
        out.push_back(ViewText(now));
        haveView = true;
      } else if (name == "lang") {
        out.push_back(LanguageText(now));
        haveLanguage = true;
      } else if (name == "style") {
        out.push_back(StyleText(now));
        haveStyle = true;
      } else {
        out.push_back(line);
      }
    }
    std::vector<std::string> more;
    while (nextFunction < now.Functions.size()) more.push_back("f = " + now.Functions[nextFunction++]);
    out.insert(afterFunctions == std::string::npos ? out.end() : out.begin() + static_cast<std::ptrdiff_t>(afterFunctions),
               more.begin(), more.end());
    const bool viewMoved = now.CentreX != defaults.CentreX || now.CentreY != defaults.CentreY ||
                           now.Scale != defaults.Scale;
    if (!haveView && viewMoved) out.push_back(ViewText(now));
    if (!haveLanguage && now.Language != defaults.Language) out.push_back(LanguageText(now));
    if (!haveStyle && now.Style != defaults.Style) out.push_back(StyleText(now));
    for (int i = 1; i <= ParamCount; i++)
      if (!haveParameter[i] && now.Parameters[i] != 0) out.push_back(ParameterText(now, i));
  }
  std::string text;
  for (const std::string& line : out) text += line + "\n";
  return text;
}

bool SaveLesson(const LessonSource& source, const PlotterStart& now) {
  LessonSource disk;
  std::string error;
  const bool readable = ReadLessonFile(source.Path, disk, error);
  const bool changed = !readable || (disk.Existed && (!source.Existed || disk.Text != source.Text));
  if (SameLesson(source.Loaded, now)) return true;  // nothing new to keep
  const std::string text = LessonText(source, now);
  if (changed) {
    const std::string aside = source.Path + ".new";
    if (!WriteWholeFile(aside, text, error)) {
      std::fprintf(stderr, "plotter: %s changed on disk while the plotter ran; it is left as it is, and "
                           "this session's lesson cannot be written to %s either: %s\n",
                   source.Path.c_str(), aside.c_str(), error.c_str());
      return false;
    }
    std::fprintf(stderr, "plotter: %s changed on disk while the plotter ran; it is left as it is, and "
                         "this session's lesson went to %s\n",
                 source.Path.c_str(), aside.c_str());
    return false;
  }
  if (!WriteWholeFile(source.Path, text, error)) {
    std::fprintf(stderr, "plotter: cannot save the lesson to %s: %s\n", source.Path.c_str(), error.c_str());
    return false;
  }
  return true;
}
