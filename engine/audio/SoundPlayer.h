// Plays sound clips on a node: one clip at a time with loop and volume (the music player),
// and one-shots that overlap on top of it and of each other (the effects player). The
// runtime's Audio system hears every player; headless, its null device records each play,
// and with a sound output each clip and one-shot is also a voice of its mixer.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Sound.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"

namespace Engine {

class SoundPlayer : public Attachment {
 public:
  ENGINE_FIELDS(clip, loop, volume)

  void SetClip(Handle<Sound> sound) { clip = std::move(sound); }
  const Handle<Sound>& Clip() const { return clip; }
  void SetLoop(bool on);
  bool Loop() const { return loop; }
  // 0 to 1; values outside are clamped.
  void SetVolume(float value);
  float Volume() const;

  // Plays the clip from its start (again, when it is playing already).
  void Play();
  // Ends the clip and every one-shot of this player.
  void Stop();
  // The clip is playing (one-shots are not counted).
  bool Playing() const { return _playing; }
  // Plays a clip once on top of whatever this player plays; the volume scales the player's.
  void PlayOnce(const Handle<Sound>& sound, float volumeScale = 1);
  size_t OneShotsPlaying() const { return _oneShots.size(); }

  // The sound device moves every voice of this player on by `nanos`.
  void AdvanceVoices(int64_t nanos);

 protected:
  void OnCreated() override;
  void OnSwitchedOff() override { Stop(); }

 private:
  struct OneShot {
    int64_t left = 0;
    Mixer::VoiceId voice = 0;
  };

  bool CanPlay(const char* what);
  Mixer* MixerIfMixing();

  Handle<Sound> clip;
  bool loop = false;
  float volume = 1;

  bool _playing = false;
  int64_t _clipLeft = 0;
  Mixer::VoiceId _clipVoice = 0;
  std::vector<OneShot> _oneShots;
};

}  // namespace Engine
