// The speaker: a square-wave tone through an SDL audio device, opened on the first tone.
#include "platform/sdl/sdlaudio.h"

#include <SDL.h>

#include <atomic>

namespace {

constexpr int16_t kAmplitude = 3000;  // about a tenth of full scale: a speaker, not an alarm

// The tone, read by the audio thread.
std::atomic<unsigned> CurrentHz{0};
// Samples of silence the audio thread has written since the last tone.
std::atomic<int64_t> SilentSamples{0};

// The device; CloseSpeaker returns to these values.
struct SpeakerState {
  SDL_AudioDeviceID Device = 0;
  int DeviceRate = 0;
  double Phase = 0;         // touched only by the audio callback while the device runs
  bool OpenFailed = false;  // a missing device is tried once, not on every tone
  bool Paused = false;      // the device rests while the speaker is silent
};

SpeakerState Speaker;

void AudioCallback(void*, Uint8* stream, int len) {
  const unsigned hz = CurrentHz.load();
  FillSquareWave(reinterpret_cast<int16_t*>(stream), len / 2, hz, Speaker.DeviceRate,
                 Speaker.Phase);
  if (hz == 0)
    SilentSamples.fetch_add(len / 2);
  else
    SilentSamples.store(0);
}

bool OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 256;  // short buffers, so that 10 ms beeps are heard
  want.callback = AudioCallback;
  SDL_AudioSpec have{};
  Speaker.Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (Speaker.Device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Speaker.DeviceRate = have.freq;
  Speaker.Phase = 0;
  SilentSamples.store(0);
  SDL_PauseAudioDevice(Speaker.Device, 0);
  return true;
}

}  // namespace

void FillSquareWave(int16_t* out, int n, unsigned hz, int rate, double& phase) {
  if (hz == 0 || rate <= 0 || hz * 2.0 > rate) {
    for (int i = 0; i < n; ++i) out[i] = 0;
    phase = 0;
    return;
  }
  const double step = static_cast<double>(hz) / rate;
  for (int i = 0; i < n; ++i) {
    out[i] = phase < 0.5 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
    phase += step;
    if (phase >= 1) phase -= 1;
  }
}

void SetSpeakerTone(unsigned hz) {
  CurrentHz.store(hz);
  if (hz == 0) return;
  if (Speaker.Device == 0 && !Speaker.OpenFailed) Speaker.OpenFailed = !OpenDevice();
  if (Speaker.Device != 0 && Speaker.Paused) {
    SilentSamples.store(0);
    Speaker.Paused = false;
    SDL_PauseAudioDevice(Speaker.Device, 0);
  }
}

void RestSpeakerWhenSilent() {
  if (Speaker.Device == 0 || Speaker.Paused || CurrentHz.load() != 0) return;
  // The last tone has been played out once the device has written a
  // tenth of a second of silence after it.
  if (SilentSamples.load() < Speaker.DeviceRate / 10) return;
  Speaker.Paused = true;
  SDL_PauseAudioDevice(Speaker.Device, 1);
}

bool SpeakerOpen() { return Speaker.Device != 0; }

bool SpeakerPlaying() { return Speaker.Device != 0 && !Speaker.Paused; }

void CloseSpeaker() {
  CurrentHz.store(0);
  if (Speaker.Device != 0) {
    SDL_CloseAudioDevice(Speaker.Device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Speaker = SpeakerState{};
}
