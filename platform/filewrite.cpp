// Writing a file whole or not at all: a synced temporary file beside it, renamed over it.
#include "platform/filewrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

FileWriteFaults FileWriteFault;

namespace {

constexpr int kMostLinks = 40;
constexpr int kNotPlainFile = -1;  // a fault of our own, beside the errno values

// The prefix of the temporary files of one target.
std::string TempPrefix(const std::string& base) { return "." + base + ".tmp-"; }

// Removes the temporary files of base in folder whose writer no longer runs.
void RemoveLeftTemps(const std::string& folder, const std::string& base) {
  DIR* d = opendir(folder.c_str());
  if (d == nullptr) return;
  const std::string prefix = TempPrefix(base);
  std::vector<std::string> stale;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
    if (end == nullptr || *end != '-' || pid <= 0 || pid > INT_MAX) continue;
    if (pid == static_cast<long>(getpid())) continue;
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) stale.push_back(name);
  }
  closedir(d);
  for (const std::string& name : stale) unlink((folder + "/" + name).c_str());
}

int WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    done += static_cast<size_t>(n);
  }
  return 0;
}

// Gives temp the name target: over it, or only when the name is free.
int RenameInto(const std::string& temp, const std::string& target, FileWrite mode) {
  if (mode == FileWrite::Replace) return rename(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // A file system without an exclusive rename: a hard link fails on a taken name too.
  if (link(temp.c_str(), target.c_str()) == 0) {
    unlink(temp.c_str());
    return 0;
  }
  if (errno == EEXIST) return EEXIST;
  // Nor hard links (FAT on a USB stick, the WebAssembly build's files): the
  // name is looked at, then taken.
  struct stat st {};
  if (lstat(target.c_str(), &st) == 0) return EEXIST;
  return rename(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
}

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // some file systems cannot sync a folder; the rename stands all the same
  close(fd);
}

int WriteThroughTemp(const std::string& target, std::string_view bytes, FileWrite mode) {
  struct stat st {};
  mode_t permissions = 0;
  if (stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : kNotPlainFile;
    if (mode == FileWrite::NewName) return EEXIST;
    permissions = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    permissions = 0666 & ~mask;
  }
  const std::string folder = PathFolder(target), base = PathName(target);
  RemoveLeftTemps(folder, base);
  std::string temp = folder + "/" + TempPrefix(base) + std::to_string(getpid()) + "-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return errno;
  int fault = FileWriteFault.Folder.empty() || FileWriteFault.Folder == folder ? FileWriteFault.FailWith : 0;
  if (fault == 0) fault = WriteAll(fd, bytes);
  if (fault == 0 && fchmod(fd, permissions) != 0) fault = errno;
  if (fault == 0 && fsync(fd) != 0) fault = errno;
  if (close(fd) != 0 && fault == 0) fault = errno;
  if (fault == 0) fault = RenameInto(temp, target, mode);
  if (fault != 0) {
    unlink(temp.c_str());
    return fault;
  }
  SyncFolder(folder);
  return 0;
}

}  // namespace

std::string FollowLinks(const std::string& path) {
  std::string p = path;
  for (int i = 0; i < kMostLinks; ++i) {
    struct stat st {};
    if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t n = readlink(p.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return p;
    const std::string to(target.data(), static_cast<size_t>(n));
    p = to[0] == '/' ? to : PathFolder(p) + "/" + to;
  }
  return p;
}

namespace {

// Where a path's file is or would be: its folder resolved, then its name.
std::string PlaceOf(const std::string& path) {
  const std::string target = FollowLinks(path);
  std::string folder = PathFolder(target);
  if (char* resolved = realpath(folder.c_str(), nullptr)) {
    folder = resolved;
    std::free(resolved);
  }
  return folder + "/" + PathName(target);
}

}  // namespace

EndSignalsHeld::EndSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, s);
  sigprocmask(SIG_BLOCK, &held, &Before);
}

EndSignalsHeld::~EndSignalsHeld() { sigprocmask(SIG_SETMASK, &Before, nullptr); }

std::string PathFolder(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string PathName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  return PlaceOf(a) == PlaceOf(b);
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error, FileWrite mode) {
  int fault = 0;
  {
    const EndSignalsHeld held;
    fault = path.empty() ? ENOENT : WriteThroughTemp(FollowLinks(path), bytes, mode);
  }
  if (fault == 0) return true;
  error = fault == kNotPlainFile ? "not a plain file" : std::strerror(fault);
  errno = fault == kNotPlainFile ? EINVAL : fault;
  return false;
}
