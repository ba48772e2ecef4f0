// A sound clip decoded for mixing: interleaved float samples in [-1, 1], one or two
// channels at the clip's own rate. Only a sound output decodes clips (the null device never
// does); WAV files of 8- or 16-bit PCM or 32-bit float samples can be mixed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct ClipSamples {
  int sampleRate = 0;
  int channels = 0;            // 1 or 2
  std::vector<float> samples;  // frames x channels, interleaved

  size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  double Length() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0; }

  // The samples of a WAV file; nothing, and *problem set, when it cannot be mixed.
  static std::optional<ClipSamples> DecodeWav(std::string_view bytes, std::string* problem);
};

}  // namespace Engine
