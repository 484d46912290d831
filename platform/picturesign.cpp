// Print Screen: the picture saved and the sign of the result.
#include "platform/picturesign.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/pictures.h"

namespace {

// When getcwd fails, for instance on a path longer than the buffer, the result is empty and
// PathForPeople leaves relative paths as they are.
std::string CurrentFolder() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

}  // namespace

std::string PathForPeople(const std::string& path, const std::string& home, const std::string& cwd) {
  std::string full = path;
  if (!full.empty() && full[0] != '/' && !cwd.empty() && cwd[0] == '/') {
    if (full == ".") {
      full = cwd;
    } else {
      // PicturesFolder can answer ".", which makes saved paths like "./a.png"; below /tmp this
      // reads "/tmp/a.png", not "/tmp/./a.png".
      if (full.rfind("./", 0) == 0) full.erase(0, 2);
      // The root already is a slash, so it is dropped here to keep "//a.png" from coming out.
      std::string below = cwd == "/" ? std::string() : cwd;
      below += "/";
      below += full;
      full = below;
    }
  }
  std::string h = home;
  while (h.size() > 1 && h.back() == '/') h.pop_back();
  // A home that is empty, relative or just "/" gives no "~", and the full path is returned.
  if (h.size() < 2 || h[0] != '/') return full;
  if (full == h) return "~";
  // The slash after the home part is required: with home /home/u, the path /home/u2/a.png stays
  // whole.
  if (full.compare(0, h.size(), h) == 0 && full.size() > h.size() && full[h.size()] == '/') {
    std::string shortened = "~";
    shortened.append(full, h.size());
    return shortened;
  }
  return full;
}

std::string PictureSaveSign(const std::string& savedPath, bool screenOpen, const std::string& folder,
                            const std::string& home, const std::string& cwd) {
  // Appended, not put behind a literal: GCC warns falsely about that at -O3.
  std::string sign;
  if (!savedPath.empty()) {
    sign = "saved ";
    sign += PathForPeople(savedPath, home, cwd);
  } else if (!screenOpen) {
    sign = "no picture to save";
  } else {
    sign = "cannot save the picture in ";
    sign += PathForPeople(folder, home, cwd);
  }
  return sign;
}

std::string SavePictureForSign(const std::string& program) {
  const std::string saved = SaveScreenshot(program);
  const char* home = std::getenv("HOME");
  // The folder appears only in the sign of a failed save, so it is looked up again only then.
  const std::string folder = saved.empty() ? PicturesFolder() : std::string();
  return PictureSaveSign(saved, ScreenWidth() > 0, folder, home != nullptr ? home : "", CurrentFolder());
}
