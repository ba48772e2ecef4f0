// The loopback output renders on demand, on the caller's thread.
#include "engine/audio/LoopbackOutput.h"

#include <fmt/format.h>

#include "engine/audio/Mixer.h"

namespace Engine {

// Hands a mixer's output to whoever asks for it. Open sets the mixer's format and keeps a plain
// pointer, so the mixer must outlive its use here; Pull then renders through it.
bool LoopbackOutput::Open(Mixer& mixer, int sampleRate, int channels) {
  mixer.SetFormat(sampleRate, channels);
  _mixer = &mixer;
  // Read back because SetFormat clamps: a request for 6 channels becomes 2.
  _sampleRate = mixer.SampleRate();
  _channels = mixer.Channels();
  return true;
}

std::string LoopbackOutput::Describe() const {
  return fmt::format("loopback ({} Hz, {} channels)", _sampleRate, _channels);
}

std::vector<float> LoopbackOutput::Pull(int frames) {
  std::vector<float> out(static_cast<size_t>(frames > 0 ? frames : 0) * static_cast<size_t>(_channels > 0 ? _channels : 2));
  if (_mixer && frames > 0) _mixer->Render(out.data(), frames);
  return out;
}

}  // namespace Engine
