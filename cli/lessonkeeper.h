// Keeping a session's lesson on disk while the plotter runs and at every
// end of it.
//
// Before the window opens, a lesson that cannot be written where it is (a
// missing folder, a read-only folder or file, no permission, a path through
// something that is not a folder) is said in one line, with the file in the
// user's state folder ($XDG_STATE_HOME/velkorin/lessons/, else
// ~/.local/state/velkorin/lessons/) where the session is kept instead.
//
// While the program rests, a session that changed is written once it has
// stayed the same for kSettleMs, or at once when the program has not
// rested for that long before (it waited in a dialog, or drew until now):
// the host's rest task, so within about two seconds of the last drawing.
// At the end it is written once more. A
// session that has not reached the main loop (no window, say) writes
// nothing. Every write is whole or nothing (platform/filewrite.h).
//
// No session overwrites another's: when the file changed on disk since this
// session read or last wrote it, the session goes to the first free name
// of FILE.new, FILE.new.2, ... and stays there, with one line naming it. A
// write that fails (a full disk) is said once, and the session goes to the
// state folder.
#pragma once

#include <cstdint>
#include <string>

#include "cli/lesson.h"
#include "plotter/shell/startchoices.h"

constexpr uint64_t kSettleMs = 500;

// Where a lesson that cannot be written is kept: the state folder's file
// for the lesson's name (not yet made). Empty when there is no home.
std::string LessonStateFolder();

// Starts keeping the session of source (no lesson: nothing is kept). Says
// on standard error where the session goes when source.Path cannot be
// written.
void StartKeepingLesson(const LessonSource& source);

// The plotter's whole program as PlotterMainWith runs it, with the lesson
// kept at rest (the rest task is installed after the reset).
void PlotterMainKeepingLesson(const PlotterStart& start);

// The rest task: writes the session when it changed and has settled (at
// once when the host runs it urgently).
void KeepLessonAtRest();

// The last write, after the program ended, when its main loop had begun.
// False after a fault (said on standard error).
bool FinishKeepingLesson();

// Where the session goes now (the lesson, an aside, the state folder's file).
const std::string& LessonTarget();

// Writes now into the lesson file of source when it differs from what the
// file held: once, without the state folder. A file changed on disk since
// the start is left alone; the choices then go to the first free name of
// PATH.new, PATH.new.2, ... Every fault is one line on standard error;
// returns false after one (a write beside the file included).
bool SaveLesson(const LessonSource& source, const PlotterStart& now);
