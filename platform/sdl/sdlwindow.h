// The window that shows the framebuffer: opened when the program enters
// graphics mode, kept (black) when it leaves it, closed at the end of the
// run.
#pragma once

#include <cstdint>
#include <string>

#include "platform/view.h"

// Whether a video driver shows its windows to a person. The drivers
// that draw into memory only ("offscreen", "dummy") count only when they
// were asked for by name (requested: the SDL_VIDEODRIVER setting, a
// comma-separated list, or nullptr); SDL falls back to them on a machine
// without a display, where a program would otherwise wait for keys
// nobody can press.
bool DriverShowsWindows(const char* driver, const char* requested);

// How the next window opens. Scale: the window is that many times the
// mode's shown size (0: twice when that fits the screen, else once).
struct WindowChoices {
  int Scale = 0;
  bool FullScreen = false;
};
void ChooseWindow(const WindowChoices& choices);

// Opens the window (or reuses it) for a width x height framebuffer.
// False when no window can be opened; WindowFailure then says why.
bool OpenWindowScreen(int width, int height);
const std::string& WindowFailure();

// Why no window opened, for the user: without a display (none found,
// display the DISPLAY setting or nullptr) that none is there or the named
// one cannot be reached; with one, the window system's error text.
std::string NoWindowReason(bool displayFound, const char* display, const char* error);
// Graphics mode left: the window stays, black.
void CloseWindowScreen();
// Destroys the window.
void DestroyWindow();
bool WindowOpen();
// Full screen on or off (the picture as large as the screen allows, in its
// shape); leaving it, the window comes back to its size before, the size
// it opened with when it opened full screen. Nothing without a window.
void ToggleFullScreen();
bool WindowFullScreen();

// The current picture geometry (zeros without a window).
ViewGeometry WindowGeometry();

// Something outside the program's drawing changed what the window shows.
void RequestRepaint();
// Presents the visible page and the cursor when anything changed and the
// last present is at least a display refresh ago (1/60 s where the display
// does not say), handing the display only the part that changed.
void PresentIfDue(uint64_t nowUs);
// Microseconds until a pending change may be presented; -1 when nothing
// is pending.
int64_t MicrosUntilPresent(uint64_t nowUs);

// What the window last showed at drawable pixel (x, y), as 0xRRGGBB;
// 0 outside. For tests and tools.
uint32_t ShownPixel(int x, int y);
// How many times the window was presented since it opened.
uint64_t PresentCount();
// How many framebuffer pixels went to the display since the window
// opened: a present uploads only the part of the picture that changed.
uint64_t UploadedPixelCount();

// A sign after the window's title for kTitleSignUs from nowUs, as in
// "plotter - saved ~/Pictures/plotter-20270103-152413.png"; the plain
// title comes back at the first present check after that (every poll and
// wait makes one). A new sign replaces the one shown. Nothing without a
// window.
constexpr uint64_t kTitleSignUs = 3000000;
void ShowTitleSign(const std::string& sign, uint64_t nowUs);
// The window's title now; empty without a window. For tests and tools.
std::string ShownTitle();
