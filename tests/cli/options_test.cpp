// The shared command-line routine: options split from the other
// arguments, and the numbers options carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/options.h"

namespace {

// Table-driven checks of how a command line is split, how option numbers are read, and how an
// outcome becomes output and an exit code. The splitting cases run against the small option set
// declared here, in which one option takes a value and two do not. Describe flattens each split
// into one string, so a case is just its arguments and the expected text. The number and outcome
// tests call their routines directly, and no test depends on another.
const std::vector<OptionDef> kKnownOptions = {{"help", false}, {"size", true}, {"full", false}};

// "name=value" for every option, "[operand]" for the rest, "!error".
std::string Describe(const std::vector<std::string>& args) {
  // Options are printed before operands whatever their order on the line, so "a --full b" gives
  // "full= [a] [b] ". Each entry ends in a blank, which the expected strings must include; the
  // error comes last, without one.
  const SplitCommandLine s = SplitArgs(args, kKnownOptions);
  std::string out;
  for (const GivenOption& o : s.Options) out += o.Name + "=" + o.Value + " ";
  for (const std::string& a : s.Operands) out += "[" + a + "] ";
  if (!s.Error.empty()) out += "!" + s.Error;
  return out;
}

TEST(SplitArgs, OptionsValuesAndOtherArgumentsInAnyOrder) {
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  };
  // Only the first "--" ends the options: a second one is an operand, as are a lone "-", an empty
  // argument and one that starts with a blank.
  const std::vector<Case> cases = {
      {{}, ""},
      {{"--size", "5"}, "size=5 "},
      {{"--size=5"}, "size=5 "},
      {{"--size="}, "size= "},
      {{"--size", "-3"}, "size=-3 "},  // a value may start with "-"
      {{"a", "--full", "b"}, "full= [a] [b] "},
      {{"-h"}, "help= "},
      {{"--size", "1", "--size", "2"}, "size=1 size=2 "},  // both kept, in order
      {{"--", "--full", "-x"}, "[--full] [-x] "},
      {{"x", "--", "--"}, "[x] [--] "},
      {{"-"}, "[-] "},
      {{""}, "[] "},
      {{" -x"}, "[ -x] "},
      // Faults: the first one is reported, the rest still split.
      {{"--bogus"}, "!unknown option '--bogus'"},
      {{"-x", "--bogus"}, "!unknown option '-x'"},
      {{"--Help"}, "!unknown option '--Help'"},
      {{"--siz", "3"}, "[3] !unknown option '--siz'"},  // no abbreviations
      {{"--size"}, "!option '--size' needs a value"},
      {{"--full=yes"}, "!option '--full' takes no value"},
      {{"-hx"}, "!unknown option '-hx'"},
  };
  for (const Case& c : cases) {
    std::string joined;
    // Quotes keep empty arguments and blanks visible in a failure message.
    for (const std::string& a : c.args) joined += "'" + a + "' ";
    EXPECT_EQ(Describe(c.args), c.expected) << joined;
  }
}

TEST(Numbers, WholeNumbersWithinTheirRange) {
  struct Case {
    const char* text;
    bool ok;
    int64_t value;
  };
  // The range is 2 to 100, both ends included, so 1 and 101 fall just outside. A leading zero does
  // not mean octal: "007" is 7. The value in a rejected row is never compared.
  const Case cases[] = {
      {"2", true, 2},          {"100", true, 100},      {"+7", true, 7},
      {"-0", false, 0},         {"007", true, 7},        {"1", false, 0},
      {"101", false, 0},       {"", false, 0},          {"-", false, 0},
      {" 5", false, 0},        {"5 ", false, 0},        {"5x", false, 0},
      {"2.0", false, 0},       {"0x10", false, 0},      {"1e2", false, 0},
      {"99999999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    // Starts outside the range, so a success that stored nothing would fail the value check.
    int64_t v = -1;
    EXPECT_EQ(ParseWhole(c.text, 2, 100, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  int64_t v = 0;
  // The largest unsigned 32-bit value must come through whole. One more must be refused rather
  // than wrap to 0, and -1 must not wrap to 4294967295.
  EXPECT_TRUE(ParseWhole("4294967295", 0, UINT32_MAX, v));
  EXPECT_EQ(v, 4294967295);
  EXPECT_FALSE(ParseWhole("4294967296", 0, UINT32_MAX, v));
  EXPECT_FALSE(ParseWhole("-1", 0, UINT32_MAX, v));
}

TEST(Numbers, DecimalRealsOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // Too large and too small differ: "1e999" is refused, while "1e-400" is accepted as 0. Infinity,
  // NaN and hexadecimal, which strtod would take, are refused.
  const Case cases[] = {
      {"0", true, 0},        {"-1.5", true, -1.5},  {".25", true, 0.25},   {"3.", true, 3},
      {"1e-3", true, 1e-3},  {"+2", true, 2},       {"", false, 0},        {"1,5", false, 0},
      {"inf", false, 0},     {"nan", false, 0},     {"0x1p3", false, 0},   {" 1", false, 0},
      {"1 ", false, 0},      {"1e999", false, 0},   {"--1", false, 0},     {"1e", false, 0},
      // Below the normal reals: the nearest real there is (a view centre
      // the program can reach reads back).
      {"1e-310", true, 1e-310}, {"-5e-324", true, -5e-324}, {"1e-400", true, 0},
  };
  for (const Case& c : cases) {
    // No row expects -99, so a result that was never stored shows up.
    double v = -99;
    EXPECT_EQ(ParseDecimal(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

TEST(Outcomes, HelpVersionAndFaultsGoWhereTheyBelongWithTheirExitCodes) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "node gives a WebAssembly program no way to redirect its standard streams";
#endif
  // A default outcome means carry on: -1 is no exit code but tells the caller to run the program.
  CommandOutcome run;
  EXPECT_EQ(ReportOutcome(run, "prog", "USAGE\n"), -1);

  CommandOutcome help;
  help.Action = CommandOutcome::Help;
  // Both streams are captured to show that help goes to standard output alone. GoogleTest allows
  // one capture per stream at a time, so each must be fetched before the next begins.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReportOutcome(help, "prog", "USAGE\n"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "USAGE\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  CommandOutcome version;
  version.Action = CommandOutcome::Version;
  testing::internal::CaptureStdout();
  EXPECT_EQ(ReportOutcome(version, "prog", "USAGE\n"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("prog ") + ProgramVersion() + "\n");

  CommandOutcome fail;
  fail.Action = CommandOutcome::Fail;
  fail.Error = "bad thing";
  fail.ShowUsage = true;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReportOutcome(fail, "prog", "USAGE\n"), 2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // A fault in the use of the options points to --help, not the whole usage.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "prog: bad thing\nTry 'prog --help'.\n");
  // The same failure without the usage hint: the message stands alone and the exit code is still
  // 2.
  fail.ShowUsage = false;
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReportOutcome(fail, "prog", "USAGE\n"), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "prog: bad thing\n");
}

TEST(Version, OneDottedVersion) {
  const std::string v = ProgramVersion();
  // Two dots make three parts, as in 1.2.3; the parts themselves are not checked.
  EXPECT_EQ(std::count(v.begin(), v.end(), '.'), 2) << v;
}

}  // namespace
