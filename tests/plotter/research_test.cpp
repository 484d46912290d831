// The research command: parity, extrema and their marks, driven through the
// Research menu; and the asymptote lines.
#include <gtest/gtest.h>

#include "expr/expr.h"
#include "plotter/plot/research.h"
#include "plotter/plot/view.h"
#include "tests/plotter/calculus_support.h"

namespace {

TEST(Research, LookAtSin) {
  Script s = MenuWithAnswers(4, 1, {"", "", ""});
  s.MouseMove(600, 300).Wait(SettleMs).Esc();
  RunResult r = RunPlotter(s, WithFunction("sin(x)"));
  EXPECT_EQ(r.end, RunEnd::Exit);
  HeadlessSavePng("/tmp/x/research_sin.png");
}

}  // namespace
