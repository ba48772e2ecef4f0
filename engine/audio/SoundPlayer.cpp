// Sound players: voice bookkeeping for the null device, and the plays handed to Audio.
#include "engine/audio/SoundPlayer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

namespace {
int64_t LengthNanos(const Sound& sound) { return SecondsToNanos(sound.Length()); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void SoundPlayer::OnCreated() { Audio::Of(Rt()).Register(*this); }

void SoundPlayer::SetVolume(float value) { volume = Clamp01(value); }

float SoundPlayer::Volume() const { return Clamp01(volume); }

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
  Audio::Of(Rt()).NotePlay(*this, *clip, PlayKind::Clip, Volume(), loop);
}

void SoundPlayer::Stop() {
  _playing = false;
  _clipLeft = 0;
  _oneShotsLeft.clear();
}

void SoundPlayer::PlayOnce(const Handle<Sound>& sound, float volumeScale) {
  if (!sound) return;  // a missing clip was reported when it was looked up
  if (!CanPlay("PlayOnce")) return;
  _oneShotsLeft.push_back(LengthNanos(*sound));
  Audio::Of(Rt()).NotePlay(*this, *sound, PlayKind::Once, Volume() * Clamp01(volumeScale), false);
}

void SoundPlayer::AdvanceVoices(int64_t nanos) {
  if (_playing && !loop) {
    _clipLeft -= nanos;
    if (_clipLeft <= 0) {
      _playing = false;  // the clip ran out; one-shots go on
      _clipLeft = 0;
    }
  }
  for (auto& left : _oneShotsLeft) left -= nanos;
  std::erase_if(_oneShotsLeft, [](int64_t left) { return left <= 0; });
}

}  // namespace Engine
