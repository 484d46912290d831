// Keyboard byte stream, time, PC-speaker tones, random numbers, process exit
// and the few text-stream services the programs use.
#pragma once

#include <cstdint>
#include <string>

// The keyboard byte stream with typeahead. A typed character is its byte
// (Cyrillic letters as code page 866 bytes); Enter 13, Backspace 8, Tab 9,
// Esc 27; an extended key is 0 followed by its scan code.
bool KeyPressed();
// Waits for a byte. With no backend that can wait, an empty stream can
// never fill, and the program ends with Halt(1).
unsigned char ReadKey();

// Reads bytes from the keyboard stream until Enter (13) and returns the
// line without it.
std::string ReadLine();

// The program begins or ends reading typed text into a field (a line
// editor), whose screen rectangle is given: a backend may bring up an
// on-screen keyboard meanwhile. The bytes still come through ReadKey.
void StartTextInput(int x1, int y1, int x2, int y2);
void StopTextInput();

void Delay(unsigned ms);
void Sound(unsigned hz);  // starts a square-wave tone
void NoSound();

// A pseudo-random number 0..n-1 (0 when n <= 0). The generator starts from
// a fixed seed; Randomize seeds it from the clock.
int Random(int n);
void Randomize();

// Ends the program with an exit code. Never returns.
[[noreturn]] void Halt(int code);

// Writes text to standard output (no line end added).
void WriteOutput(const std::string& text);

// The routine called when the user closes the window; it is expected to
// end the program (Halt). Without one, or when it returns, closing the
// window is Halt(1).
using QuitHandler = void (*)();
void SetQuitHandler(QuitHandler handler);

// Milliseconds since the program started (virtual time when headless).
uint64_t ClockMs();

// Extended-key scan codes, delivered as the byte after a 0.
constexpr unsigned char kScanF1 = 0x3B;
constexpr unsigned char kScanF2 = 0x3C;
constexpr unsigned char kScanF3 = 0x3D;
constexpr unsigned char kScanF4 = 0x3E;
constexpr unsigned char kScanF5 = 0x3F;
constexpr unsigned char kScanF6 = 0x40;
constexpr unsigned char kScanF7 = 0x41;
constexpr unsigned char kScanF8 = 0x42;
constexpr unsigned char kScanF9 = 0x43;
constexpr unsigned char kScanF10 = 0x44;
constexpr unsigned char kScanHome = 0x47;
constexpr unsigned char kScanUp = 0x48;
constexpr unsigned char kScanPgUp = 0x49;
constexpr unsigned char kScanLeft = 0x4B;
constexpr unsigned char kScanRight = 0x4D;
constexpr unsigned char kScanEnd = 0x4F;
constexpr unsigned char kScanDown = 0x50;
constexpr unsigned char kScanPgDn = 0x51;
constexpr unsigned char kScanIns = 0x52;
constexpr unsigned char kScanDel = 0x53;
