// The sound device of a runtime and the list of every play it heard. Headless and in tests the
// device is a null device: nothing is mixed, voices only count down their clip's length, and
// each play goes to the runtime trace ("sound", "<key> @<frame>") and to Plays().
// The device stands still while the app is paused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
  static Audio& Of(Runtime& runtime);

  const std::vector<SoundPlay>& Plays() const { return _plays; }
  size_t PlaysOf(std::string_view key) const;
  void ClearPlays() { _plays.clear(); }

  bool Suspended() const { return _suspended; }
  void SetSuspended(bool suspended) { _suspended = suspended; }
  // Paused suspends the device, Resumed wakes it.
  void OnAppEvent(Runtime& runtime, AppEvent event) override;

  // Moves every voice on by this frame's real time (sound does not follow the time scale).
  void OnPlatform(Runtime& runtime) override;

  // Called by the players.
  void Register(SoundPlayer& player);
  void NotePlay(SoundPlayer& player, const Sound& sound, PlayKind kind, float volume, bool loop);

 private:
  std::vector<Ref<SoundPlayer>> _players;
  std::vector<SoundPlay> _plays;
  int64_t _lastRealNanos = -1;
  bool _suspended = false;
};

}  // namespace Engine
