// Both command lines on any arguments: the outcome is a run, the usage,
// the version or one fault, whose message shows no control byte and
// quotes at most the first characters of a long argument; nothing
// crashes. The plotter's lessons are read from a folder of the target's
// own (the paths of --lesson and --render are moved into it).
//
// The input: the first byte chooses the program (even: the plotter), the
// rest are the arguments, split at each 0 byte.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/duelargs.h"
#include "cli/plotterargs.h"
#include "fuzz/fuzzinput.h"

namespace {

// Every line of a fault is one message: printable, and of sane length.
void CheckFault(const CommandOutcome& o, const char* program) {
  FuzzRequire(!o.Error.empty(), "a failed command line has no message");
  const std::string next = std::string("\n") + program + ": ";
  size_t from = 0;
  for (;;) {
    const size_t end = o.Error.find('\n', from);
    const std::string line = o.Error.substr(from, end == std::string::npos ? std::string::npos : end - from);
    for (char c : line) FuzzRequire(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "a message shows a control byte");
    // A path and a lesson line's two quotes at most, each of 80 characters escaped.
    FuzzRequire(line.size() < 2500, "a message quotes more than the first characters of an argument");
    if (end == std::string::npos) break;
    FuzzRequire(o.Error.compare(end, next.size(), next) == 0, "a message's next line is not the program's");
    from = end + 1;
  }
}

// The target's folder of lessons.
std::string Lessons;

// A path of the command line moved into the target's folder.
std::string WithoutFolder(const std::string& path) {
  const size_t slash = path.rfind('/');
  return Lessons + "/" + (slash == std::string::npos ? path : path.substr(slash + 1));
}

void PutFile(const std::string& name, const char* text) {
  std::FILE* f = std::fopen((Lessons + "/" + name).c_str(), "w");
  if (f == nullptr) FuzzFail("no lessons");
  std::fputs(text, f);
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/fuzzargsXXXXXX";
  if (mkdtemp(folder) == nullptr) FuzzFail("no folder for the lessons");
  Lessons = folder;
  PutFile("good", "f = sin(x)\na = 2\nview = 1,0,0.02\n");
  PutFile("bad", "f = sin(x\n\x01\nstyle = 9\n");
  mkfifo((Lessons + "/fifo").c_str(), 0600);
  std::atexit([] {
    for (const char* name : {"good", "bad", "fifo"}) unlink((Lessons + "/" + name).c_str());
    rmdir(Lessons.c_str());
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool plotter = data[0] % 2 == 0;
  std::vector<std::string> args;
  std::string arg;
  for (size_t i = 1; i < size; i++) {
    if (data[i] == 0) {
      args.push_back(arg);
      arg.clear();
    } else {
      arg.push_back(static_cast<char>(data[i]));
    }
  }
  if (size > 1) args.push_back(arg);
  for (size_t i = 0; i < args.size(); i++) {
    std::string& a = args[i];
    if (a.rfind("--lesson=", 0) == 0 || a.rfind("--render=", 0) == 0) a = a.substr(0, 9) + WithoutFolder(a.substr(9));
    else if (i > 0 && (args[i - 1] == "--lesson" || args[i - 1] == "--render")) a = WithoutFolder(a);
  }
  const CommandOutcome o = plotter ? ParsePlotterArgs(args).Outcome : ParseDuelArgs(args).Outcome;
  switch (o.Action) {
    case CommandOutcome::Run:
    case CommandOutcome::Help:
    case CommandOutcome::Version: break;
    case CommandOutcome::Fail: CheckFault(o, plotter ? "plotter" : "duel"); break;
    default: FuzzFail("an outcome of no kind");
  }
  return 0;
}
