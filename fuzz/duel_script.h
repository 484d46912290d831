// The duel fuzz target's input language: a map size answer, then what both
// players do with the keyboard over many frames, and a way out.
//
// The first byte answers the size prompt: below 200 it is the size
// 2 + byte % 99, typed and confirmed; from 200 up, up to seven raw bytes
// are typed and confirmed first, and the size 2 + next byte % 99 after
// them, so that the game starts in either case. Then each step starts with
// an operation byte (modulo DuelOpCount).
#pragma once

#include <string>

#include "fuzz/fuzzinput.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "platform/keyevents.h"

enum DuelOp : uint8_t {
  DuelHold,     // key mask word, frame count byte (1 + byte % 64): these keys held, the rest released
  DuelTap,      // key byte, ms byte: one key down and up again
  DuelAnyKey,   // code byte, down byte: any key event at all
  DuelEsc,      // Esc held for two frames
  DuelClose,    // the user closes the window
  DuelType,     // count byte, bytes: typed (after the game, for its message and line)
  DuelEnter,
  DuelClick,    // x word, y word
  DuelWait,     // byte * 16 ms
  DuelOpCount
};

// Inputs that begin with DuelPadMarker (before the size answer) have these
// operations too: gamepads. (The others keep the numbering of the inputs
// written before them.)
enum DuelPadOp : uint8_t {
  DuelPadPlug = DuelOpCount,  // pad byte (0..3), plugged byte: in when odd, out when even
  DuelPadButton,              // pad byte, button byte, down byte
  DuelPadAxis,                // pad byte, axis byte, value word (as a signed 16-bit number)
  DuelAllOpCount
};
constexpr uint8_t DuelPadMarker = 0xFD;

constexpr unsigned DuelFrameMs = 400;
// Both players' keys, bit i of a hold mask for key i.
inline const int DuelKeys[] = {kKeyW, kKeyA, kKeyS, kKeyD, kKeyLeftCtrl,
                               kKeyUp, kKeyLeft, kKeyDown, kKeyRight, kKeyRightCtrl};
constexpr int DuelKeyCount = sizeof DuelKeys / sizeof DuelKeys[0];

inline Script BuildDuelScript(FuzzReader& in, int maxFrames, int maxSteps = 400) {
  Script s;
  s.Wait(5);
  const bool pads = !in.AtEnd() && in.data[0] == DuelPadMarker;
  if (pads) in.Byte();
  const unsigned char answer = in.Byte();
  if (answer >= 200) {
    const int n = in.Pick(8);
    for (int i = 0; i < n; i++) s.Byte(in.Byte());
    s.Enter().Wait(5);
  }
  s.Type(std::to_string(2 + (answer >= 200 ? in.Byte() : answer) % 99)).Enter().Wait(5);

  unsigned held = 0;
  int frames = 0;
  int steps = 0;
  while (!in.AtEnd() && frames < maxFrames && steps++ < maxSteps) {
    switch (in.Byte() % (pads ? int{DuelAllOpCount} : int{DuelOpCount})) {
      case DuelHold: {
        const unsigned mask = in.Word() & ((1u << DuelKeyCount) - 1);
        const int count = 1 + in.Pick(64);
        for (int k = 0; k < DuelKeyCount; k++) {
          const unsigned bit = 1u << k;
          if ((mask & bit) && !(held & bit)) s.KeyDown(DuelKeys[k]);
          if (!(mask & bit) && (held & bit)) s.KeyUp(DuelKeys[k]);
        }
        held = mask;
        s.Wait(DuelFrameMs * static_cast<unsigned>(count));
        frames += count;
        break;
      }
      case DuelTap: {
        const int key = DuelKeys[in.Pick(DuelKeyCount)];
        s.KeyDown(key).Wait(in.Byte()).KeyUp(key).Wait(1);
        break;
      }
      case DuelAnyKey: {
        const int code = in.Byte();
        if (in.Byte() & 1) s.KeyDown(code); else s.KeyUp(code);
        s.Wait(1);
        break;
      }
      case DuelEsc: s.KeyDown(kKeyEsc).Wait(2 * DuelFrameMs).KeyUp(kKeyEsc).Wait(1); break;
      case DuelClose: s.CloseWindow().Wait(1); break;
      case DuelType: {
        const int n = in.Byte();
        std::string text;
        for (int i = 0; i < n && !in.AtEnd(); i++) text += static_cast<char>(in.Byte());
        s.Type(text).Wait(static_cast<unsigned>(text.size()) + 5);
        break;
      }
      case DuelEnter: s.Enter().Wait(5); break;
      case DuelClick: {
        const int x = static_cast<int>(in.Word() % 640);
        const int y = static_cast<int>(in.Word() % 350);
        s.Click(x, y).Wait(5);
        break;
      }
      case DuelWait: s.Wait(in.Byte() * 16u); break;
      case DuelPadPlug: {
        const int pad = in.Pick(4);
        if (in.Byte() & 1) s.PadPlug(pad); else s.PadUnplug(pad);
        s.Wait(1);
        break;
      }
      case DuelPadButton: {
        const int pad = in.Pick(4);
        const int button = in.Pick(PadButtonCount + 1);
        s.PadButton(pad, button, (in.Byte() & 1) != 0).Wait(1);
        break;
      }
      case DuelPadAxis: {
        const int pad = in.Pick(4);
        const int axis = in.Pick(PadAxisCount + 1);
        s.PadAxis(pad, axis, static_cast<int16_t>(in.Word() & 0xFFFF)).Wait(1);
        break;
      }
    }
  }
  return s;
}

// Writing inputs in this language, for the seeds.
struct DuelInput {
  std::string bytes;
  explicit DuelInput(int size) { B(size - 2); }
  DuelInput& B(int b) {
    bytes += static_cast<char>(b & 0xFF);
    return *this;
  }
  DuelInput& Op(DuelOp op) { return B(op); }
  DuelInput& Hold(unsigned mask, int frames) { return Op(DuelHold).B(static_cast<int>(mask >> 8)).B(static_cast<int>(mask)).B(frames - 1); }
  DuelInput& Esc() { return Op(DuelEsc); }
  DuelInput& Close() { return Op(DuelClose); }
  DuelInput& Enter() { return Op(DuelEnter); }
  DuelInput& Type(const std::string& text) {
    Op(DuelType).B(static_cast<int>(text.size()));
    bytes += text;
    return *this;
  }
  DuelInput& Click(int x, int y) { return Op(DuelClick).B(x >> 8).B(x).B(y >> 8).B(y); }
  // Gamepads: the input must have been made WithPads.
  static DuelInput WithPads(int size) {
    DuelInput d(size);
    d.bytes.insert(d.bytes.begin(), static_cast<char>(DuelPadMarker));
    return d;
  }
  DuelInput& Plug(int pad, bool in) { return B(DuelPadPlug).B(pad).B(in ? 1 : 0); }
  DuelInput& PadButton(int pad, int button, bool down) { return B(DuelPadButton).B(pad).B(button).B(down ? 1 : 0); }
  DuelInput& PadAxis(int pad, int axis, int value) { return B(DuelPadAxis).B(pad).B(axis).B(value >> 8).B(value); }
  DuelInput& Frames(int n) { return Op(DuelWait).B(n * static_cast<int>(DuelFrameMs) / 16); }
};

// Hold masks by key.
constexpr unsigned DuelW = 1, DuelA = 2, DuelS = 4, DuelD = 8, DuelFire1 = 16;
constexpr unsigned DuelUp = 32, DuelLeft = 64, DuelDown = 128, DuelRight = 256, DuelFire2 = 512;
