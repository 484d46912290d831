// The pictures folder named by a user-dirs file, and picture file names.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/pictures.h"

namespace {

TEST(PicturesFolderFile, TheUserDirsLineOrNothing) {
  struct Case {
    const char* content;
    const char* folder;
  };
  // An empty folder means that no usable line was found. The value must be quoted and either
  // absolute or start with $HOME followed by a slash; the home folder itself does not count. A
  // slash at the end is dropped, and of two valid lines the last one wins.
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/u/Pictures"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "/home/u/Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/pics/\"", "/srv/pics"},
      {"  XDG_PICTURES_DIR = \"$HOME/My \\\"Pics\\\"\"", "/home/u/My \"Pics\""},
      {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"", "/home/u/b"},
      {"XDG_PICTURES_DIR=\"$HOME\"", ""},    // switched off
      {"XDG_PICTURES_DIR=\"$HOME/\"", ""},
      {"XDG_PICTURES_DIR=\"relative/x\"", ""},
      {"XDG_PICTURES_DIR=\"$HOMEx/y\"", ""},
      {"XDG_PICTURES_DIR=$HOME/unquoted", ""},
      {"XDG_PICTURES_DIRS=\"/x\"", ""},
      {"# XDG_PICTURES_DIR=\"/x\"", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PicturesDirFromUserDirs(c.content, "/home/u"), c.folder) << c.content;
}

TEST(PictureNames, ProgramDateAndTime) {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  // tm_mon counts from 0, so 2 is March and prints as 03. Parts of one digit are padded with a
  // zero.
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 7;
  t.tm_min = 8;
  t.tm_sec = 9;
  EXPECT_EQ(ScreenshotName("plotter", t), "plotter-20240305-070809.png");
}

}  // namespace
