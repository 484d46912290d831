// Gamepads as held keys: the first pad plugged in holds player 1's keys
// (W, S, A, D, left Ctrl), the second player 2's (the arrows, right Ctrl).
#include <cstdint>

#include "platform/core.h"
#include "platform/input.h"
#include "platform/keyevents.h"

namespace {

constexpr int kPlayers = 2;
// More pads may be plugged in; only the first two that came hold keys.
constexpr int kMostPads = 8;
// A stick or trigger past half-way counts as pressed.
constexpr int kHalfWay = 16384;

enum PadKey { KeyUpward, KeyDownward, KeyLeftward, KeyRightward, KeyFire, KeyQuit, PadKeyCount };

// The held-key codes of each player's keys, in PadKey order.
constexpr int kPlayerKeys[kPlayers][PadKeyCount] = {
    {kKeyW, kKeyS, kKeyA, kKeyD, kKeyLeftCtrl, kKeyEsc},
    {kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyRightCtrl, kKeyEsc},
};

struct Pad {
  bool Plugged = false;
  int Id = 0;
  int Player = -1;  // 0 or 1, or -1 for a pad beyond the first two
  bool Buttons[PadButtonCount] = {};
  int Axes[PadAxisCount] = {};
  bool Holds[PadKeyCount] = {};  // what the pad holds now
};

// The start values are those of a machine with no pad plugged in.
struct PadState {
  Pad Pads[kMostPads];
};

PadState Pads;

Pad* Find(int id) {
  for (Pad& p : Pads.Pads)
    if (p.Plugged && p.Id == id) return &p;
  return nullptr;
}

// A pad that comes takes the lowest free player.
Pad* Plug(int id) {
  if (Pad* p = Find(id)) return p;
  bool taken[kPlayers] = {};
  for (const Pad& p : Pads.Pads)
    if (p.Plugged && p.Player >= 0) taken[p.Player] = true;
  for (Pad& p : Pads.Pads) {
    if (p.Plugged) continue;
    p = Pad{};
    p.Plugged = true;
    p.Id = id;
    for (int k = 0; k < kPlayers; ++k) {
      if (taken[k]) continue;
      p.Player = k;
      break;
    }
    return &p;
  }
  return nullptr;
}

// Gives the handler what changed in the keys a pad holds. Source bit 1 + player.
void Update(Pad& p, bool unplugging) {
  if (p.Player < 0) return;
  bool want[PadKeyCount] = {};
  if (!unplugging) {
    const int x = p.Axes[PadLeftX], y = p.Axes[PadLeftY];
    want[KeyUpward] = p.Buttons[PadUp] || y <= -kHalfWay;
    want[KeyDownward] = p.Buttons[PadDown] || y >= kHalfWay;
    want[KeyLeftward] = p.Buttons[PadLeft] || x <= -kHalfWay;
    want[KeyRightward] = p.Buttons[PadRight] || x >= kHalfWay;
    want[KeyFire] = p.Buttons[PadSouth] || p.Axes[PadRightTrigger] >= kHalfWay;
    want[KeyQuit] = p.Buttons[PadStart];
  }
  for (int k = 0; k < PadKeyCount; ++k) {
    if (want[k] == p.Holds[k]) continue;
    p.Holds[k] = want[k];
    FeedHeldKey(kPlayerKeys[p.Player][k], 1 + p.Player, want[k]);
  }
}

}  // namespace

void ResetPads() { Pads = PadState{}; }

void FeedPad(const InputEvent& e) {
  if (e.What == InputEvent::PadRemoved) {
    Pad* p = Find(e.A);
    if (!p) return;
    Update(*p, true);
    *p = Pad{};
    return;
  }
  // A pad that sends before it was announced (a page finds pads only once
  // a button is pressed) is plugged in by that.
  Pad* p = Plug(e.A);
  if (!p) return;
  if (e.What == InputEvent::PadButton && e.B >= 0 && e.B < PadButtonCount) {
    p->Buttons[e.B] = e.C != 0;
  } else if (e.What == InputEvent::PadAxis && e.B >= 0 && e.B < PadAxisCount) {
    p->Axes[e.B] = e.C;
  }
  Update(*p, false);
}
