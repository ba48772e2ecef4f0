// The native sound output: an SDL2 audio device whose callback thread pulls float frames
// from the mixer. With no sound card the device does not open and the game runs silently;
// SDL_AUDIODRIVER=dummy or disk gives a device without one (tests).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace Engine {

class SdlAudioOutput final : public AudioOutput {
 public:
  SdlAudioOutput() = default;
  ~SdlAudioOutput() override { Close(); }
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  bool Open(Mixer& mixer, int sampleRate, int channels) override;
  void Close() override;
  std::string Describe() const override { return _describe; }
  std::string Problem() const override { return _problem; }

  bool IsOpen() const { return _device != 0; }
  // Frames the device has pulled so far.
  uint64_t FramesPulled() const { return _framesPulled.load(); }

 private:
  static void Pull(void* self, uint8_t* stream, int bytes);

  uint32_t _device = 0;  // SDL_AudioDeviceID
  bool _subsystem = false;
  Mixer* _mixer = nullptr;
  int _channels = 2;
  std::atomic<uint64_t> _framesPulled{0};
  std::string _describe;
  std::string _problem;
};

}  // namespace Engine
