// WAV decoding: little-endian samples scaled to [-1, 1]; more than two channels are refused.
#include "engine/audio/ClipSamples.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstring>

#include "engine/audio/WavFile.h"

namespace Engine {

namespace {

// Turns the bytes of a WAV file into the interleaved floats that the mixer reads. DecodeWav has
// WavFile::Parse find the format and the data, refuses what Sample cannot convert, and then
// converts value by value. A refusal gives an empty result and a reason, which is dropped when the
// caller passes a null problem.
std::optional<ClipSamples> Fail(std::string* problem, std::string what) {
  if (problem) *problem = std::move(what);
  return std::nullopt;
}

float Sample(const unsigned char* at, int bits, uint16_t format) {
  if (format == WavFile::kFloat) {
    float v = 0;
    std::memcpy(&v, at, sizeof v);  // the file's bytes are little-endian, like every target
    return v;
  }
  // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives 127/128.
  if (bits == 8) return (static_cast<float>(at[0]) - 128.0f) / 128.0f;
  // The two bytes are joined unsigned and then read as signed, so 00 80 becomes -32768 and scales
  // to exactly -1.
  const auto v = static_cast<int16_t>(static_cast<uint16_t>(at[0] | (at[1] << 8)));
  return static_cast<float>(v) / 32768.0f;
}

}  // namespace

std::optional<ClipSamples> ClipSamples::DecodeWav(std::string_view bytes, std::string* problem) {
  auto wav = WavFile::Parse(bytes, problem);
  if (!wav) return std::nullopt;
  const bool pcm = wav->format == WavFile::kPcm && (wav->bitsPerSample == 8 || wav->bitsPerSample == 16);
  const bool real = wav->format == WavFile::kFloat && wav->bitsPerSample == 32;
  if (!pcm && !real)
    return Fail(problem, fmt::format("WAV samples are format {} with {} bits; only 8- or 16-bit PCM and 32-bit float clips are mixed",
                                     wav->format, wav->bitsPerSample));
  if (wav->channels > 2) return Fail(problem, fmt::format("WAV has {} channels; only mono and stereo clips are mixed", wav->channels));
  const size_t sampleBytes = static_cast<size_t>(wav->bitsPerSample / 8);
  const size_t frameBytes = sampleBytes * static_cast<size_t>(wav->channels);
  ClipSamples clip;
  clip.sampleRate = wav->sampleRate;
  clip.channels = wav->channels;
  // Parse refuses zero channels, so the divisor is at least 1. Ten bytes of 16-bit stereo are 10 /
  // 4 = 2 frames, or 4 samples.
  const size_t frames = wav->data.size() / frameBytes;  // a partial last frame is dropped
  clip.samples.resize(frames * static_cast<size_t>(wav->channels));
  const auto* data = reinterpret_cast<const unsigned char*>(wav->data.data());
  for (size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = Sample(data + i * sampleBytes, wav->bitsPerSample, wav->format);
  return clip;
}

}  // namespace Engine
