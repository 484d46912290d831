// The speaker: a square-wave tone through an SDL audio device, opened on
// the first tone and paused while the speaker is silent, so that a quiet
// program wakes no audio thread. Without a device the program stays
// silent; its timing does not depend on the sound.
#pragma once

#include <cstdint>

// Fills n mono samples of a square wave of hz at rate samples per second,
// continuing from phase (0..1, kept between calls so the wave has no
// seams). hz 0, or a tone above half the rate, gives silence.
void FillSquareWave(int16_t* out, int n, unsigned hz, int rate, double& phase);

// Sets the tone (0 = silent). Opens the device on the first audible tone.
void SetSpeakerTone(unsigned hz);
// Pauses the device once the speaker has been silent a while (the last
// tone played out); the next tone starts it again. Called on the
// backend's polls.
void RestSpeakerWhenSilent();
// True once a device plays the tones.
bool SpeakerOpen();
// True while the device runs (open and not paused).
bool SpeakerPlaying();
// Silences and closes the device.
void CloseSpeaker();
