// The speaker: a square-wave tone through an SDL audio device, opened on the first tone.
#include "platform/sdl/sdlaudio.h"

#include <SDL.h>

#include <atomic>

namespace {

constexpr int16_t kAmplitude = 3000;  // about a tenth of full scale: a speaker, not an alarm

// The tone, read by the audio thread.
std::atomic<unsigned> CurrentHz{0};

// The device; CloseSpeaker returns to these values.
struct SpeakerState {
  SDL_AudioDeviceID Device = 0;
  int DeviceRate = 0;
  double Phase = 0;         // touched only by the audio callback while the device runs
  bool OpenFailed = false;  // a missing device is tried once, not on every tone
};

SpeakerState Speaker;

void AudioCallback(void*, Uint8* stream, int len) {
  FillSquareWave(reinterpret_cast<int16_t*>(stream), len / 2, CurrentHz.load(), Speaker.DeviceRate,
                 Speaker.Phase);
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
  if (hz != 0 && Speaker.Device == 0 && !Speaker.OpenFailed) Speaker.OpenFailed = !OpenDevice();
}

bool SpeakerOpen() { return Speaker.Device != 0; }

void CloseSpeaker() {
  CurrentHz.store(0);
  if (Speaker.Device != 0) {
    SDL_CloseAudioDevice(Speaker.Device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Speaker = SpeakerState{};
}
