// Shared by the whole-program fuzz targets: reading the fuzzer's bytes as
// a stream of small choices, the texts a user might type, and the checks
// every run must pass.
//
// A failed check prints what broke and aborts, which the fuzzer (or the
// replay test) reports as a crash with the input that caused it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/headless/headless.h"

// The fuzzer's bytes, read front to back; past the end every read is 0.
struct FuzzReader {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t pos = 0;

  bool AtEnd() const { return pos >= size; }
  uint8_t Byte() { return pos < size ? data[pos++] : 0; }
  unsigned Word() {
    unsigned hi = Byte();
    return hi << 8 | Byte();
  }
  // A value 0..n-1 from one byte (0 for n <= 0).
  int Pick(int n) { return n > 0 ? Byte() % n : 0; }
};

[[noreturn]] inline void FuzzFail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

inline void FuzzRequire(bool ok, const char* what) {
  if (!ok) FuzzFail(what);
}

// The words of the expression language and texts around its edges, so that
// a few bytes spell whole expressions.
inline const char* const FuzzTokens[] = {
    "arcsin", "arccos", "arctg", "arcctg", "sin", "cos", "ctg", "tg", "ln", "e", "lg", "abs",
    "sng", "trunc", "frac", "log", "sqr", "(", ")", "(", ")", ",", ";", "+", "-", "*", "/", ".",
    "x", "y", "P", "E", "a", "b", "c", "d", "p", "l", "k", "h", "i", "t", "0", "1", "2", "5",
    "9", "10", "0.5", "1000", "700", " ", "q", "M", "99999999999", "0.000000000000001", "X"};
inline constexpr int FuzzTokenCount = sizeof FuzzTokens / sizeof FuzzTokens[0];

// Whole answers: functions, curves, numbers at the edges of a double.
inline const char* const FuzzAnswers[] = {
    "sin(x)", "x*x", "1/x", "ln(x)", "sqr(x)", "tg(x)", "x*x+y*y-1", "M(x;y)", "cos(t);sin(t)",
    "6*cos(t);6*sin(t)", "10000000000*t;1000000000*t", "a*x+b", "0", "1", "-1", "0.5", "500",
    "1e308", "-1e308", "1e309", "1e-308", "4.9e-324", "1.7976931348623157e308",
    "99999999999999999999999999", "0.00000000000000000001", "1/0", "0/0", "-0", "x/0", "ln(0)",
    "arcsin(2)", "10^400", "e^e^e^e", "", " ", ";", "y", "t", "x;", ";y", "()", "(((", ")))"};
inline constexpr int FuzzAnswerCount = sizeof FuzzAnswers / sizeof FuzzAnswers[0];

// A text chosen by the bytes: raw bytes, a sentence of tokens, a deeply
// nested expression, a text at and beyond 255 characters, or an answer
// from the table above.
inline std::string FuzzText(FuzzReader& in) {
  std::string text;
  switch (in.Pick(5)) {
    case 0: {
      int n = in.Byte();
      for (int i = 0; i < n && !in.AtEnd(); i++) text += static_cast<char>(in.Byte());
      break;
    }
    case 1: {
      int n = in.Pick(40);
      for (int i = 0; i < n; i++) text += FuzzTokens[in.Pick(FuzzTokenCount)];
      break;
    }
    case 2: {
      int open = in.Byte() * 2;
      int close = open - in.Pick(3);
      text.assign(static_cast<size_t>(open), '(');
      text += FuzzTokens[in.Pick(FuzzTokenCount)];
      if (close > 0) text.append(static_cast<size_t>(close), ')');
      break;
    }
    case 3: {
      size_t length = 250 + in.Pick(16) * 16;
      const std::string unit = FuzzTokens[in.Pick(FuzzTokenCount)];
      while (text.size() < length) text += unit.empty() ? std::string("x") : unit;
      break;
    }
    default: text = FuzzAnswers[in.Pick(FuzzAnswerCount)]; break;
  }
  return text;
}

// The platform's own state after a run: every page holding only palette
// colours, and the mouse cursor's visibility counter at the program's
// resting value (0 when its main screen shows the cursor, -1 when it never
// does) or a few below it: a run can stop (the window closed, or the
// script used up) inside nested hide/show pairs, such as the 3D view,
// which hides the cursor for the whole view, sampling inside it, which
// hides it once more, and a dialog.
constexpr int MaxHiddenNesting = 3;
inline void CheckPlatformInvariants(int restingShowCount) {
  const int w = HeadlessWidth(), h = HeadlessHeight();
  for (int page = 0; page < 4; page++) {
    const uint8_t* pixels = PagePixels(page);
    if (!pixels) continue;
    for (size_t i = 0, n = static_cast<size_t>(w) * static_cast<size_t>(h); i < n; i++)
      if (pixels[i] > 15) FuzzFail("a pixel holds no palette colour");
  }
  const int shown = HeadlessMouseShowCount();
  if (shown > restingShowCount || shown < restingShowCount - MaxHiddenNesting) {
    std::fprintf(stderr, "mouse show counter %d\n", shown);
    FuzzFail("the mouse cursor's show counter is unbalanced");
  }
}

inline void CheckRunEnd(const RunResult& r, unsigned long long scriptEndMs) {
  // Nothing a session does needs more memory than a machine has: a
  // request the allocator refuses is a size gone wrong.
  FuzzRequire(!r.OutOfMemory, "the program asked for more memory than can be had");
  if (r.End == RunEnd::TimeLimit) {
    std::fprintf(stderr, "virtual clock %llu ms, script ends at %llu ms\n",
                 static_cast<unsigned long long>(r.ClockMs), scriptEndMs);
    FuzzFail("the program hangs: the virtual clock reached its limit");
  }
}

// The sum of a script's waits: when its last step is due.
inline unsigned long long ScriptEndMs(const Script& s) {
  unsigned long long t = 0;
  for (const ScriptStep& step : s.steps)
    if (step.Kind == ScriptStep::Wait && step.A > 0) t += static_cast<unsigned long long>(step.A);
  return t;
}
