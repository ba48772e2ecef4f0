// WAV decoding for the mixer: sample formats, channels, and files that cannot be mixed.
#include "engine/audio/ClipSamples.h"

#include <gtest/gtest.h>

#include <string>

#include "TestRuntime.h"
#include "WavBytes.h"
#include "engine/audio/Sound.h"

namespace {

using Engine::ClipSamples;
using Testing::WavBytes;

// Feeds hand-made WAV bytes to the decoder and checks the float samples or the reason for refusal.
// Sixteen-bit values are divided by 32768: 16384 gives 0.5 and -32768 gives -1, while 32767 falls
// just short of 1 and is compared loosely. Samples stay interleaved, so six values on two channels
// are three frames. The last test goes through the asset store to see how such a refusal is
// logged.
TEST(ClipSamplesTest, SixteenBitSamplesScaleToUnit) {
  auto clip = ClipSamples::DecodeWav(WavBytes({0, 16384, -32768, 32767, 100, -100}, 22050, 2), nullptr);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->sampleRate, 22050);
  EXPECT_EQ(clip->channels, 2);
  EXPECT_EQ(clip->Frames(), 3u);
  EXPECT_FLOAT_EQ(clip->samples[1], 0.5f);
  EXPECT_FLOAT_EQ(clip->samples[2], -1.0f);
  EXPECT_NEAR(clip->samples[3], 1.0f, 1e-4f);
}

TEST(ClipSamplesTest, EightBitSamplesAreOffsetBinary) {
  // The header announces 3 bytes of 8-bit data but no samples are passed; the raw bytes are
  // appended by hand.
  std::string bytes = WavBytes({}, 8000, 1, 3, 8);
  // The middle value is 128, so 0xC0 gives (192 - 128) / 128 = 0.5 and 0 gives -1. The length is
  // given because the last byte is zero.
  bytes += std::string("\x80\xC0\x00", 3);
  auto clip = ClipSamples::DecodeWav(bytes, nullptr);
  ASSERT_TRUE(clip);
  ASSERT_EQ(clip->Frames(), 3u);
  EXPECT_FLOAT_EQ(clip->samples[0], 0.0f);
  EXPECT_FLOAT_EQ(clip->samples[1], 0.5f);
  EXPECT_FLOAT_EQ(clip->samples[2], -1.0f);
}

TEST(ClipSamplesTest, FilesThatCannotBeMixedSayWhy) {
  struct Case {
    std::string bytes;
    const char* problem;
  };
  const std::string stereo = WavBytes({1, 2, 3, 4}, 22050, 2);
  // Four 16-bit samples are 8 bytes, against the 400 the header claims. Cutting the stereo file to
  // 30 bytes ends it inside the format chunk.
  for (const Case& c : {Case{WavBytes({1, 2, 3, 4}, 22050, 1, 400), "WAV data chunk is cut short (8 of 400 bytes)"},
                        Case{stereo.substr(0, 30), "WAV format chunk is cut short"},
                        Case{WavBytes({1, 2, 3}, 22050, 1, -1, 24), "format 1 with 24 bits"},
                        Case{WavBytes({1, 2, 3, 4, 5, 6}, 22050, 3), "3 channels"},
                        Case{"RIFF....WAVE", "no data chunk"}}) {
    std::string problem;
    EXPECT_FALSE(ClipSamples::DecodeWav(c.bytes, &problem)) << c.problem;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

TEST(ClipSamplesTest, ADataSizeLeftOpenRunsToTheEnd) {
  // Both sizes stand for "not known" and must not be read as an empty or a cut-short clip. The
  // type is 64-bit because 0xFFFFFFFF does not fit a signed 32-bit value.
  for (int64_t open : {int64_t{0}, int64_t{0xFFFFFFFF}}) {
    auto clip = ClipSamples::DecodeWav(WavBytes({1, 2, 3}, 22050, 1, open), nullptr);
    ASSERT_TRUE(clip) << open;
    EXPECT_EQ(clip->Frames(), 3u) << open;
  }
}

TEST(ClipSamplesTest, ATruncatedClipIsOneErrorNamingItsFile) {
  Testing::TempDir dir;
  dir.Write("Sound/Cut.wav", WavBytes({1, 2, 3, 4}, 22050, 1, 4000));
  Testing::TestRuntime game(Testing::TestRuntimeOptions::WithAssets(dir.Path()));
  EXPECT_FALSE(game->GetAssets().Get<Engine::Sound>("Sound/Cut"));
  // The second request fails again but adds no second error line.
  EXPECT_FALSE(game->GetAssets().Get<Engine::Sound>("Sound/Cut"));
  ASSERT_EQ(game.Errors().size(), 1u);
  EXPECT_NE(game.Errors()[0].find("assets/Sound/Cut.wav: WAV data chunk is cut short"), std::string::npos)
      << game.Errors()[0];
}

}  // namespace
