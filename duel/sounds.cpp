// Every sound of the game: short tone sequences on the speaker.
#include "duel/sounds.h"

#include "platform/crt.h"

// Turns loops over pitch into sweeps of blocking tones, each switching the speaker off before the
// next starts.
void Beep(unsigned hz, unsigned ms) {
  Sound(hz);
  Delay(ms);
  NoSound();
}

void PlayFireSound() {
  for (unsigned n = 10; n >= 5; --n) Beep(100 * n, 20);
}

void PlayImpactSound() {
  // Pairs a low tone with one twenty times higher; 21 rounds of 30 ms take about 630 ms.
  for (unsigned n = 120; n >= 100; --n) {
    Beep(n, 20);
    Beep(20 * n, 10);
  }
}

void PlayHitSound() {
  for (unsigned j = 1; j <= 10; ++j) Beep(1000 + 100 * j, 10);
}

void PlayWaterSound() {
  for (unsigned n = 1; n <= 30; ++n) Beep(100 * n + 80, 10);
}

void PlayPickupSound() {
  for (unsigned i = 1; i <= 2; ++i) {
    Beep(1000 * i, 80);
    Beep(1500 * i, 30);
  }
}
