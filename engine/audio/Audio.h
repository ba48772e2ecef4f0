// The sound device of a runtime and the list of every play it heard. Headless and in tests the
// device is a null device: nothing is decoded or mixed, voices only count down their clip's
// length, and each play goes to the runtime trace ("sound", "<key> @<frame>") and to Plays().
// With an output attached (a window or the browser) the players' voices also sound through
// the mixer. The device stands still while the app is paused.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Runtime;
class SoundPlayer;
struct Sound;

enum class PlayKind : uint8_t { Clip, Once };

struct SoundPlay {
  std::string key;     // the clip's path below "Sound/"
  uint64_t frame = 0;  // the frame the play was asked for in
  PlayKind kind = PlayKind::Clip;
  float volume = 1;
  bool loop = false;
  std::string player;  // path of the player's node
};

class Audio final : public EngineSystem {
 public:
  static constexpr int kDefaultRate = 44100;

  static Audio& Of(Runtime& runtime);
  ~Audio() override;

  // Opens the output and mixes every later play through it; one info line naming it. When it
  // does not open (no sound card) one warning line, and the game runs silently as before.
  bool AttachOutput(std::unique_ptr<AudioOutput> output, int sampleRate = kDefaultRate, int channels = 2);
  // Closes the output; sounding voices end.
  void DetachOutput();
  bool Mixing() const { return _output != nullptr; }
  AudioOutput* Output() const { return _output.get(); }
  Mixer& GetMixer() { return _mixer; }

  // The plays heard, oldest first. At most kPlaysKept are kept: when full, the older half goes.
  static constexpr size_t kPlaysKept = 65536;
  const std::vector<SoundPlay>& Plays() const { return _plays; }
  size_t PlaysOf(std::string_view key) const;
  void ClearPlays() { _plays.clear(); }

  bool Suspended() const { return _suspended; }
  void SetSuspended(bool suspended);
  // Paused suspends the device, Resumed wakes it.
  void OnAppEvent(Runtime& runtime, AppEvent event) override;

  // Moves every voice on by this frame's real time (sound does not follow the time scale),
  // and lets a pushing output queue its buffers.
  void OnPlatform(Runtime& runtime) override;

  // Called by the players.
  void Register(SoundPlayer& player);
  void NotePlay(SoundPlayer& player, const Sound& sound, PlayKind kind, float volume, bool loop);
  // A mixer voice for the clip when mixing (0 when not, or when the clip cannot be decoded:
  // one error line naming its file).
  Mixer::VoiceId StartVoice(const Sound& sound, float volume, bool loop);

 private:
  std::shared_ptr<const ClipSamples> Decoded(const Sound& sound);

  Mixer _mixer;
  std::unique_ptr<AudioOutput> _output;  // after the mixer: closed before the mixer goes
  std::map<std::string, std::shared_ptr<const ClipSamples>, std::less<>> _decoded;  // by asset path
  std::vector<Ref<SoundPlayer>> _players;
  std::vector<SoundPlay> _plays;
  int64_t _lastRealNanos = -1;
  bool _suspended = false;
};

}  // namespace Engine
