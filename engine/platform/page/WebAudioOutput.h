// The browser's sound output: a Web Audio context whose ScriptProcessorNode pulls float frames
// from the mixer on the page's thread, resumed by a tap, click or key (browsers start it
// suspended). Without Web Audio it does not open and the game runs silently.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace Engine {

class WebAudioOutput final : public AudioOutput {
 public:
  // About 43 ms at 48 kHz: room for a slow frame on the page's thread.
  static constexpr int kBufferFrames = 2048;

  WebAudioOutput() = default;
  ~WebAudioOutput() override { Close(); }
  WebAudioOutput(const WebAudioOutput&) = delete;
  WebAudioOutput& operator=(const WebAudioOutput&) = delete;

  // The browser picks the rate (the device's own); the mixer is set to it, in stereo.
  bool Open(Mixer& mixer, int sampleRate, int channels) override;
  void Close() override;
  std::string Describe() const override { return _describe; }
  std::string Problem() const override { return _problem; }

  // Called by the node: the next frames, interleaved stereo, valid until the next call.
  const float* Render(int frames);
  uint64_t FramesPulled() const { return _framesPulled; }

 private:
  Mixer* _mixer = nullptr;
  bool _open = false;
  std::vector<float> _buffer;
  uint64_t _framesPulled = 0;
  std::string _describe;
  std::string _problem;
};

}  // namespace Engine
