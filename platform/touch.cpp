// Touch gestures as the mouse driver's input: a tap is a left click, a
// finger held still a right click, one finger dragged a left drag, two
// fingers a left drag of their centre with wheel notches as they spread
// or close.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/core.h"
#include "platform/crt.h"
#include "platform/input.h"

bool TouchHoldPending = false;

namespace {

// A finger that moves less than this (framebuffer pixels, either way)
// from where it came down has not moved: fingers shake more than a mouse.
constexpr int kTouchSlop = 6;
// Two fingers that spread to this many times their distance zoom in by
// one notch (the zoom keys' factor), and closing by as much zooms out.
constexpr double kPinchStep = 1.5;

struct Finger {
  int Id = 0;
  int X = 0, Y = 0;
  int StartX = 0, StartY = 0;
};

enum class Gesture { None, Undecided, Dragging, Held, Pinching, Ignoring };

// The start values are those of a screen that nobody touches.
struct TouchState {
  Gesture Now = Gesture::None;
  Finger Fingers[2];
  int Count = 0;             // fingers followed (the first two that came down)
  uint64_t DownMs = 0;       // when the first finger came down
  double PinchDistance = 0;  // the distance at the last zoom step
};

TouchState Touch;

int FingerIndex(int id) {
  for (int i = 0; i < Touch.Count; ++i)
    if (Touch.Fingers[i].Id == id) return i;
  return -1;
}

void CentreOf(int& x, int& y) {
  x = (Touch.Fingers[0].X + Touch.Fingers[1].X) / 2;
  y = (Touch.Fingers[0].Y + Touch.Fingers[1].Y) / 2;
}

double Spread() {
  const double dx = double(Touch.Fingers[0].X) - Touch.Fingers[1].X;
  const double dy = double(Touch.Fingers[0].Y) - Touch.Fingers[1].Y;
  return std::max(1.0, std::sqrt(dx * dx + dy * dy));
}

void Click(int button, int x, int y) {
  FeedMouseMove(x, y);
  FeedMouseButton(button, true);
  FeedMouseButton(button, false);
}

void Forget() {
  Touch = TouchState{};
  TouchHoldPending = false;
}

void StartPinch(const Finger& second) {
  if (Touch.Now == Gesture::Dragging) FeedMouseButton(0, false);
  Touch.Fingers[1] = second;
  Touch.Count = 2;
  Touch.Now = Gesture::Pinching;
  TouchHoldPending = false;
  int cx = 0, cy = 0;
  CentreOf(cx, cy);
  FeedMouseMove(cx, cy);
  FeedMouseButton(0, true);
  Touch.PinchDistance = Spread();
}

void Down(const Finger& f) {
  switch (Touch.Now) {
    case Gesture::None:
      Touch.Fingers[0] = f;
      Touch.Count = 1;
      Touch.Now = Gesture::Undecided;
      Touch.DownMs = ClockMs();
      TouchHoldPending = true;
      FeedMouseMove(f.X, f.Y);
      break;
    case Gesture::Undecided:
    case Gesture::Dragging:
      if (FingerIndex(f.Id) < 0) StartPinch(f);
      break;
    default: break;  // a third finger, or one during a hold, is not followed
  }
}

void Move(int i) {
  const Finger& f = Touch.Fingers[i];
  switch (Touch.Now) {
    case Gesture::Undecided:
      if (std::abs(f.X - f.StartX) <= kTouchSlop && std::abs(f.Y - f.StartY) <= kTouchSlop) break;
      Touch.Now = Gesture::Dragging;
      TouchHoldPending = false;
      FeedMouseMove(f.StartX, f.StartY);
      FeedMouseButton(0, true);
      FeedMouseMove(f.X, f.Y);
      break;
    case Gesture::Dragging: FeedMouseMove(f.X, f.Y); break;
    case Gesture::Pinching: {
      int cx = 0, cy = 0;
      CentreOf(cx, cy);
      FeedMouseMove(cx, cy);
      const double d = Spread();
      for (int steps = 0; d >= Touch.PinchDistance * kPinchStep && steps < 64; ++steps) {
        FeedWheel(100);
        Touch.PinchDistance *= kPinchStep;
      }
      for (int steps = 0; d * kPinchStep <= Touch.PinchDistance && steps < 64; ++steps) {
        FeedWheel(-100);
        Touch.PinchDistance /= kPinchStep;
      }
      break;
    }
    default: break;
  }
}

// A finger lifted (cancelled: taken away by the system, which is no tap).
void Up(int i, bool cancelled) {
  const Finger f = Touch.Fingers[i];
  switch (Touch.Now) {
    case Gesture::Undecided:
      if (!cancelled) Click(0, f.StartX, f.StartY);
      Forget();
      break;
    case Gesture::Dragging:
      if (!cancelled) FeedMouseMove(f.X, f.Y);
      FeedMouseButton(0, false);
      Forget();
      break;
    case Gesture::Pinching:
      // The other finger stays down but starts nothing new until it too
      // is lifted.
      FeedMouseButton(0, false);
      Touch.Fingers[0] = Touch.Fingers[1 - i];
      Touch.Count = 1;
      Touch.Now = Gesture::Ignoring;
      break;
    default: Forget(); break;
  }
}

}  // namespace

void ResetTouch() { Forget(); }

void FeedTouch(const InputEvent& e) {
  if (e.What == InputEvent::TouchDown) {
    Down(Finger{e.A, e.B, e.C, e.B, e.C});
    return;
  }
  const int i = FingerIndex(e.A);
  if (i < 0) return;
  if (e.What != InputEvent::TouchCancel) {
    Touch.Fingers[i].X = e.B;
    Touch.Fingers[i].Y = e.C;
  }
  if (e.What == InputEvent::TouchMove) {
    Move(i);
  } else {
    Up(i, e.What == InputEvent::TouchCancel);
  }
}

void CheckTouchHold() {
  if (Touch.Now != Gesture::Undecided) {
    TouchHoldPending = false;
    return;
  }
  const uint64_t now = ClockMs();
  if (now < Touch.DownMs + kTouchHoldMs) return;
  Touch.Now = Gesture::Held;
  TouchHoldPending = false;
  Click(1, Touch.Fingers[0].StartX, Touch.Fingers[0].StartY);
}
