// The sound controller drives two engine sound players; the switches are read from the
// preference store at every use, so a value written elsewhere counts at once.
#include "game/presentation/SoundController.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/presentation/SettingSwitch.h"

// Plays one looping or single music track and one-shot effects through two separate players, each
// behind a stored switch. The first controller created is kept across scenes, and a later one
// discards its own node. Both players are looked up on first use and then remembered. PlayMusic
// and PlaySound both get their clip from ClipOf, which logs a missing key.
bool SoundController::IsSecondController() const {
  std::vector<SoundController*> controllers;
  Rt().FindAll(controllers, Engine::Inactive::Include);
  return std::any_of(controllers.begin(), controllers.end(), [this](const SoundController* other) {
    // A controller not yet created does not count, so the first one to be created is not pushed
    // out by one still waiting. One marked _second or being removed does not count either, so a
    // discarded duplicate cannot make the next controller discard itself.
    return other != this && other->Created() && !other->_second && !other->Removing();
  });
}

void SoundController::OnCreated() {
  if (IsSecondController()) {
    // a scene with its own controller entered again: the one kept across scenes plays on
    Rt().GetLog().Warning(fmt::format("A second SoundController on '{}' is discarded; the first one stays", GetNode().Path()));
    _second = true;
    GetNode().Discard();
    return;
  }
  Rt().KeepAcrossScenes(GetNode());
}

Engine::SoundPlayer* SoundController::MusicPlayer() {
  if (!audioSource) audioSource = GetNode().Get<Engine::SoundPlayer>();
  return audioSource.Get();
}

Engine::SoundPlayer* SoundController::EffectsPlayer() {
  // The child check guards front(), which must not be called on an empty list. While no player is
  // found the reference stays empty, so the next call looks again.
  if (!audioSourceEffect && !GetNode().Children().empty())
    audioSourceEffect = GetNode().Children().front()->Get<Engine::SoundPlayer>();
  return audioSourceEffect.Get();
}

bool SoundController::IsOnMusic() const { return SettingSwitch::Read(Rt().GetPrefs(), kMusicSwitch); }

bool SoundController::IsOn() const { return SettingSwitch::Read(Rt().GetPrefs(), kEffectsSwitch); }

void SoundController::Announce() const {
  Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance().Notify(
      Const::ObserverKey::CHANGE_MUSIC_SOUND);
}

void SoundController::IsOnMusic(bool on) {
  // Saved before the announcement, so a listener that reads the switch sees the new value. Both
  // happen even when there is no music player.
  SettingSwitch::Write(Rt().GetPrefs(), kMusicSwitch, on);
  Announce();
  Engine::SoundPlayer* music = MusicPlayer();
  if (!music) {
    Rt().GetLog().Error(fmt::format("SoundController on '{}' has no music player", GetNode().Path()));
    return;
  }
  if (!on) {
    music->Stop();
  } else if (music->Clip()) {
    music->Play();  // the current track from its start
  }
}

void SoundController::IsOn(bool on) {
  SettingSwitch::Write(Rt().GetPrefs(), kEffectsSwitch, on);
  Announce();
}

Engine::Handle<Engine::Sound> SoundController::ClipOf(const std::string& key) {
  const std::string path = std::string(Engine::Sound::kFolder) + key;
  Engine::Handle<Engine::Sound> clip;
  // asked first, so a missing key is this one line rather than the asset store's as well
  if (Rt().GetAssets().Exists<Engine::Sound>(path)) clip = Rt().GetAssets().Get<Engine::Sound>(path);
  // Covers a key that does not exist as well as one that exists but yields no clip.
  if (!clip) Rt().GetLog().Error(std::string(kMissingSound) + key);
  return clip;
}

void SoundController::PlayMusic(const std::string& key, bool isloop) {
  Engine::SoundPlayer* music = MusicPlayer();
  if (!music) {
    Rt().GetLog().Error(fmt::format("SoundController on '{}' has no music player for \"{}\"", GetNode().Path(), key));
    return;
  }
  music->Stop();
  auto clip = ClipOf(key);
  music->SetLoop(isloop);
  // The clip is set even while music is off, so that IsOnMusic(true) can start this track later. A
  // missing key sets an empty clip, which clears the previous track.
  music->SetClip(clip);
  if (clip && IsOnMusic()) music->Play();
}

void SoundController::StopMusic() {
  if (Engine::SoundPlayer* music = MusicPlayer()) music->Stop();
}

void SoundController::PlaySound(const std::string& key, float volum) {
  // Tested before the lookup, so with effects off a missing key is not logged.
  if (!IsOn()) return;
  auto clip = ClipOf(key);
  if (!clip) return;
  Engine::SoundPlayer* effects = EffectsPlayer();
  if (!effects) {
    Rt().GetLog().Error(fmt::format("SoundController on '{}' has no effects player for \"{}\"", GetNode().Path(), key));
    return;
  }
  effects->SetVolume(volum);
  effects->PlayOnce(clip);
}
