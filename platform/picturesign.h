// Print Screen in a backend: the picture saved, and a sign of the result
// for the backend to show (the window puts it in its title), since a
// program started from the desktop's menu has no terminal to show
// standard error.
#pragma once

#include <string>

// A path as people read it: a relative one below the current folder cwd,
// one below the home folder with "~" for it ("~/Pictures/a.png").
std::string PathForPeople(const std::string& path, const std::string& home, const std::string& cwd);

// The title's sign for a save that gave savedPath (empty: nothing saved):
// "saved PATH"; without a file "cannot save the picture in FOLDER" when a
// screen was open, else "no picture to save". Paths as PathForPeople.
std::string PictureSaveSign(const std::string& savedPath, bool screenOpen, const std::string& folder,
                            const std::string& home, const std::string& cwd);

// Saves the picture as Print Screen does (the path, or why not, still on
// standard error) and gives the result's sign.
std::string SavePictureForSign(const std::string& program);
