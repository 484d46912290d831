// Saved pictures: the picture a backend shows, as a PNG named
// <program>-YYYYMMDD-HHMMSS.png in the user's pictures folder (what the
// window's Print Screen does).
#pragma once

#include <ctime>
#include <string>
#include <vector>

// The pictures folder named by a user-dirs file (the XDG_PICTURES_DIR
// line, "$HOME/..." or an absolute path); empty when the file names none,
// or names the home folder itself (the way to switch the folder off).
std::string PicturesDirFromUserDirs(const std::string& content, const std::string& home);

// Where pictures go: the user-dirs file's folder
// ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs) when
// it exists, else ~/Pictures when it exists, else the current folder.
std::string PicturesFolder();

// "<program>-YYYYMMDD-HHMMSS.png" for the local time t.
std::string ScreenshotName(const std::string& program, const std::tm& t);

// The visible page as a backend shows it (4:3, no cursor) as PNG file
// contents; empty when no screen is open.
std::vector<unsigned char> ShownPicturePng();

// Saves the visible page as the window shows it (no cursor) into the
// pictures folder and reports the saved path on standard error; a name
// already taken gets "-2", "-3", ... before ".png". A folder that cannot
// be written gives one line on standard error. Returns the path, or an
// empty text when nothing was saved (also when no screen is open).
std::string SaveScreenshot(const std::string& program);
