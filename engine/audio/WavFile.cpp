// RIFF chunk walk: the first "fmt " chunk, then the "data" chunk after it.
#include "engine/audio/WavFile.h"
#include "engine/core/Bytes.h"

#include <fmt/format.h>

namespace Engine {

namespace {

// Finds the format fields and the sample bytes of a WAV file. Parse walks the chunks in file
// order, reads the format, skips chunks it does not know and returns at the first data chunk. The
// result only views the input, so the caller's bytes must outlive it.
std::optional<WavFile> Fail(std::string* problem, std::string what) {
  if (problem) *problem = std::move(what);
  return std::nullopt;
}

constexpr uint16_t kExtensible = 0xFFFE;
constexpr uint32_t kOpenSize = 0xFFFFFFFF;

}  // namespace

std::optional<WavFile> WavFile::Parse(std::string_view bytes, std::string* problem) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    return Fail(problem, "not a WAV file (no RIFF/WAVE header)");
  WavFile wav;
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id = bytes.substr(at, 4);
    const uint32_t size = ReadLe32(bytes, at + 4);
    const size_t body = at + 8;
    const size_t available = bytes.size() - body;
    if (id == "fmt ") {
      // Both sizes are checked, the declared one and what the file really holds, because 16 bytes
      // are read below.
      if (size < 16 || available < 16) return Fail(problem, "WAV format chunk is cut short");
      wav.format = ReadLe16(bytes, body);
      wav.channels = ReadLe16(bytes, body + 2);
      wav.sampleRate = static_cast<int>(ReadLe32(bytes, body + 4));
      wav.byteRate = ReadLe32(bytes, body + 8);
      wav.blockAlign = ReadLe16(bytes, body + 12);
      wav.bitsPerSample = ReadLe16(bytes, body + 14);
      // An extensible chunk keeps the real format tag in the first two bytes of its sub-format, at
      // offset 24. A shorter chunk keeps the extensible tag.
      if (wav.format == kExtensible && size >= 40 && available >= 40) wav.format = ReadLe16(bytes, body + 24);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return Fail(problem, "WAV data chunk comes before its format chunk");
      // Callers divide by these values: the length by the byte rate, the frame count by the
      // channels.
      if (wav.byteRate == 0 || wav.sampleRate <= 0 || wav.channels <= 0)
        return Fail(problem, "WAV format chunk has no sample rate");
      const bool open = size == 0 || size == kOpenSize;
      if (!open && size > available)
        return Fail(problem, fmt::format("WAV data chunk is cut short ({} of {} bytes)", available, size));
      wav.data = bytes.substr(body, open ? available : size);
      return wav;
    }
    if (size > available) return Fail(problem, fmt::format("WAV '{}' chunk is cut short", id));
    // A 5-byte chunk whose body starts at 20 puts the next header at 20 + 5 + 1 = 26.
    at = body + static_cast<size_t>(size) + (size & 1);  // chunks are padded to even sizes
  }
  return Fail(problem, "WAV file has no data chunk");
}

}  // namespace Engine
