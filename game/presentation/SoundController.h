// The sound controller: one music track at a time on the music player and any number of
// overlapping one-shot effects on the effects player, each behind the player's switch
// ("IsOnMusic", "IsOnSFX" in the preference store). Kept across scene changes.
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Ref.h"
#include "game/core/SceneSingleton.h"

class SoundController : public Quillfen::DesignPattern::SceneSingleton<SoundController> {
 public:
  static constexpr std::string_view kMusicSwitch = "IsOnMusic";
  static constexpr std::string_view kEffectsSwitch = "IsOnSFX";
  static constexpr std::string_view kMissingSound = "error key sound ";

  // Set in the scene: the music player (this node's when not set) and the effects player
  // (the first child's when not set).
  Engine::Ref<Engine::SoundPlayer> audioSource;
  Engine::Ref<Engine::SoundPlayer> audioSourceEffect;
  ENGINE_FIELDS(audioSource, audioSourceEffect)

  // The music switch; setting it saves it, announces "ChangeMusicSound" and starts the
  // current track from its start (on) or stops it (off).
  bool IsOnMusic() const;
  void IsOnMusic(bool on);
  // The sound-effect switch; setting it saves it and announces "ChangeMusicSound".
  bool IsOn() const;
  void IsOn(bool on);

  // Stops the music and makes "Sound/" + key the track, played if music is on. A key without
  // a clip logs "error key sound <key>" and leaves the player stopped without a track.
  void PlayMusic(const std::string& key, bool isloop);
  void StopMusic();
  // Plays "Sound/" + key once on top of everything at volum, if sound effects are on; a key
  // without a clip logs "error key sound <key>" and plays nothing.
  void PlaySound(const std::string& key, float volum);

  Engine::SoundPlayer* MusicPlayer();
  Engine::SoundPlayer* EffectsPlayer();

 protected:
  void OnCreated() override;

 private:
  bool IsSecondController() const;
  // The clip of a key, or nothing after the missing-key line.
  Engine::Handle<Engine::Sound> ClipOf(const std::string& key);
  void Announce() const;

  bool _second = false;
};
