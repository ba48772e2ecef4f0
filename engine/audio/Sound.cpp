// Sound clips: the WAV layout's data size, or the first and last Ogg page for Vorbis; lengths only.
#include "engine/audio/Sound.h"

#include <fmt/format.h>

#include <cstdint>

#include "engine/audio/WavFile.h"
#include "engine/core/Bytes.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

// Reads length, sample rate and channel count from a sound file without decoding it. Load passes
// the asset's bytes to ReadHeader, which picks the WAV or Ogg reader by extension alone. A reader
// that refuses gives an empty result and a reason, which Load logs with the asset's label before
// returning null.
std::optional<SoundHeader> Fail(std::string* problem, std::string what) {
  if (problem) *problem = std::move(what);
  return std::nullopt;
}

std::optional<SoundHeader> ReadWav(std::string_view bytes, std::string* problem) {
  auto wav = WavFile::Parse(bytes, problem);
  if (!wav) return std::nullopt;
  SoundHeader header;
  header.channels = wav->channels;
  header.sampleRate = wav->sampleRate;
  // Parse refuses a byte rate of 0, so this cannot divide by zero. 176400 bytes at 88200 per
  // second are 2 seconds.
  header.length = static_cast<double>(wav->data.size()) / wav->byteRate;
  return header;
}

constexpr size_t kOggPageHeader = 27;

std::optional<SoundHeader> ReadOgg(std::string_view bytes, std::string* problem) {
  if (bytes.size() < kOggPageHeader || bytes.substr(0, 4) != "OggS") return Fail(problem, "not an Ogg file (no OggS page)");
  // Byte 26 counts the entries of the segment table, one byte each, that sit between the fixed
  // header and the first packet. With one entry the packet starts at 28.
  const size_t segments = static_cast<unsigned char>(bytes[26]);
  const size_t packet = kOggPageHeader + segments;
  // The 16 bytes reach to the end of the sample rate, the last field read from this packet.
  if (packet + 16 > bytes.size() || bytes.substr(packet, 7) != std::string_view("\x01vorbis", 7))
    return Fail(problem, "not an Ogg Vorbis file (no Vorbis identification header)");
  SoundHeader header;
  header.channels = static_cast<unsigned char>(bytes[packet + 11]);
  header.sampleRate = static_cast<int>(ReadLe32(bytes, packet + 12));
  // A rate too large for int turns negative in the cast above and is refused here too.
  if (header.sampleRate <= 0 || header.channels <= 0) return Fail(problem, "Ogg Vorbis header has no sample rate");
  // the length is the granule position (samples) of the last page that carries one
  for (size_t at = bytes.rfind("OggS"); at != std::string_view::npos && at > 0; at = bytes.rfind("OggS", at - 1)) {
    // A match too close to the end has no whole page header, and the 8-byte read below could run
    // past the data.
    if (at + kOggPageHeader > bytes.size()) continue;
    const uint64_t granule = ReadLe64(bytes, at + 6);
    if (granule == ~uint64_t{0}) continue;  // no packet ends on this page
    // Position 96000 at 48000 Hz is 2 seconds.
    header.length = static_cast<double>(granule) / header.sampleRate;
    return header;
  }
  return header;  // a single page: a clip without samples
}

}  // namespace

std::span<const std::string_view> Sound::Extensions() {
  static constexpr std::string_view extensions[] = {".wav", ".ogg"};
  return extensions;
}

// The extension is compared exactly: with its dot and in lower case.
std::optional<SoundHeader> Sound::ReadHeader(std::string_view bytes, std::string_view extension, std::string* problem) {
  if (extension == ".wav") return ReadWav(bytes, problem);
  if (extension == ".ogg") return ReadOgg(bytes, problem);
  return Fail(problem, fmt::format("'{}' is not a sound file extension", extension));
}

std::shared_ptr<Sound> Sound::Load(const AssetSource& source, Log& log) {
  std::string problem;
  auto header = ReadHeader(source.text, source.extension, &problem);
  if (!header) {
    log.Error(fmt::format("{}: {}", source.Label(), problem));
    return nullptr;
  }
  auto sound = std::make_shared<Sound>();
  sound->path = source.path;
  // A view into the sound's own string, so path must be set before it and stay unchanged while the
  // key is cut.
  const std::string_view path = sound->path;
  // "Sound/Boss" gives the key "Boss"; a path outside the folder is kept whole.
  sound->key = std::string(path.substr(0, kFolder.size()) == kFolder ? path.substr(kFolder.size()) : path);
  sound->label = source.Label();
  sound->header = *header;
  return sound;
}

}  // namespace Engine
