// SDL2 audio: a float32 device opened with SDL_OpenAudioDevice; the callback renders straight
// into SDL's buffer. SDL's audio subsystem is counted, so it lives beside the window's video.
#include "engine/platform/window/SdlAudioOutput.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/audio/Mixer.h"

namespace Engine {

bool SdlAudioOutput::Open(Mixer& mixer, int sampleRate, int channels) {
  Close();
  _problem.clear();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    _problem = fmt::format("SDL audio: {}", SDL_GetError());
    return false;
  }
  _subsystem = true;
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(channels == 1 ? 1 : 2);
  want.samples = 1024;  // about 23 ms at 44.1 kHz
  want.callback = &SdlAudioOutput::Pull;
  want.userdata = this;
  SDL_AudioSpec have{};
  // SDL converts any other format; only the rate and channel count may differ from the ask
  _mixer = &mixer;
  _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (_device == 0) {
    _problem = fmt::format("SDL audio: {}", SDL_GetError());
    Close();
    return false;
  }
  if (have.channels != 1 && have.channels != 2) {
    _problem = fmt::format("SDL audio: the device wants {} channels", have.channels);
    Close();
    return false;
  }
  _channels = have.channels;
  mixer.SetFormat(have.freq, have.channels);
  const char* driver = SDL_GetCurrentAudioDriver();
  _describe = fmt::format("SDL audio ({}, {} Hz, {} channels)", driver ? driver : "?", have.freq, have.channels);
  SDL_PauseAudioDevice(_device, 0);
  return true;
}

void SdlAudioOutput::Close() {
  if (_device != 0) {
    SDL_CloseAudioDevice(_device);  // waits for a running callback
    _device = 0;
  }
  _mixer = nullptr;
  if (_subsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _subsystem = false;
  }
}

void SdlAudioOutput::Pull(void* self, uint8_t* stream, int bytes) {
  auto* output = static_cast<SdlAudioOutput*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float)) / output->_channels;
  output->_mixer->Render(reinterpret_cast<float*>(stream), frames);
  output->_framesPulled += static_cast<uint64_t>(frames);
}

}  // namespace Engine
