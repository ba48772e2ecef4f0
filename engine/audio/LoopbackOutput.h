// A sound output with no device: it always opens, and the caller pulls the mixed frames
// itself (tests and tools hear exactly what a device would be handed).
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace Engine {

class LoopbackOutput final : public AudioOutput {
 public:
  bool Open(Mixer& mixer, int sampleRate, int channels) override;
  void Close() override { _mixer = nullptr; }
  std::string Describe() const override;
  std::string Problem() const override { return {}; }

  bool IsOpen() const { return _mixer != nullptr; }
  // The next frames x channels interleaved samples (silence when closed).
  std::vector<float> Pull(int frames);

 private:
  Mixer* _mixer = nullptr;
  int _sampleRate = 0;
  int _channels = 0;
};

}  // namespace Engine
