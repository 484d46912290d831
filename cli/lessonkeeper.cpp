// The session's lesson kept on disk: the start-up check, the save at rest, the last save, the asides.
#include "cli/lessonkeeper.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/options.h"
#include "platform/crt.h"
#include "platform/filewrite.h"
#include "platform/resttask.h"
#include "plotter/shell/loopstate.h"
#include "plotter/shell/mainloop.h"

namespace {

constexpr int kMostNames = 1000;

// One session's keeping: where its lesson goes and what that file holds.
struct KeeperRecord {
  bool Active = false;
  bool MayUseStateFolder = true;  // a failed write moves the session to the state folder
  LessonSource Source;            // as read at start: the base of every text written
  std::string Target;             // where the session goes now
  bool InStateFolder = false;
  std::string Stem;               // free names for the session: Stem, Stem.2, Stem.3, ...
  bool TargetExisted = false;     // what this session last read or wrote at Target
  std::string TargetText;
  PlotterStart Written;           // the choices the file at Target holds
  PlotterStart Seen;              // the choices at the last rest, and since when
  uint64_t SeenSinceMs = 0;
  uint64_t LastRestMs = 0;        // when the rest task last ran
  std::string FaultSaid;          // the last fault told, so that it is told once
};

KeeperRecord Keeper;

// The lesson's name for its file in the state folder.
std::string BaseOf(const std::string& path) {
  const std::string base = PathName(path);
  return base.empty() || base == "." || base == ".." ? "lesson" : base;
}

std::string NameOf(const std::string& stem, int n) { return n == 1 ? stem : stem + "." + std::to_string(n); }

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// Why the lesson at path cannot be written where it is; empty when it can.
std::string WhyNotWritable(const std::string& path, bool existed) {
  const std::string target = FollowLinks(path);
  const std::string folder = PathFolder(target);
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0) {
    if (errno == ENOENT) return "the folder " + EscapedText(folder) + " does not exist";
    if (errno == ENOTDIR) return EscapedText(folder) + " is not a folder";
    return EscapedText(folder) + ": " + std::strerror(errno);
  }
  if (!S_ISDIR(st.st_mode)) return EscapedText(folder) + " is not a folder";
  // Read-only as its owner marked it, whoever runs the program (root too).
  if ((st.st_mode & 0222) == 0) return "the folder " + EscapedText(folder) + " is read-only";
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    return "the folder " + EscapedText(folder) + " cannot be written (" + std::strerror(errno) + ")";
  if (!existed) return {};
  if (stat(target.c_str(), &st) == 0 && (st.st_mode & 0222) == 0) return "the file is read-only";
  if (access(target.c_str(), W_OK) != 0) return std::string("the file cannot be written (") + std::strerror(errno) + ")";
  return {};
}

// Makes folder and the folders above it (for the user alone); false with
// error when it cannot.
bool MakeFolders(const std::string& folder, std::string& error) {
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = EscapedText(part) + ": " + std::strerror(errno);
      return false;
    }
  }
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || access(folder.c_str(), W_OK | X_OK) != 0) {
    error = EscapedText(folder) + " cannot be written";
    return false;
  }
  return true;
}

// Moves the keeping to a free name in the state folder; false with error
// when there is none.
bool MoveToStateFolder(KeeperRecord& k, std::string& error) {
  const std::string folder = LessonStateFolder();
  if (folder.empty()) {
    error = "no home folder";
    return false;
  }
  if (!MakeFolders(folder, error)) return false;
  k.Stem = folder + "/" + BaseOf(k.Source.Path);
  int n = 1;
  while (n < kMostNames && Exists(NameOf(k.Stem, n))) ++n;
  k.Target = NameOf(k.Stem, n);
  k.InStateFolder = true;
  k.TargetExisted = false;
  k.TargetText.clear();
  return true;
}

void Say(KeeperRecord& k, const std::string& line) {
  if (line == k.FaultSaid) return;
  k.FaultSaid = line;
  std::fprintf(stderr, "plotter: %s\n", line.c_str());
}

void NoteWritten(KeeperRecord& k, const std::string& target, const std::string& text, const PlotterStart& now) {
  k.Target = target;
  k.TargetExisted = true;
  k.TargetText = text;
  k.Written = now;
}

enum class Outcome { Written, WrittenAside, Failed };

// Writes text to the first free name of the stem; the name taken, or empty
// with error.
std::string WriteToFreeName(const std::string& stem, const std::string& text, std::string& error) {
  for (int n = 1; n <= kMostNames; ++n) {
    const std::string name = NameOf(stem, n);
    if (WriteFileAtomically(name, text, error, FileWrite::NewName)) return name;
    if (errno != EEXIST) return {};
  }
  error = "every name is taken";
  return {};
}

Outcome Save(KeeperRecord& k, const PlotterStart& now);

// A write that failed: said once; the session then goes to the state folder.
Outcome WriteFailed(KeeperRecord& k, const PlotterStart& now, const std::string& error) {
  const std::string line = "cannot save the lesson to " + EscapedText(k.Target) + ": " + error;
  if (!k.MayUseStateFolder || k.InStateFolder) {
    Say(k, line);
    return Outcome::Failed;
  }
  std::string why;
  if (!MoveToStateFolder(k, why)) {
    Say(k, line + "; nor can it be kept in the state folder: " + why);
    return Outcome::Failed;
  }
  const Outcome there = Save(k, now);
  if (there == Outcome::Failed) return there;
  Say(k, line + "; this session's lesson went to " + EscapedText(k.Target));
  return Outcome::WrittenAside;
}

// The file at the target changed since this session read or wrote it: the
// session takes a free name of its own.
Outcome GoAside(KeeperRecord& k, const PlotterStart& now, const std::string& text) {
  const std::string left = k.Target;
  std::string error;
  const std::string name = WriteToFreeName(k.Stem, text, error);
  if (name.empty()) return WriteFailed(k, now, error);
  NoteWritten(k, name, text, now);
  Say(k, EscapedText(left) + " changed on disk while the plotter ran; it is left as it is, and this session's "
                             "lesson went to " + EscapedText(name));
  return Outcome::WrittenAside;
}

// Plotters saving into one folder take turns, so that seeing the file
// unchanged and replacing it are one step for each: otherwise two sessions
// that both found it unchanged would both replace it, and the first one's
// lesson would be lost. The turn is waited for at most about two seconds
// (then the save goes on without it), and ends with the save or the
// process.
class FolderTurn {
 public:
  explicit FolderTurn(const std::string& file) {
    const std::string folder = PathFolder(FollowLinks(file));
    fd_ = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    for (int tries = 0; tries < 200; ++tries) {
      if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        held_ = true;
        return;
      }
      if (errno != EWOULDBLOCK && errno != EINTR) return;
      usleep(10000);
    }
  }
  ~FolderTurn() {
    if (held_) flock(fd_, LOCK_UN);
    if (fd_ >= 0) close(fd_);
  }
  FolderTurn(const FolderTurn&) = delete;
  FolderTurn& operator=(const FolderTurn&) = delete;

 private:
  int fd_ = -1;
  bool held_ = false;
};

Outcome Save(KeeperRecord& k, const PlotterStart& now) {
  if (!k.Active || SameLesson(now, k.Written)) return Outcome::Written;
  const FolderTurn turn(k.Target);
  // Back at the start's settings, the file is the start's, byte for byte.
  const std::string text =
      k.Source.Existed && SameLesson(now, k.Source.Loaded) ? k.Source.Text : LessonText(k.Source, now);
  LessonSource disk;
  std::string error;
  const bool readable = ReadLessonFile(k.Target, disk, error);
  // A file that was removed is made again; one that someone else changed
  // or made is left alone.
  const bool changed = !readable || (disk.Existed && (!k.TargetExisted || disk.Text != k.TargetText));
  if (changed) return GoAside(k, now, text);
  if (WriteFileAtomically(k.Target, text, error, disk.Existed ? FileWrite::Replace : FileWrite::NewName)) {
    NoteWritten(k, k.Target, text, now);
    return Outcome::Written;
  }
  if (errno == EEXIST) return GoAside(k, now, text);  // made by someone else just now
  return WriteFailed(k, now, error);
}

KeeperRecord KeeperFor(const LessonSource& source) {
  KeeperRecord k;
  k.Active = !source.Path.empty();
  k.Source = source;
  k.Target = source.Path;
  k.Stem = source.Path + ".new";
  k.TargetExisted = source.Existed;
  k.TargetText = source.Text;
  k.Written = source.Loaded;
  k.Seen = source.Loaded;
  return k;
}

}  // namespace

std::string LessonStateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return std::string(state) + "/velkorin/lessons";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return {};
  return std::string(home) + "/.local/state/velkorin/lessons";
}

void StartKeepingLesson(const LessonSource& source) {
  Keeper = KeeperFor(source);
  if (!Keeper.Active) return;
  const std::string why = WhyNotWritable(source.Path, source.Existed);
  if (why.empty()) return;
  const std::string head = "cannot write the lesson " + EscapedText(source.Path) + ": " + why;
  std::string error;
  if (MoveToStateFolder(Keeper, error)) {
    Say(Keeper, head + "; this session is kept in " + EscapedText(Keeper.Target));
  } else {
    Say(Keeper, head + ", nor in the state folder (" + error + "): this session cannot be kept");
    Keeper.MayUseStateFolder = false;
  }
}

void PlotterMainKeepingLesson(const PlotterStart& start) {
  ResetPlotter();
  if (Keeper.Active) SetRestTask(KeepLessonAtRest);
  PlotterMainOnState(start);
}

void KeepLessonAtRest() {
  if (!Keeper.Active || !Loop.LoopEntered) return;
  const PlotterStart now = CurrentChoices();
  if (RestTaskUrgent()) {
    Save(Keeper, now);
    return;
  }
  // Rests a long time apart: the program waited (a dialog) or drew without
  // a pause, and has just stopped; either way the session has settled.
  const uint64_t t = ClockMs();
  const bool settled = t - Keeper.LastRestMs >= kSettleMs;
  Keeper.LastRestMs = t;
  if (!SameLesson(now, Keeper.Seen)) {
    Keeper.Seen = now;
    Keeper.SeenSinceMs = t;
    if (!settled) return;
  } else if (t - Keeper.SeenSinceMs < kSettleMs && !settled) {
    return;
  }
  Save(Keeper, now);
}

bool FinishKeepingLesson() {
  if (!Keeper.Active || !Loop.LoopEntered) return true;
  // The window's signals are the default ones again: a second Ctrl+C waits
  // until the session is on disk.
  const EndSignalsHeld held;
  return Save(Keeper, CurrentChoices()) != Outcome::Failed;
}

const std::string& LessonTarget() { return Keeper.Target; }

bool SaveLesson(const LessonSource& source, const PlotterStart& now) {
  KeeperRecord k = KeeperFor(source);
  k.MayUseStateFolder = false;
  return Save(k, now) == Outcome::Written;
}
