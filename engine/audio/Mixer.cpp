// Mixing: per voice a linear-interpolating read at clip rate / output rate frames per output
// frame, mono clips copied to both sides, stereo clips averaged for a mono output.
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Sums the playing voices into one output buffer. Play and the setters change the voice list, and
// Render walks it, lets MixVoice add each voice and drops those that ended. The public methods
// take the one lock; MixVoice, RenderLocked and FadeFrames expect it to be held already, and since
// the mutex is not recursive they must not call the public ones.
void Mixer::SetFormat(int sampleRate, int channels) {
  std::lock_guard guard(_lock);
  _sampleRate = std::max(sampleRate, 1);
  _channels = std::clamp(channels, 1, 2);
}

int Mixer::SampleRate() const {
  std::lock_guard guard(_lock);
  return _sampleRate;
}

int Mixer::Channels() const {
  std::lock_guard guard(_lock);
  return _channels;
}

Mixer::VoiceId Mixer::Play(std::shared_ptr<const ClipSamples> clip, float volume, bool loop) {
  // MixVoice relies on these checks: it takes a remainder by the clip's length and steps by its
  // rate.
  if (!clip || clip->Frames() == 0 || clip->sampleRate <= 0) return 0;
  std::lock_guard guard(_lock);
  if (_voices.size() >= kMaxVoices) {
    // Voices are appended, so the first match is the oldest. When all of them loop, the oldest
    // loop goes instead. The evicted voice is cut off without a fade.
    auto oldest = std::find_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.loop; });
    _voices.erase(oldest != _voices.end() ? oldest : _voices.begin());
  }
  Voice voice;
  // Ids count up and are not handed out again, so the id of a finished voice simply matches
  // nothing.
  voice.id = _nextId++;
  voice.clip = std::move(clip);
  voice.volume = std::clamp(volume, 0.0f, 1.0f);
  voice.loop = loop;
  _voices.push_back(std::move(voice));
  return _voices.back().id;
}

void Mixer::Stop(VoiceId id) {
  std::lock_guard guard(_lock);
  for (auto& v : _voices)
    if (v.id == id && v.fadeLeft < 0) v.fadeLeft = FadeFrames();
}

void Mixer::StopAll() {
  std::lock_guard guard(_lock);
  for (auto& v : _voices)
    if (v.fadeLeft < 0) v.fadeLeft = FadeFrames();
}

void Mixer::SetVolume(VoiceId id, float volume) {
  std::lock_guard guard(_lock);
  for (auto& v : _voices)
    if (v.id == id) v.volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetLoop(VoiceId id, bool loop) {
  std::lock_guard guard(_lock);
  for (auto& v : _voices)
    if (v.id == id) v.loop = loop;
}

bool Mixer::Playing(VoiceId id) const {
  std::lock_guard guard(_lock);
  return std::any_of(_voices.begin(), _voices.end(), [id](const Voice& v) { return v.id == id && v.fadeLeft < 0; });
}

size_t Mixer::VoiceCount() const {
  std::lock_guard guard(_lock);
  return static_cast<size_t>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.fadeLeft < 0; }));
}

void Mixer::SetPaused(bool paused) {
  std::lock_guard guard(_lock);
  _paused = paused;
}

bool Mixer::Paused() const {
  std::lock_guard guard(_lock);
  return _paused;
}

// At 48000 Hz this is 0.005 * 48000 = 240 frames. The minimum of 1 keeps the division in MixVoice
// valid at very low rates.
int Mixer::FadeFrames() const { return std::max(1, static_cast<int>(std::lround(kStopFadeSeconds * _sampleRate))); }

bool Mixer::MixVoice(Voice& voice, float* out, int frames) const {
  const ClipSamples& clip = *voice.clip;
  const size_t length = clip.Frames();
  // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz output moves on by 0.5.
  const double step = static_cast<double>(clip.sampleRate) / _sampleRate;
  const int fadeFrames = FadeFrames();
  const float* s = clip.samples.data();
  const bool stereoClip = clip.channels == 2;
  for (int f = 0; f < frames; ++f) {
    if (voice.fadeLeft == 0) return false;
    if (voice.position >= static_cast<double>(length)) {
      if (!voice.loop) return false;
      // The remainder keeps the overshoot, so the loop stays in time: position 100.5 in a
      // 100-frame clip goes on at 0.5.
      voice.position = std::fmod(voice.position, static_cast<double>(length));
    }
    const auto i0 = static_cast<size_t>(voice.position);
    const auto frac = static_cast<float>(voice.position - static_cast<double>(i0));
    // the frame after the last is the first again when looping, silence otherwise
    const size_t i1 = i0 + 1 < length ? i0 + 1 : (voice.loop ? 0 : i0);
    float gain = voice.volume;
    // Counted down before use: a 240-frame fade runs from 239/240 to 0, and the check at the top
    // of the loop ends the voice on the next frame.
    if (voice.fadeLeft > 0) gain *= static_cast<float>(--voice.fadeLeft) / static_cast<float>(fadeFrames);
    float left = 0;
    float right = 0;
    if (stereoClip) {
      left = s[i0 * 2] + (s[i1 * 2] - s[i0 * 2]) * frac;
      right = s[i0 * 2 + 1] + (s[i1 * 2 + 1] - s[i0 * 2 + 1]) * frac;
    } else {
      left = right = s[i0] + (s[i1] - s[i0]) * frac;
    }
    if (_channels == 2) {
      out[f * 2] += left * gain;
      out[f * 2 + 1] += right * gain;
    } else {
      out[f] += (stereoClip ? (left + right) * 0.5f : left) * gain;
    }
    voice.position += step;
  }
  return true;
}

void Mixer::RenderLocked(float* out, int frames) {
  const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(_channels);
  // MixVoice adds to what is there, so the buffer must start at zero. This is also the silence
  // written while paused.
  std::fill(out, out + count, 0.0f);
  if (_paused) return;
  // The predicate does the mixing, once per voice. A voice that ends inside the buffer has already
  // added its last frames when it is erased.
  std::erase_if(_voices, [&](Voice& v) { return !MixVoice(v, out, frames); });
  // Clamped only after all voices are summed, so a loud moment in one can still be offset by
  // another.
  for (size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::Render(float* out, int frames) {
  if (frames <= 0) return;
  std::lock_guard guard(_lock);
  RenderLocked(out, frames);
}

void Mixer::Render(int16_t* out, int frames) {
  if (frames <= 0) return;
  std::lock_guard guard(_lock);
  const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(_channels);
  // The buffer only grows, so repeated calls of the same size do not allocate.
  if (_scratch.size() < count) _scratch.resize(count);
  RenderLocked(_scratch.data(), frames);
  // Scaling by 32767 keeps a full 1.0 inside int16_t, where 32768 would not fit.
  for (size_t i = 0; i < count; ++i) out[i] = static_cast<int16_t>(std::lround(_scratch[i] * 32767.0f));
}

}  // namespace Engine
