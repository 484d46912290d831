// Lesson files: the plotter's function list, parameters, view, language
// and style as plain text that a teacher writes by hand, one setting per
// line:
//
//   # Parabolas
//   f = sqr(x,2)*a
//   a = 2
//   view = 0,0,0.03
//   lang = en
//   style = 1
//
// "f" lines fill the function list in order; the ten parameter letters set
// their values; a setting left out keeps the program's start value. Blank
// lines and lines that start with "#" are ignored. The file is read at
// start and written back (cli/lessonkeeper.h): lines stay where they were
// (comments too), each setting with its new value, a line whose value did
// not change as it was written; the file's line end (LF or CRLF) and a
// UTF-8 byte order mark at its start stay too.
#pragma once

#include <string>
#include <vector>

#include "plotter/shell/startchoices.h"

// A lesson file as the start found it.
struct LessonSource {
  std::string Path;     // empty: no lesson file
  bool Existed = false;
  std::string Text;     // its contents at start
  PlotterStart Loaded;  // its settings alone
};

// Reads the file at path into source. True when it was read or does not
// exist; false, with the reason, when it cannot be read.
bool ReadLessonFile(const std::string& path, LessonSource& source, std::string& error);

// Sets the lesson text's settings in start. One message per bad line,
// "LINE: what is wrong"; none when every line is sound.
std::vector<std::string> ApplyLesson(const std::string& text, PlotterStart& start);

// The text that holds the choices now: the earlier text's lines in their
// places with each setting's new value, functions beyond the earlier ones
// after the last "f" line, settings the text lacked at its end (those with
// their start value left out). Without an earlier file, a fresh text.
std::string LessonText(const LessonSource& earlier, const PlotterStart& now);

// True when both hold the same settings.
bool SameLesson(const PlotterStart& a, const PlotterStart& b);
