// The lesson reader and writer on any bytes: a text either fails with one
// numbered message per bad line (line numbers in order, control bytes
// escaped) or loads; a loaded text written back unchanged is itself; a
// change made to it and written loads again to the same settings, bit for
// bit, and a second write changes nothing.
//
// The input: the lesson's bytes, then after a 0xFF 0x00 pair (if any) the
// bytes that choose the change.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "cli/lesson.h"
#include "fuzz/fuzzinput.h"
#include "plotter/shell/messages.h"

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameSettings(const PlotterStart& a, const PlotterStart& b) {
  if (!SameLesson(a, b)) return false;
  if (!SameBits(a.CentreX + 0.0, b.CentreX + 0.0) || !SameBits(a.CentreY + 0.0, b.CentreY + 0.0)) return false;
  if (!SameBits(a.Scale, b.Scale)) return false;
  for (int i = 1; i <= ParamCount; i++)
    if (!SameBits(a.Parameters[i] + 0.0, b.Parameters[i] + 0.0)) return false;
  return true;
}

size_t LineCount(const std::string& text) {
  size_t lines = 0;
  for (size_t from = 0; from < text.size(); lines++) {
    const size_t end = text.find('\n', from);
    from = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

void CheckFaults(const std::vector<std::string>& faults, const std::string& text) {
  size_t last = 0;
  for (const std::string& f : faults) {
    size_t n = 0, at = 0;
    while (at < f.size() && f[at] >= '0' && f[at] <= '9') n = n * 10 + size_t(f[at++] - '0');
    FuzzRequire(at > 0 && f.compare(at, 2, ": ") == 0, "a fault does not start with its line number");
    FuzzRequire(n >= 1 && n <= LineCount(text), "a fault names a line the text does not have");
    FuzzRequire(n > last, "the faults are not in line order, one per line");
    last = n;
    for (char c : f) FuzzRequire(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "a fault shows a control byte");
    // Two quotes at most, each of 80 characters escaped (8 bytes at most each).
    FuzzRequire(f.size() < 1500, "a fault quotes more than its first characters");
  }
}

// Real values at the edges of what a session can hold.
const double kValues[] = {0, -0.0, 1, -2.5, 0.1, 1e-310, -5e-324, 1e300, -1.7976931348623157e308,
                          1999999999, -1999999999, 0.030000000000000002, 123456.789};
const char* const kTexts[] = {"x", "sin(x)", "x*x+y*y-1", "cos(t);sin(t)", "a*x+b", "sqr(x,2)*a"};

PlotterStart Changed(const PlotterStart& loaded, FuzzReader& in) {
  PlotterStart now = loaded;
  const int count = 1 + in.Pick(6);
  for (int k = 0; k < count; k++) {
    const double v = kValues[in.Pick(sizeof kValues / sizeof kValues[0])];
    switch (in.Pick(8)) {
      case 0: if (now.Functions.size() < 20) now.Functions.push_back(kTexts[in.Pick(6)]); break;
      case 1: if (!now.Functions.empty()) now.Functions.erase(now.Functions.begin() + in.Pick(int(now.Functions.size()))); break;
      case 2: if (!now.Functions.empty()) now.Functions[size_t(in.Pick(int(now.Functions.size())))] = kTexts[in.Pick(6)]; break;
      case 3: now.CentreX = v; break;
      case 4: now.CentreY = v; break;
      case 5: now.Scale = std::fabs(v) >= 1e-12 && std::fabs(v) <= 1e12 ? std::fabs(v) : 0.02; break;
      case 6: now.Language = 1 + in.Pick(3); now.Style = 1 + in.Pick(3); break;
      default: {
        const double p = std::fabs(v) <= 1999999999 ? v : 7;
        now.Parameters[1 + in.Pick(ParamCount)] = p;
      }
    }
  }
  return now;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FillMessages();  // the check's messages, in English
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t split = size;
  for (size_t i = 0; i + 1 < size; i++)
    if (data[i] == 0xFF && data[i + 1] == 0) {
      split = i;
      break;
    }
  const std::string text(reinterpret_cast<const char*>(data), split);
  FuzzReader change{data + (split + 2 <= size ? split + 2 : size), split + 2 <= size ? size - split - 2 : 0};

  LessonSource source;
  source.Path = "lesson";
  source.Existed = true;
  source.Text = text;
  const std::vector<std::string> faults = ApplyLesson(text, source.Loaded);
  if (!faults.empty()) {
    CheckFaults(faults, text);
    return 0;
  }
  FuzzRequire(LessonText(source, source.Loaded) == text, "a loaded lesson written back unchanged is not itself");

  const PlotterStart now = Changed(source.Loaded, change);
  const std::string written = LessonText(source, now);
  LessonSource again;
  again.Path = source.Path;
  again.Existed = true;
  again.Text = written;
  const std::vector<std::string> refaults = ApplyLesson(written, again.Loaded);
  if (!refaults.empty()) {
    std::fprintf(stderr, "%s\n", refaults[0].c_str());
    FuzzFail("a written lesson does not load");
  }
  FuzzRequire(SameSettings(again.Loaded, now), "a written lesson loads to other settings");
  FuzzRequire(LessonText(again, now) == written, "a second write changes the lesson");
  return 0;
}
