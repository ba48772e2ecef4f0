// The SDL sound output on SDL's dummy driver (a device without a sound card): its callback
// pulls the mixer until a clip has played out; and with no driver at all the game goes on
// silently after one warning.
#include "engine/platform/window/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "TestRuntime.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"

namespace {

// Sets SDL_AUDIODRIVER for one case and puts the old value back.
class AudioDriver {
 public:
  explicit AudioDriver(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) _old = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~AudioDriver() {
    if (_old.empty()) {
      unsetenv("SDL_AUDIODRIVER");
    } else {
      setenv("SDL_AUDIODRIVER", _old.c_str(), 1);
    }
  }

 private:
  std::string _old;
};

TEST(SdlAudioOutputNativeTest, TheDummyDevicePullsAClipToItsEnd) {
  AudioDriver dummy("dummy");
  Engine::Mixer mixer;
  Engine::SdlAudioOutput output;
  ASSERT_TRUE(output.Open(mixer, 44100, 2)) << output.Problem();
  EXPECT_NE(output.Describe().find("dummy"), std::string::npos) << output.Describe();
  EXPECT_GT(mixer.SampleRate(), 0);

  auto clip = std::make_shared<Engine::ClipSamples>();
  clip->sampleRate = 22050;
  clip->channels = 1;
  clip->samples.assign(2205, 0.25f);  // 0.1 s
  const auto voice = mixer.Play(clip, 1, false);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (mixer.Playing(voice) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(mixer.Playing(voice));
  EXPECT_GE(output.FramesPulled(), 4410u);  // 0.1 s at 44.1 kHz at least
  output.Close();
  output.Close();
  EXPECT_FALSE(output.IsOpen());
}

TEST(SdlAudioOutputNativeTest, NoDeviceMeansOneWarningAndSilence) {
  AudioDriver none("no-such-driver");
  Testing::TestRuntime game;
  auto& audio = Engine::Audio::Of(game.Rt());
  EXPECT_FALSE(audio.AttachOutput(std::make_unique<Engine::SdlAudioOutput>()));
  EXPECT_FALSE(audio.Mixing());
  game->GetLog().Flush();
  EXPECT_EQ(game.Log().Count(Engine::LogLevel::Warning), 1);
  EXPECT_EQ(game.Log().CountContaining("No sound output (SDL audio:", Engine::LogLevel::Warning), 1);
  EXPECT_TRUE(game.Errors().empty());
}

}  // namespace
