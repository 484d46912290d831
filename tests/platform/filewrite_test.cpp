// Files written whole or not at all: a full disk, a taken name, links, FIFOs, permissions, a kill's leftovers.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/filewrite.h"
#include "platform/pictures.h"
#include "platform/pngfile.h"
#include "tests/platform/platform_support.h"
#include "tests/support/files.h"

namespace {

// The fault injected by a test is taken back with its folder.
struct WriteFolder : Folder {
  // FileWriteFault is shared by the whole process. Resetting it in a destructor also covers a test
  // that a failed ASSERT ends early, so the next test starts without a fault.
  ~WriteFolder() { FileWriteFault = FileWriteFaults{}; }
};

TEST(FileWrite, ReplacesTheFileWholeAndKeepsItsPermissions) {
  WriteFolder folder;
  const std::string path = folder.File("lesson.txt");
  Put(path, "old\n");
  // chmod ignores the umask, so the mode is exactly 0640. That differs from the 0644 a new file
  // gets under the common umask 022, so a replacement with default permissions would be noticed.
  chmod(path.c_str(), 0640);
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, "new\n", error)) << error;
  EXPECT_EQ(Slurp(path), "new\n");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // FolderNames lists dot files too, so a temporary file left behind would show up here.
  EXPECT_EQ(FolderNames(folder.path), std::vector<std::string>{"lesson.txt"});
}

TEST(FileWrite, AFullDiskLeavesTheOldFileAndNoTemporaryOne) {
  WriteFolder folder;
  const std::string path = folder.File("picture.png");
  Put(path, "the old picture");
  FileWriteFault.FailWith = ENOSPC;
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(path, std::string(8192, 'x'), error));
  // Checked before the calls below, which may change errno themselves.
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_EQ(error, std::strerror(ENOSPC));
  EXPECT_EQ(Slurp(path), "the old picture");
  EXPECT_EQ(FolderNames(folder.path), std::vector<std::string>{"picture.png"});
  // The PNG writer and the screenshot's go the same way.
  const std::vector<unsigned char> png = {1, 2, 3};
  // No error string is passed here, so errno carries the reason. The fault set above is still on.
  EXPECT_FALSE(WritePngData(path, png));
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_EQ(Slurp(path), "the old picture");
  // Only the folder named fails when one is.
  FileWriteFault.Folder = "/nowhere";
  // FailWith is still ENOSPC; the write succeeds because its folder is not the one named.
  EXPECT_TRUE(WriteFileAtomically(path, "fine", error));
  EXPECT_EQ(Slurp(path), "fine");
}

TEST(FileWrite, ANewNameIsNeverTakenFromAnotherFile) {
  WriteFolder folder;
  const std::string path = folder.File("L.new");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, "first", error, FileWrite::NewName)) << error;
  EXPECT_FALSE(WriteFileAtomically(path, "second", error, FileWrite::NewName));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(Slurp(path), "first");
  EXPECT_EQ(FolderNames(folder.path), std::vector<std::string>{"L.new"});
}

TEST(FileWrite, ALinkIsFollowedAndADanglingOnesTargetIsMade) {
  WriteFolder folder;
  const std::string target = folder.File("real.txt"), link = folder.File("link.txt");
  // The link's text counts from the folder the link is in. Resolved against the working directory,
  // the file would be made elsewhere and the Slurp of target below would not find it.
  ASSERT_EQ(symlink("real.txt", link.c_str()), 0);  // relative, and dangling
  std::string error;
  // NewName succeeds although the link itself exists: the name that has to be free is the one it
  // points to.
  ASSERT_TRUE(WriteFileAtomically(link, "made\n", error, FileWrite::NewName)) << error;
  EXPECT_EQ(Slurp(target), "made\n");
  ASSERT_TRUE(WriteFileAtomically(link, "again\n", error)) << error;
  struct stat st {};
  // lstat looks at the link, where stat would follow it. A rename onto the link's own name would
  // have left a plain file here.
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));  // still the link
  EXPECT_EQ(Slurp(target), "again\n");
  EXPECT_EQ(FollowLinks(link), folder.path + "/real.txt");
  EXPECT_TRUE(SameFile(link, target));
  // Neither path exists and the spellings differ, so comparing inodes or strings could not give
  // this answer.
  EXPECT_TRUE(SameFile(folder.File("not-yet"), folder.path + "/./not-yet"));
  EXPECT_FALSE(SameFile(link, folder.File("other")));
}

TEST(FileWrite, AFifoOrAFolderIsRefusedWithoutBlocking) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "node has no FIFOs for a WebAssembly program";
#endif
  WriteFolder folder;
  const std::string fifo = folder.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string error;
  // Opening a FIFO for writing normally waits for a reader. There is none here, so such an open
  // would hang the test.
  EXPECT_FALSE(WriteFileAtomically(fifo, "x", error));
  EXPECT_EQ(error, "not a plain file");
  EXPECT_FALSE(WriteFileAtomically(folder.path, "x", error));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_EQ(FolderNames(folder.path), std::vector<std::string>{"fifo"});
}

TEST(FileWrite, TheTemporaryFileOfAKilledWriterGoesAtTheNextWrite) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "a WebAssembly program under node has no other processes";
#endif
  WriteFolder folder;
  const std::string path = folder.File("lesson.txt");
  // A process that has ended, and one that still runs (this one's parent).
  const pid_t child = fork();
  // _exit skips the exit handlers and the flushing of output buffers copied from the parent, which
  // could print test output twice.
  if (child == 0) _exit(0);
  // Until it is reaped, an ended child keeps its process id and would still look alive to a check
  // by id.
  waitpid(child, nullptr, 0);
  const std::string left = folder.File(".lesson.txt.tmp-" + std::to_string(child) + "-abcdef");
  const std::string running = folder.File(".lesson.txt.tmp-" + std::to_string(getppid()) + "-abcdef");
  const std::string other = folder.File(".other.txt.tmp-" + std::to_string(child) + "-abcdef");
  for (const std::string& p : {left, running, other}) Put(p, "half");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, "whole", error)) << error;
  // Only the first leftover goes: the second carries the id of a running process, and the third
  // belongs to another file name.
  EXPECT_EQ(FolderNames(folder.path),
            (std::vector<std::string>{".lesson.txt.tmp-" + std::to_string(getppid()) + "-abcdef",
                                      ".other.txt.tmp-" + std::to_string(child) + "-abcdef", "lesson.txt"}));
}

TEST(FileWrite, AScreenshotIsWholeOrNotThere) {
  WriteFolder folder;
  Put(folder.File("user-dirs.dirs"), "XDG_PICTURES_DIR=\"" + folder.path + "\"\n");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Copied because setenv may invalidate the pointer from getenv; afterwards config is only
  // compared with null.
  const std::string before = config != nullptr ? config : "";
  setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
  std::string full, saved;
  RunInMode(VGAHi, [&] {
    FileWriteFault.FailWith = ENOSPC;
    full = SaveScreenshot("plotter");
    FileWriteFault.FailWith = 0;
    saved = SaveScreenshot("plotter");
  });
  // Put back before the checks, so a failed ASSERT cannot leave the changed variable to later
  // tests. Unset and empty are kept apart.
  if (config != nullptr) setenv("XDG_CONFIG_HOME", before.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(full, "");
  ASSERT_NE(saved, "");
  const std::vector<std::string> names = FolderNames(folder.path);
  ASSERT_EQ(names.size(), 2u);  // the picture and user-dirs.dirs, nothing half written
  // The eight bytes are the PNG signature.
  EXPECT_EQ(Slurp(saved).compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
}

}  // namespace
