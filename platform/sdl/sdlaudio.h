// The speaker: a square-wave tone through an SDL audio device, opened on
// the first tone. Without a device the program stays silent; its timing
// does not depend on the sound.
#pragma once

#include <cstdint>

// Fills n mono samples of a square wave of hz at rate samples per second,
// continuing from phase (0..1, kept between calls so the wave has no
// seams). hz 0, or a tone above half the rate, gives silence.
void FillSquareWave(int16_t* out, int n, unsigned hz, int rate, double& phase);

// Sets the tone (0 = silent). Opens the device on the first audible tone.
void SetSpeakerTone(unsigned hz);
// True once a device plays the tones.
bool SpeakerOpen();
// Silences and closes the device.
void CloseSpeaker();
