// The layout of a RIFF/WAVE file: its format chunk and where its sample data lies. Shared by
// the header reader (lengths for the null device) and the decoder (samples for the mixer).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct WavFile {
  static constexpr uint16_t kPcm = 1;
  static constexpr uint16_t kFloat = 3;

  uint16_t format = 0;  // kPcm, kFloat or another tag (an extensible file gives its sub-format)
  int channels = 0;
  int sampleRate = 0;
  uint32_t byteRate = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;
  std::string_view data;  // the sample bytes (a view into the parsed text)

  // Nothing, and *problem set, when the bytes are not a whole WAV file. A data chunk whose
  // size was left open by a streaming writer (0 or 0xFFFFFFFF) runs to the end of the file.
  static std::optional<WavFile> Parse(std::string_view bytes, std::string* problem);
};

}  // namespace Engine
