// Command lines of both programs: options in the usual Linux form, split
// from the other arguments, and the numbers they carry.
//
// "--name value" and "--name=value" give an option its value; "-h" is
// "--help"; "--" ends the options, so that an argument after it may start
// with "-"; a lone "-" is an ordinary argument. Options and other
// arguments may come in any order. Any other argument that starts with
// "-" is an unknown option.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/program.h"

struct OptionDef {
  const char* Name;  // without the leading "--"
  bool TakesValue;
};

struct GivenOption {
  std::string Name;
  std::string Value;
};

struct SplitCommandLine {
  std::vector<GivenOption> Options;   // in the order given
  std::vector<std::string> Operands;  // the other arguments, in order
  std::string Error;                  // the first fault; empty when there is none
  bool Has(const char* name) const;
};

// args without the program name.
SplitCommandLine SplitArgs(const std::vector<std::string>& args, const std::vector<OptionDef>& known);

// The arguments of main without the program name.
std::vector<std::string> ArgList(int argc, char** argv);

// A whole decimal number from least to most, with nothing else in the
// text (no blanks, no sign other than a leading "-" or "+").
bool ParseWhole(const std::string& text, int64_t least, int64_t most, int64_t& out);

// A finite decimal real ("-1.5", "2", ".25", "1e-3"); nothing else in the text.
bool ParseDecimal(const std::string& text, double& out);

// A user's text as a message quotes it: control bytes escaped ("\\0",
// "\\t", "\\x01", ...), so that the terminal shows them and a NUL cuts
// nothing off, and at most the first 80 characters, "..." after them.
std::string ShownText(const std::string& text);
// The same escapes without the cut (a path the user must be able to find).
std::string EscapedText(const std::string& text);

// The one version of both programs.
const char* ProgramVersion();

// What a parsed command line asks for.
struct CommandOutcome {
  enum Kind { Run, Help, Version, Fail };
  Kind Action = Run;
  std::string Error;       // for Fail: the one-line message, without the program name
  bool ShowUsage = false;  // for Fail: a line pointing to --help follows the message
};

// A command line that fails with error (a line pointing to --help after it
// when showUsage).
CommandOutcome FailedCommand(const std::string& error, bool showUsage);

// What every command line answers alike, in this order: a fault of the
// split (Fail, pointing to --help), --help (Help), --version (Version). True
// when one of them decided the outcome; false when the options are the
// program's to apply.
bool AnswerCommonOptions(const SplitCommandLine& split, CommandOutcome& outcome);

// The window's options, "--scale N" (1..8) and "--fullscreen": true when
// o is one of them, with error set to the fault of a bad value (else
// emptied).
bool ApplyWindowOption(const GivenOption& o, WindowOptions& window, std::string& error);

// Prints what the outcome asks for: the usage on standard output for
// Help, "<program> <version>" for Version, "<program>: <error>" on
// standard error for Fail (then "Try '<program> --help'." when the fault
// is in the use of the options). Returns the exit code (0, or 2 for
// Fail), or -1 when the program is to run.
int ReportOutcome(const CommandOutcome& outcome, const char* program, const std::string& usage);
