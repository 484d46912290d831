// The game's shared state and its small helpers.
#include "duel/state.h"

#include <cmath>
#include <numbers>

// Holds the one record behind the shared state, with helpers that keep the map bound and 16-bit
// values in range.
GameRecord Game;

// Assigns in place, so the references bound to the fields of Game stay valid.
void ResetState() { Game = GameRecord{}; }

int UsableMapSize() {
  if (MapSize < 0) return 0;
  return MapSize > MaxMapSize ? MaxMapSize : MapSize;
}

int16_t AddSaturated(int16_t value, int amount) {
  int sum = value + amount;
  // The sum is formed in int, so 32767 + 1 clamps to 32767 instead of wrapping.
  if (sum > INT16_MAX) sum = INT16_MAX;
  if (sum < INT16_MIN) sum = INT16_MIN;
  return static_cast<int16_t>(sum);
}

int16_t ToInt16(real v) {
  int32_t i = Round(v);
  if (i > INT16_MAX) i = INT16_MAX;
  if (i < INT16_MIN) i = INT16_MIN;
  return static_cast<int16_t>(i);
}

real DegToRad(real a) { return a * std::numbers::pi / 180; }

int Sign(real a) {
  if (a > 0) return 1;
  if (a < 0) return -1;
  return 0;
}

real Distance(real x1, real y1, real x2, real y2) {
  return std::sqrt((y1 - y2) * (y1 - y2) + (x1 - x2) * (x1 - x2));
}
