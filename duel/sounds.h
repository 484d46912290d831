// Every sound of the game: short tone sequences on the speaker. Each tone
// plays and waits for its whole length, so the game stands still while a
// sound plays.
#pragma once

// One tone: plays and waits for its whole length.
void Beep(unsigned hz, unsigned ms);

void PlayFireSound();    // a shot fired
void PlayImpactSound();  // a shot ends
void PlayHitSound();     // a player hit
void PlayWaterSound();   // a water jump
void PlayPickupSound();  // a pickup taken
