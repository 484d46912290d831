// Saved pictures: the pictures folder, the file names, the PNG written.
#include "platform/pictures.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/backend.h"
#include "platform/filewrite.h"
#include "platform/pngfile.h"
#include "platform/view.h"

namespace {

// stat follows symbolic links, so a link to a folder counts as one. An empty path gives false,
// which lets PicturesFolder pass on a lookup that found nothing.
bool IsFolder(const std::string& path) {
  struct stat st{};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An unset variable and an empty one both come back as empty text, so callers need only test
// empty().
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? std::string(v) : std::string();
}

// A file that cannot be opened reads as empty text, which PicturesDirFromUserDirs takes as naming
// no folder.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The value between the quotes of a user-dirs line, backslash escapes
// undone; false when the line has no quoted value.
bool QuotedValue(const std::string& line, size_t from, std::string& out) {
  size_t p = line.find('"', from);
  if (p == std::string::npos) return false;
  out.clear();
  for (++p; p < line.size(); ++p) {
    if (line[p] == '"') return true;
    // The character after a backslash is copied without being looked at, so an escaped quote does
    // not end the value: a\"b gives a"b.
    if (line[p] == '\\' && p + 1 < line.size()) ++p;
    out.push_back(line[p]);
  }
  return false;
}

// Writes the whole file (or nothing), creating it only when the name is
// free. 0 on success, else the errno of the failure.
int WriteNew(const std::string& path, const std::vector<unsigned char>& data) {
  std::string error;
  const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
  return WriteFileAtomically(path, bytes, error, FileWrite::NewName) ? 0 : errno;
}

}  // namespace

std::string PicturesDirFromUserDirs(const std::string& content, const std::string& home) {
  std::istringstream in(content);
  std::string line, found;
  bool any = false;
  while (std::getline(in, line)) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    static const char kKey[] = "XDG_PICTURES_DIR";
    if (line.compare(start, sizeof kKey - 1, kKey) != 0) continue;
    // The next character after blanks must be the equals sign, so a longer name such as
    // XDG_PICTURES_DIRS is passed over although its start matches.
    size_t eq = line.find_first_not_of(" \t", start + sizeof kKey - 1);
    if (eq == std::string::npos || line[eq] != '=') continue;
    std::string value;
    if (!QuotedValue(line, eq + 1, value)) continue;
    // $HOME must be the whole value or be followed by a slash. With home /home/u, "$HOME/Pics"
    // becomes "/home/u/Pics", while "$HOMES/Pics" falls to the next branch and is refused for not
    // starting with a slash.
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
      value = home + value.substr(5);
    } else if (value.empty() || value[0] != '/') {
      continue;  // only $HOME/... and absolute paths are allowed
    }
    found = value;  // the last line wins
    any = true;
  }
  if (!any) return {};
  while (found.size() > 1 && found.back() == '/') found.pop_back();
  // Both sides lose their trailing slashes before they are compared, so "$HOME/" also counts as
  // the home folder itself; a lone "/" is kept.
  std::string h = home;
  while (h.size() > 1 && h.back() == '/') h.pop_back();
  if (found == h) return {};
  return found;
}

std::string PicturesFolder() {
  const std::string home = Env("HOME");
  std::string config = Env("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored like an unset one. Without HOME as well, config stays
  // empty and no user-dirs file is read.
  if (config.empty() || config[0] != '/') config = home.empty() ? std::string() : home + "/.config";
  if (!config.empty()) {
    const std::string named = PicturesDirFromUserDirs(ReadFile(config + "/user-dirs.dirs"), home);
    if (IsFolder(named)) return named;
  }
  if (!home.empty() && IsFolder(home + "/Pictures")) return home + "/Pictures";
  return ".";
}

std::string ScreenshotName(const std::string& program, const std::tm& t) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return program + "-" + stamp + ".png";
}

std::vector<unsigned char> ShownPicturePng() {
  const int w = ScreenWidth(), h = ScreenHeight();
  const std::vector<uint32_t> picture = ShownPicture(VisiblePagePixels(), w, h);
  if (picture.empty()) return {};
  // The height comes from ShownHeight rather than h, because the 4:3 picture can have another
  // number of rows than the page.
  return EncodePng(picture.data(), w, ShownHeight(w, h));
}

std::string SaveScreenshot(const std::string& program) {
  const std::vector<unsigned char> png = ShownPicturePng();
  if (png.empty()) return {};
  const std::string folder = PicturesFolder();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string name = ScreenshotName(program, local);
  // The four characters of ".png" come off so that a counter can go before them.
  const std::string stem = folder + "/" + name.substr(0, name.size() - 4);
  int error = 0;
  for (int n = 1; n <= 100; ++n) {
    const std::string path = n == 1 ? stem + ".png" : stem + "-" + std::to_string(n) + ".png";
    // The write itself finds out whether the name is free, so no other program can take it between
    // a check and the write.
    error = WriteNew(path, png);
    if (error == 0) {
      std::fprintf(stderr, "%s\n", path.c_str());
      return path;
    }
    // Only a taken name is worth another try, as when two pictures fall in the same second: "-2"
    // comes next, and "-100" is the last. Other errors end the loop at once.
    if (error != EEXIST) break;
  }
  std::fprintf(stderr, "%s: cannot save the picture in %s: %s\n", program.c_str(), folder.c_str(),
               std::strerror(error));
  return {};
}
