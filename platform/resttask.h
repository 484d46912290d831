// Work that a program's host does while the program rests: the lesson
// keeper of the command line, the page's session keeper. The core runs the
// task from an input poll when the program has drawn nothing since the
// poll before (never from a poll around a Delay), at most once every
// kRestTaskEveryMs of the backend's clock; a read that waits for a key (a
// dialog) polls between its waits, so the task runs there too. The task must not draw, poll,
// wait or halt; it reads the program's records and keeps them somewhere.
#pragma once

#include <cstdint>
#include <functional>

constexpr uint64_t kRestTaskEveryMs = 250;

// Installs the task (an empty one: none). ResetPlatform removes it, so a
// host sets it inside the program's main routine, after the runner's reset.
void SetRestTask(std::function<void()> task);

// Runs the task now, whatever the clock says (a host's last save before
// an exit it controls); nothing when there is none.
void RunRestTaskNow();

// True while RunRestTaskNow runs the task: the host's last chance before
// an exit, so a task that waits for the program to settle does its work
// now.
bool RestTaskUrgent();
