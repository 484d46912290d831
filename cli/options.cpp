// Options in the usual Linux form, split from the other arguments, and their numbers.
#include "cli/options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Names are compared without the leading "--", as SplitArgs stores them; "-h" is therefore found
// as "help".
bool SplitCommandLine::Has(const char* name) const {
  for (const GivenOption& o : Options)
    if (o.Name == name) return true;
  return false;
}

namespace {

// Only the whole name matches, so a shortened option is unknown. The pointer refers into known and
// holds only while that vector is unchanged.
const OptionDef* FindOption(const std::vector<OptionDef>& known, const std::string& name) {
  for (const OptionDef& s : known)
    if (name == s.Name) return &s;
  return nullptr;
}

}  // namespace

SplitCommandLine SplitArgs(const std::vector<std::string>& args, const std::vector<OptionDef>& known) {
  SplitCommandLine out;
  // Keeps the first fault and lets the loop go on, so Options and Operands may be filled even when
  // Error is set.
  auto fail = [&](const std::string& message) {
    if (out.Error.empty()) out.Error = message;
  };
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The size test makes an empty text and a lone "-" operands, and guarantees that a[1] exists
    // below.
    if (optionsEnded || a.size() < 2 || a[0] != '-') {
      out.Operands.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name, value;
    bool hasValue = false;
    if (a == "-h") {
      name = "help";
    } else if (a[1] == '-') {
      const size_t eq = a.find('=');
      // For "--scale=2" eq is 7, so the name is the 5 characters from index 2, "scale", and the
      // value is "2". Only the first "=" splits; later ones stay in the value.
      name = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
      if (eq != std::string::npos) {
        value = a.substr(eq + 1);
        hasValue = true;
      }
    } else {
      // ParsePlotterArgs recognises this message by its opening words and the single "-" to add
      // its hint about "--", so the two wordings must change together.
      fail("unknown option '" + ShownText(a) + "'");
      continue;
    }
    const OptionDef* option = FindOption(known, name);
    if (option == nullptr) {
      fail("unknown option '--" + ShownText(name) + "'");
      continue;
    }
    if (!option->TakesValue && hasValue) {
      fail("option '--" + name + "' takes no value");
      continue;
    }
    if (option->TakesValue && !hasValue) {
      if (i + 1 >= args.size()) {
        fail("option '--" + name + "' needs a value");
        continue;
      }
      // The next argument is taken whatever it starts with, so "--view -1,0,0.03" works. "--view="
      // counts as a given, empty value and never gets here.
      value = args[++i];
    }
    // A repeated option is kept each time; a caller applying them in order lets the last one win.
    out.Options.push_back(GivenOption{name, value});
  }
  return out;
}

std::vector<std::string> ArgList(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

// Leaves out untouched on failure. A sign with no digits after it fails like an empty text.
bool ParseWhole(const std::string& text, int64_t least, int64_t most, int64_t& out) {
  size_t p = 0;
  bool negative = false;
  if (p < text.size() && (text[p] == '-' || text[p] == '+')) negative = text[p++] == '-';
  if (p == text.size()) return false;
  int64_t v = 0;
  for (; p < text.size(); ++p) {
    if (text[p] < '0' || text[p] > '9') return false;
    // Tested before the multiplication, so that v * 10 + 9 still fits in int64_t.
    if (v > (INT64_MAX - 9) / 10) return false;  // far outside any range asked for
    v = v * 10 + (text[p] - '0');
  }
  if (negative) v = -v;
  if (v < least || v > most) return false;
  out = v;
  return true;
}

bool ParseDecimal(const std::string& text, double& out) {
  if (text.empty()) return false;
  // Digits, a point, signs and an exponent only: no blanks, no hex, no
  // "inf" or "nan".
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return false;
  // strtod leaves errno alone on success, so an older ERANGE would otherwise count against this
  // number.
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // A number too small for a normal real (1e-310) reads as the nearest
  // one there is, as the program can hold it; only too large ones fail.
  const bool overflow = errno == ERANGE && std::fabs(v) >= 1.0;
  // The end test refuses what passes the character check but is no single number, such as "1-2" or
  // "1e".
  if (end != text.c_str() + text.size() || overflow || !std::isfinite(v)) return false;
  out = v;
  return true;
}

namespace {

constexpr size_t kShownCharacters = 80;

// Escapes the control bytes of text (C0, DEL, and the C1 controls as UTF-8
// writes them) up to count characters; true when the whole text fitted.
bool Escape(const std::string& text, size_t count, std::string& out) {
  static const char kHex[] = "0123456789abcdef";
  size_t shown = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    const bool continuation = (b & 0xC0) == 0x80;
    // Continuation bytes are not counted, so the cut falls before a whole UTF-8 character, and an
    // escape counts as one however long it prints.
    if (!continuation && shown++ == count) return false;
    const bool c1 = b == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (b == 0) {
      out += "\\0";
    } else if (b == '\t') {
      out += "\\t";
    } else if (b == '\n') {
      out += "\\n";
    } else if (b == '\r') {
      out += "\\r";
    } else if (b < 0x20 || b == 0x7F || c1) {
      const auto put = [&](unsigned char v) {
        out += "\\x";
        out += kHex[v >> 4];
        out += kHex[v & 15];
      };
      put(b);
      // Takes the second byte along: C2 85 becomes "\xc2\x85", while C2 A0 and above pass
      // unchanged.
      if (c1) put(static_cast<unsigned char>(text[++i]));
    } else {
      out += text[i];
    }
  }
  return true;
}

}  // namespace

std::string ShownText(const std::string& text) {
  std::string out;
  if (!Escape(text, kShownCharacters, out)) out += "...";
  return out;
}

std::string EscapedText(const std::string& text) {
  std::string out;
  // No text reaches npos characters, so the result needs no check.
  Escape(text, std::string::npos, out);
  return out;
}

const char* ProgramVersion() { return VELKORIN_VERSION; }

CommandOutcome FailedCommand(const std::string& error, bool showUsage) {
  CommandOutcome o;
  o.Action = CommandOutcome::Fail;
  o.Error = error;
  o.ShowUsage = showUsage;
  return o;
}

// A fault wins even beside --help. When this returns false, outcome is unchanged.
bool AnswerCommonOptions(const SplitCommandLine& split, CommandOutcome& outcome) {
  if (!split.Error.empty()) {
    outcome = FailedCommand(split.Error, true);
    return true;
  }
  if (split.Has("help")) {
    outcome.Action = CommandOutcome::Help;
    return true;
  }
  if (split.Has("version")) {
    outcome.Action = CommandOutcome::Version;
    return true;
  }
  return false;
}

// True means only that the option belongs to the window; after a bad scale it is still true,
// window.Scale keeps its value and the caller must look at error.
bool ApplyWindowOption(const GivenOption& o, WindowOptions& window, std::string& error) {
  error.clear();
  if (o.Name == "scale") {
    int64_t n = 0;
    if (!ParseWhole(o.Value, 1, 8, n))
      error = "--scale must be a whole number from 1 to 8, not '" + ShownText(o.Value) + "'";
    else
      window.Scale = static_cast<int>(n);
    return true;
  }
  if (o.Name == "fullscreen") {
    window.FullScreen = true;
    return true;
  }
  return false;
}

int ReportOutcome(const CommandOutcome& outcome, const char* program, const std::string& usage) {
  switch (outcome.Action) {
    case CommandOutcome::Run: return -1;
    case CommandOutcome::Help: std::fputs(usage.c_str(), stdout); return 0;
    case CommandOutcome::Version: std::printf("%s %s\n", program, ProgramVersion()); return 0;
    case CommandOutcome::Fail:
      // The program name is put before the first line only; LoadLesson writes the prefix itself
      // for further lines.
      std::fprintf(stderr, "%s: %s\n", program, outcome.Error.c_str());
      if (outcome.ShowUsage) std::fprintf(stderr, "Try '%s --help'.\n", program);
      return 2;
  }
  return 2;
}
