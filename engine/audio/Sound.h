// A sound clip asset under "Sound/..." (.wav or .ogg). Only what the headless device needs
// is read from the file's headers: length, sample rate and channels. Nothing is decoded.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"

namespace Engine {

class Log;

struct SoundHeader {
  double length = 0;  // seconds
  int sampleRate = 0;
  int channels = 0;
};

struct Sound {
  static constexpr std::string_view kKind = "sound";
  static constexpr std::string_view kFolder = "Sound/";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<Sound> Load(const AssetSource& source, Log& log);
  // The header of a WAV (RIFF) or Ogg Vorbis file; nothing and *problem set when it is neither.
  static std::optional<SoundHeader> ReadHeader(std::string_view bytes, std::string_view extension, std::string* problem);

  std::string path;   // "Sound/Missingsound/Boss Appear"
  std::string key;    // "Missingsound/Boss Appear": the path below "Sound/"
  std::string label;  // "assets/Sound/Missingsound/Boss Appear.wav"
  SoundHeader header;

  double Length() const { return header.length; }
};

}  // namespace Engine
