// The sound device with an output attached: players' plays become mixer voices that stop,
// change volume, pause with the app and end with their node; clips are decoded once, and a
// device that does not open leaves the game silent with one warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "TestRuntime.h"
#include "WavBytes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/LoopbackOutput.h"
#include "engine/audio/SoundPlayer.h"

namespace {

using Engine::Audio;
using Engine::SoundPlayer;

// A device that is never there, like a machine without a sound card.
class AbsentOutput final : public Engine::AudioOutput {
 public:
  // A false return makes AttachOutput fail, after which the game runs on without mixing.
  bool Open(Engine::Mixer&, int, int) override { return false; }
  void Close() override {}
  std::string Describe() const override { return "absent"; }
  // This text ends up in the brackets of the warning: "No sound output (no card)".
  std::string Problem() const override { return "no card"; }
};

// Sets up a runtime with one WAV that can be mixed and one Ogg file that loads as a clip but
// cannot be. Tests that need sound call AttachLoopback first, then start plays and pull samples
// from the loopback to hear them.
class AudioMixingTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    dir.Write("Sound/Tone.wav", Testing::WavBytes(std::vector<int16_t>(2205, 16384), 22050));  // 0.1 s at 0.5
    // The Ogg and Vorbis markers let the file load as a clip; the failure has to come later, when
    // the mixer wants samples.
    dir.Write("Sound/Broken.ogg", "OggS" + std::string(23, '\0') + "\x01vorbis" + std::string(16, '\1'));
    // The base set-up has already made a runtime, so it is restarted on the folder once the files
    // exist.
    Restart(Testing::TestRuntimeOptions::WithAssets(dir.Path()));
  }
  void AttachLoopback() {
    auto output = std::make_unique<Engine::LoopbackOutput>();
    // The raw pointer is taken before ownership moves to Audio, and it is good for as long as
    // Audio keeps the output.
    loopback = output.get();
    // Output rate and channel count match the tone's, so a pulled sample can be compared directly
    // with the clip's level.
    ASSERT_TRUE(Audio::Of(Rt()).AttachOutput(std::move(output), 22050, 1));
  }
  Engine::Handle<Engine::Sound> Clip(const char* path) { return Rt().GetAssets().Get<Engine::Sound>(path); }
  // Makes a new node and player at each call, so a test keeps the reference instead of calling
  // again.
  SoundPlayer& Player() { return Rt().MakeNode("player").Attach<SoundPlayer>(); }
  // Listening moves the mixer on by 4 samples; the tone has a constant level, so the exact
  // position does not matter while it sounds.
  float Heard() { return loopback->Pull(4)[0]; }

  Testing::TempDir dir;
  Engine::LoopbackOutput* loopback = nullptr;
};

TEST_F(AudioMixingTest, WithoutAnOutputNothingIsMixed) {
  auto& player = Player();
  player.SetClip(Clip("Sound/Tone"));
  player.Play();
  EXPECT_FALSE(Audio::Of(Rt()).Mixing());
  EXPECT_EQ(Audio::Of(Rt()).GetMixer().VoiceCount(), 0u);
  // The play is recorded even though no voice was made, so game code and its tests behave the same
  // without a device.
  EXPECT_EQ(Audio::Of(Rt()).PlaysOf("Tone"), 1u);
}

TEST_F(AudioMixingTest, AnOutputThatDoesNotOpenIsOneWarning) {
  EXPECT_FALSE(Audio::Of(Rt()).AttachOutput(std::make_unique<AbsentOutput>()));
  EXPECT_FALSE(Audio::Of(Rt()).Mixing());
  EXPECT_EQ(game->Log().Count(Engine::LogLevel::Warning), 1);
  EXPECT_TRUE(game->Log().Contains("No sound output (no card): the game runs silently"));
  auto& player = Player();
  player.PlayOnce(Clip("Sound/Tone"));
  EXPECT_EQ(Audio::Of(Rt()).PlaysOf("Tone"), 1u);
}

// What happens to the player after its tone has first been heard.
enum class Then { Nothing, Stop, HalfVolume, AppPaused, NodeOff, NodeDiscarded };

// The field heard is the level expected once the action, one game frame and 2500 further samples
// have passed.
struct VoiceCase {
  const char* name;
  bool once;
  Then then;
  float heard;
};

class AudioVoiceTest : public AudioMixingTest, public ::testing::WithParamInterface<VoiceCase> {};

TEST_P(AudioVoiceTest, PlayerDrivesItsVoice) {
  const auto& c = GetParam();
  AttachLoopback();
  auto& player = Player();
  if (c.once) {
    player.PlayOnce(Clip("Sound/Tone"));
  } else {
    player.SetClip(Clip("Sound/Tone"));
    player.SetLoop(true);
    player.Play();
  }
  // Proves the voice was sounding before the action, so a later 0 means it ended and not that it
  // never began.
  EXPECT_NEAR(Heard(), 0.5f, 1e-3f);
  switch (c.then) {
    case Then::Nothing: break;
    case Then::Stop: player.Stop(); break;
    case Then::HalfVolume: player.SetVolume(0.5f); break;
    case Then::AppPaused: Rt().PostAppEvent(Engine::AppEvent::Paused); break;
    case Then::NodeOff: player.GetNode().SetOn(false); break;
    case Then::NodeDiscarded: player.GetNode().Discard(); break;
  }
  // The frame gives the posted pause event and the discarded node a chance to take effect before
  // listening again.
  game->Frames(1);
  // 2500 samples exceed the tone's 2205, so an undisturbed one-shot has run out while a looping
  // clip still gives 0.5.
  loopback->Pull(2500);  // past the stop fade and the 0.1 s tone
  EXPECT_NEAR(Heard(), c.heard, 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, AudioVoiceTest,
                         ::testing::Values(VoiceCase{"looping clip", false, Then::Nothing, 0.5f},
                                           VoiceCase{"one-shot ran out", true, Then::Nothing, 0},
                                           VoiceCase{"stopped", false, Then::Stop, 0},
                                           VoiceCase{"one-shot stopped", true, Then::Stop, 0},
                                           VoiceCase{"half volume", false, Then::HalfVolume, 0.25f},
                                           VoiceCase{"app paused", false, Then::AppPaused, 0},
                                           VoiceCase{"node off", false, Then::NodeOff, 0},
                                           VoiceCase{"node discarded", true, Then::NodeDiscarded, 0}),
                         [](const ::testing::TestParamInfo<VoiceCase>& test) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so "one-shot ran out" becomes one_shot_ran_out. Case names must stay
                           // unique after the replacement.
                           std::string name = test.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST_F(AudioMixingTest, PlayingAgainRestartsTheClipAndOneShotsOverlap) {
  AttachLoopback();
  auto& player = Player();
  player.SetClip(Clip("Sound/Tone"));
  player.SetLoop(true);
  player.Play();
  player.Play();
  player.PlayOnce(Clip("Sound/Tone"), 0.4f);
  player.PlayOnce(Clip("Sound/Tone"), 0.4f);
  // The replaced voice drops out of the count at once, though its fade is still to be heard.
  EXPECT_EQ(Audio::Of(Rt()).GetMixer().VoiceCount(), 3u);  // the first clip voice gave way
  loopback->Pull(200);                                      // past its fade
  // Each one-shot adds 0.5 * 0.4 = 0.2, giving 0.9 in total. That stays below 1, so clamping
  // cannot hide a missing or extra voice.
  EXPECT_NEAR(Heard(), 0.5f + 0.2f + 0.2f, 1e-3f);
}

TEST_F(AudioMixingTest, AClipThatCannotBeMixedIsReportedOnceAndPlaysSilent) {
  // Two plays follow, but the error may appear once.
  ExpectError("assets/Sound/Broken.ogg: only WAV clips are mixed", 1);
  AttachLoopback();
  auto& player = Player();
  player.PlayOnce(Clip("Sound/Broken"));
  player.PlayOnce(Clip("Sound/Broken"));
  EXPECT_EQ(Audio::Of(Rt()).GetMixer().VoiceCount(), 0u);
  EXPECT_EQ(Audio::Of(Rt()).PlaysOf("Broken"), 2u);  // the plays still count
}

}  // namespace
