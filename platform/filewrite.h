// Files written whole or not at all: the lesson, --render's picture and the
// saved screenshots all go through WriteFileAtomically.
//
// The bytes go into a temporary file beside the target (".NAME.tmp-PID-XXXXXX"
// in the same folder), which is synced to the disk and then renamed over
// the target; the folder is synced after the rename. A reader sees the old
// file or the new one, never half of one; a full disk or a kill leaves the
// old file as it was. Temporary files of NAME left by a process that no
// longer runs (a kill during a write) are removed at the next write.
// While the file is written, SIGINT, SIGTERM, SIGHUP and SIGQUIT wait, so
// that they cannot leave a temporary file behind either.
#pragma once

#include <signal.h>

#include <string>
#include <string_view>

enum class FileWrite {
  Replace,  // the file takes the target's name, replacing what was there
  NewName,  // the target must not exist yet: the write fails with EEXIST if it does
};

// Writes bytes to path, whole or not at all. A symbolic link is followed
// (also one whose target does not exist yet: the target is created), so the
// file it names is replaced, not the link. A target that exists but is not
// a plain file (a folder, a FIFO, a device) is refused. The file keeps an
// existing target's permissions; a new one gets 0666 less the umask.
// Returns true when written; else false with errno and error (its text) set.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         FileWrite mode = FileWrite::Replace);

// The file a path names after its symbolic links (relative ones from the
// link's folder, at most 40 of them); the path itself when it is no link.
// The last one may name a file that does not exist.
std::string FollowLinks(const std::string& path);

// The folder of a path ("." for a bare name, "/" at the top) and its last part.
std::string PathFolder(const std::string& path);
std::string PathName(const std::string& path);

// True when both paths name one file: the same file on disk, or, where one
// does not exist yet, the same place once links and folders are resolved.
bool SameFile(const std::string& a, const std::string& b);

// Holds back SIGINT, SIGTERM, SIGHUP and SIGQUIT while it lives (a signal
// that comes meanwhile acts when it ends): for a write that must finish.
class EndSignalsHeld {
 public:
  EndSignalsHeld();
  ~EndSignalsHeld();
  EndSignalsHeld(const EndSignalsHeld&) = delete;
  EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;

 private:
  sigset_t Before{};
};

// For tests: while FailWith is nonzero, every write into Folder (every
// write when it is empty) fails with this errno after its temporary file
// was made, as a full disk (ENOSPC) would make it fail.
struct FileWriteFaults {
  int FailWith = 0;
  std::string Folder;
};
extern FileWriteFaults FileWriteFault;
