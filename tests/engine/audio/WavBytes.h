// Small WAV files written in memory for the audio tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Testing {

inline void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A RIFF/WAVE file of 16-bit PCM samples (interleaved when channels is 2). declaredData
// overrides the data chunk's size, to make a file that claims more than it holds.
inline std::string WavBytes(const std::vector<int16_t>& samples, int rate, int channels = 1, int64_t declaredData = -1,
                            int bits = 16, uint16_t format = 1) {
  const uint32_t bytesPerSample = static_cast<uint32_t>(bits / 8);
  std::string data;
  for (int16_t s : samples) PutLe(data, static_cast<uint16_t>(s), static_cast<int>(bytesPerSample));
  std::string out = "RIFF";
  PutLe(out, static_cast<uint32_t>(36 + data.size()), 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);
  PutLe(out, format, 2);
  PutLe(out, static_cast<uint32_t>(channels), 2);
  PutLe(out, static_cast<uint32_t>(rate), 4);
  PutLe(out, static_cast<uint32_t>(rate) * static_cast<uint32_t>(channels) * bytesPerSample, 4);
  PutLe(out, static_cast<uint32_t>(channels) * bytesPerSample, 2);
  PutLe(out, static_cast<uint32_t>(bits), 2);
  out += "data";
  PutLe(out, declaredData >= 0 ? static_cast<uint32_t>(declaredData) : static_cast<uint32_t>(data.size()), 4);
  return out + data;
}

}  // namespace Testing
