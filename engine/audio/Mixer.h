// Our software mixer: voices (a clip's samples, a volume, looping, a position) summed into
// interleaved frames at the output's rate and channel count, clamped to [-1, 1]. A clip at
// another rate is resampled linearly. The output calls Render from its own thread or callback
// while the game starts and stops voices on the main thread: the voice list is guarded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/ClipSamples.h"

namespace Engine {

class Mixer {
 public:
  using VoiceId = uint64_t;  // 0 is no voice
  // More voices than this and the oldest one-shot gives way.
  static constexpr size_t kMaxVoices = 32;
  // A stopped voice fades out over this many seconds instead of clicking.
  static constexpr double kStopFadeSeconds = 0.005;

  Mixer() = default;
  Mixer(int sampleRate, int channels) { SetFormat(sampleRate, channels); }

  // The output's format (channels 1 or 2); playing voices keep their place.
  void SetFormat(int sampleRate, int channels);
  int SampleRate() const;
  int Channels() const;

  VoiceId Play(std::shared_ptr<const ClipSamples> clip, float volume, bool loop);
  void Stop(VoiceId id);
  void StopAll();
  void SetVolume(VoiceId id, float volume);
  void SetLoop(VoiceId id, bool loop);
  // The voice is still sounding (a stopped voice fading out is not).
  bool Playing(VoiceId id) const;
  size_t VoiceCount() const;

  // While paused Render writes silence and no voice moves on.
  void SetPaused(bool paused);
  bool Paused() const;

  // Writes frames x Channels() interleaved samples; voices that ran out are dropped.
  void Render(float* out, int frames);
  void Render(int16_t* out, int frames);

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const ClipSamples> clip;
    float volume = 1;
    bool loop = false;
    double position = 0;  // in the clip's frames
    int fadeLeft = -1;    // frames of the stop fade still to sound; -1 while not stopping
  };

  // Adds one voice into out; false once the voice is over.
  bool MixVoice(Voice& voice, float* out, int frames) const;
  void RenderLocked(float* out, int frames);
  int FadeFrames() const;

  mutable std::mutex _lock;
  std::vector<Voice> _voices;
  std::vector<float> _scratch;
  VoiceId _nextId = 1;
  int _sampleRate = 48000;
  int _channels = 2;
  bool _paused = false;
};

}  // namespace Engine
