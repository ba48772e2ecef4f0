// Sound players: voice bookkeeping for the null device, the plays handed to Audio, and the
// mixer voices that follow them while an output is attached.
#include "engine/audio/SoundPlayer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

namespace {
// Tracks each play twice: as a countdown in nanoseconds, which decides what counts as playing, and
// as a mixer voice id, which is 0 when there is no voice. Play and PlayOnce start both,
// AdvanceVoices moves only the countdowns, and Stop ends both. Volume and loop changes are passed
// on to the clip's voice while an output is mixing.
int64_t LengthNanos(const Sound& sound) { return SecondsToNanos(sound.Length()); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void SoundPlayer::OnCreated() { Audio::Of(Rt()).Register(*this); }

Mixer* SoundPlayer::MixerIfMixing() {
  Audio& audio = Audio::Of(Rt());
  return audio.Mixing() ? &audio.GetMixer() : nullptr;
}

void SoundPlayer::SetVolume(float value) {
  volume = Clamp01(value);
  // Only the clip's voice follows the change; one-shots keep the gain they started with.
  if (_clipVoice)
    if (Mixer* mixer = MixerIfMixing()) mixer->SetVolume(_clipVoice, volume);
}

float SoundPlayer::Volume() const { return Clamp01(volume); }

void SoundPlayer::SetLoop(bool on) {
  loop = on;
  if (_clipVoice)
    if (Mixer* mixer = MixerIfMixing()) mixer->SetLoop(_clipVoice, on);
}

bool SoundPlayer::CanPlay(const char* what) {
  if (Live()) return true;
  Rt().GetLog().Warning(fmt::format("SoundPlayer on '{}' is switched off: {} ignored", GetNode().Path(), what));
  return false;
}

void SoundPlayer::Play() {
  if (!CanPlay("Play")) return;
  if (!clip) {
    Rt().GetLog().Warning(fmt::format("SoundPlayer on '{}' has no clip to play", GetNode().Path()));
    return;
  }
  _playing = true;
  _clipLeft = LengthNanos(*clip);
  Audio& audio = Audio::Of(Rt());
  audio.NotePlay(*this, *clip, PlayKind::Clip, Volume(), loop);
  // Playing again stops the old voice, which fades out under the new one. One-shots are left
  // alone.
  if (_clipVoice) audio.GetMixer().Stop(_clipVoice);
  _clipVoice = audio.StartVoice(*clip, Volume(), loop);
}

void SoundPlayer::Stop() {
  _playing = false;
  _clipLeft = 0;
  // With no voice at all, the Audio system is not asked for, and stopping only resets this
  // player's own fields.
  const bool anyVoice = _clipVoice || std::any_of(_oneShots.begin(), _oneShots.end(), [](const OneShot& o) { return o.voice; });
  if (Mixer* mixer = anyVoice ? MixerIfMixing() : nullptr) {
    // The id may be 0 here when only one-shots have voices. Mixer ids start at 1, so that call
    // matches nothing.
    mixer->Stop(_clipVoice);
    for (const auto& once : _oneShots) mixer->Stop(once.voice);
  }
  _clipVoice = 0;
  _oneShots.clear();
}

void SoundPlayer::PlayOnce(const Handle<Sound>& sound, float volumeScale) {
  if (!sound) return;  // a missing clip was reported when it was looked up
  if (!CanPlay("PlayOnce")) return;
  // The scale can only lower the player's volume: 0.5 with a scale of 0.5 gives 0.25, and a scale
  // of 2 counts as 1.
  const float gain = Volume() * Clamp01(volumeScale);
  Audio& audio = Audio::Of(Rt());
  audio.NotePlay(*this, *sound, PlayKind::Once, gain, false);
  _oneShots.push_back({LengthNanos(*sound), audio.StartVoice(*sound, gain, false)});
}

void SoundPlayer::AdvanceVoices(int64_t nanos) {
  // A looping clip is not counted down, so it plays until Stop, or until loop is turned off and
  // the remaining time runs out.
  if (_playing && !loop) {
    _clipLeft -= nanos;
    if (_clipLeft <= 0) {
      _playing = false;  // the clip ran out (its mixer voice ends by itself); one-shots go on
      _clipLeft = 0;
      _clipVoice = 0;
    }
  }
  // One-shots run down whether or not the clip is playing or looping.
  for (auto& once : _oneShots) once.left -= nanos;
  std::erase_if(_oneShots, [](const OneShot& once) { return once.left <= 0; });
}

}  // namespace Engine
