// The mixer on its own: voices summed and clamped, volume, looping, stopping, clips at
// another rate, mono and 16-bit output, pausing.
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Engine::ClipSamples;
using Engine::Mixer;

// Renders small synthetic clips through a Mixer and compares the samples, with no device or
// runtime involved. Clips are shared, read-only sample blocks; playing one returns a voice id, and
// each render call moves the voices on, so the order and length of the renders are part of every
// test. Low rates such as 100 keep the frame counts small enough to follow by hand.
std::shared_ptr<const ClipSamples> Clip(std::vector<float> samples, int rate = 100, int channels = 1) {
  auto clip = std::make_shared<ClipSamples>();
  clip->sampleRate = rate;
  clip->channels = channels;
  clip->samples = std::move(samples);
  return clip;
}

// A constant level reads the same at any position, so tests of volume, length or voice count need
// not care where playback stands.
std::shared_ptr<const ClipSamples> Level(float value, size_t frames, int rate = 100) {
  return Clip(std::vector<float>(frames, value), rate);
}

std::vector<float> Render(Mixer& mixer, int frames) {
  // The buffer starts at 99, far outside the mixer's range, so a sample the mixer failed to write
  // would show up.
  std::vector<float> out(static_cast<size_t>(frames * mixer.Channels()), 99.0f);
  mixer.Render(out.data(), frames);
  return out;
}

struct SumCase {
  const char* name;
  float a, volumeA, b, volumeB;
  float expected;
};

TEST(MixerTest, VoicesSumScaleAndClamp) {
  for (const SumCase& c : {SumCase{"sum", 0.3f, 1, 0.4f, 1, 0.7f}, SumCase{"volume", 0.8f, 0.5f, 0.2f, 0.5f, 0.5f},
                           SumCase{"clamp high", 0.8f, 1, 0.7f, 1, 1.0f}, SumCase{"clamp low", -0.8f, 1, -0.7f, 1, -1.0f},
                           SumCase{"silent volume", 0.9f, 0, 0, 1, 0}}) {
    Mixer mixer(100, 2);
    mixer.Play(Level(c.a, 10), c.volumeA, false);
    mixer.Play(Level(c.b, 10), c.volumeB, false);
    for (float v : Render(mixer, 4)) EXPECT_FLOAT_EQ(v, c.expected) << c.name;
  }
}

TEST(MixerTest, LoopWrapsAndAOneShotEnds) {
  Mixer mixer(100, 1);
  const auto ramp = Clip({0.0f, 0.1f, 0.2f, 0.3f});
  const auto looping = mixer.Play(ramp, 1, true);
  auto out = Render(mixer, 10);
  // Ten frames of a four-frame clip are two full rounds and two frames more, with no gap at the
  // seam.
  const std::vector<float> expected{0.0f, 0.1f, 0.2f, 0.3f, 0.0f, 0.1f, 0.2f, 0.3f, 0.0f, 0.1f};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
  EXPECT_TRUE(mixer.Playing(looping));

  mixer.StopAll();
  // Renders past the stop fade so that the old loop does not leak into the one-shot's samples.
  Render(mixer, 10);
  const auto once = mixer.Play(ramp, 1, false);
  // Two frames beyond the clip's four must be silent, and the finished voice is gone from the
  // count.
  out = Render(mixer, 6);
  EXPECT_NEAR(out[3], 0.3f, 1e-6f);
  EXPECT_FLOAT_EQ(out[4], 0);
  EXPECT_FLOAT_EQ(out[5], 0);
  EXPECT_FALSE(mixer.Playing(once));
  EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(MixerTest, AStoppedVoiceFadesToSilence) {
  Mixer mixer(1000, 1);  // the stop fade is 5 frames at this rate
  const auto voice = mixer.Play(Level(0.5f, 1000), 1, true);
  Render(mixer, 3);
  mixer.Stop(voice);
  // The voice stops counting as playing at once, while its fade is still to be rendered.
  EXPECT_FALSE(mixer.Playing(voice));
  const auto out = Render(mixer, 10);
  EXPECT_GT(out[0], 0.0f);
  EXPECT_LT(out[0], 0.5f);  // fading, not cut
  for (size_t i = 5; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], 0) << i;
  EXPECT_EQ(mixer.VoiceCount(), 0u);
}

// For example 1000 * 48000 / 22050 = 2176.9, which rounds up to 2177 sounding frames.
struct RateCase {
  int clipRate, outputRate;
  size_t clipFrames;
  int soundingFrames;  // ceil(clipFrames * outputRate / clipRate)
};

TEST(MixerTest, AClipAtAnotherRateKeepsItsLength) {
  for (const RateCase& c : {RateCase{22050, 44100, 1000, 2000}, RateCase{22050, 48000, 1000, 2177},
                            RateCase{44100, 22050, 1000, 500}, RateCase{48000, 48000, 1000, 1000}}) {
    Mixer mixer(c.outputRate, 1);
    const auto voice = mixer.Play(Level(0.25f, c.clipFrames, c.clipRate), 1, false);
    // Stops one frame short of the end, where the voice must still play. The next render gives
    // that last frame at full level and then runs past it, which ends the voice. With 22050 to
    // 44100, the last output frame falls at clip position 999.5, so the final sample is held and
    // not blended towards silence.
    const auto out = Render(mixer, c.soundingFrames - 1);
    EXPECT_FLOAT_EQ(out.back(), 0.25f) << c.clipRate << " -> " << c.outputRate;
    EXPECT_TRUE(mixer.Playing(voice)) << c.clipRate << " -> " << c.outputRate;
    EXPECT_FLOAT_EQ(Render(mixer, 2)[0], 0.25f) << c.clipRate << " -> " << c.outputRate;
    EXPECT_FALSE(mixer.Playing(voice)) << c.clipRate << " -> " << c.outputRate;
  }
}

// Each output frame advances the clip by 100 / 200 = 0.5 frames, so every second value lies
// halfway between two samples.
TEST(MixerTest, HalfRateClipIsInterpolated) {
  Mixer mixer(200, 1);
  mixer.Play(Clip({0.0f, 0.4f, 0.8f}, 100), 1, false);
  const auto out = Render(mixer, 5);
  const std::vector<float> expected{0.0f, 0.2f, 0.4f, 0.6f, 0.8f};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
}

TEST(MixerTest, StereoClipsOnMonoAndMonoClipsOnStereo) {
  Mixer mono(100, 1);
  mono.Play(Clip({0.2f, 0.6f, 0.2f, 0.6f}, 100, 2), 1, false);
  // Stereo is averaged for mono output: (0.2 + 0.6) / 2 = 0.4. Adding the channels would give 0.8.
  EXPECT_FLOAT_EQ(Render(mono, 1)[0], 0.4f);

  Mixer stereo(100, 2);
  stereo.Play(Clip({0.2f, 0.6f, 0.2f, 0.6f}, 100, 2), 1, false);
  stereo.Play(Level(0.1f, 2), 1, false);
  const auto out = Render(stereo, 1);
  // The mono 0.1 is added in full to both sides: 0.2 + 0.1 and 0.6 + 0.1.
  EXPECT_FLOAT_EQ(out[0], 0.3f);
  EXPECT_FLOAT_EQ(out[1], 0.7f);
}

TEST(MixerTest, SixteenBitOutputIsScaledAndClamped) {
  Mixer mixer(100, 1);
  mixer.Play(Clip({0.5f, -1.5f, 1.0f}), 1, false);
  std::vector<int16_t> out(3);
  mixer.Render(out.data(), 3);
  // Values are clamped first and then scaled by 32767 with rounding: 0.5 gives 16383.5 and so
  // 16384, and -1.5 gives -32767, not -32768.
  EXPECT_EQ(out, (std::vector<int16_t>{16384, -32767, 32767}));
}

TEST(MixerTest, PausedMixerIsSilentAndHoldsItsPlace) {
  Mixer mixer(100, 1);
  mixer.Play(Clip({0.1f, 0.2f, 0.3f}), 1, false);
  Render(mixer, 1);
  mixer.SetPaused(true);
  // Five paused frames are more than the clip has left, so it would have ended if the pause let it
  // advance.
  EXPECT_FLOAT_EQ(Render(mixer, 5)[0], 0);
  mixer.SetPaused(false);
  EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.2f);
}

TEST(MixerTest, TheOldestOneShotGivesWayWhenVoicesRunOut) {
  Mixer mixer(100, 1);
  const auto music = mixer.Play(Level(0.01f, 100), 1, true);
  const auto first = mixer.Play(Level(0.01f, 100), 1, false);
  // Starts at 2 because the music and the first one-shot already hold voices; the loop fills the
  // mixer exactly.
  for (size_t i = 2; i < Mixer::kMaxVoices; ++i) mixer.Play(Level(0.01f, 100), 1, false);
  const auto latest = mixer.Play(Level(0.01f, 100), 1, false);
  EXPECT_EQ(mixer.VoiceCount(), Mixer::kMaxVoices);
  // The music is older than any one-shot, but looping voices are spared and the oldest one-shot is
  // dropped instead.
  EXPECT_TRUE(mixer.Playing(music));
  EXPECT_FALSE(mixer.Playing(first));
  EXPECT_TRUE(mixer.Playing(latest));
}

}  // namespace
