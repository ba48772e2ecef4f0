// Sound clips and players on the null device: header lengths, plays recorded with key and
// frame, overlapping one-shots, voices counted down in real time, missing clips.
#include <gtest/gtest.h>

#include <string>

#include "TestRuntime.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/fx/MediaTypes.h"
#include "engine/scene/NodeFile.h"
#include "engine/scene/TypeRegistry.h"

namespace {

using Engine::Audio;
using Engine::PlayKind;
using Engine::Sound;
using Engine::SoundPlayer;

// Exercises clips and players with no output attached, so what was played is read from records
// instead of samples. A test loads a clip by path, gives it to a player on a fresh node and runs
// frames; Audio notes each play with its key, frame and volume, and the trace gets a line for it.
// The players' own state shows how long a sound counts as playing. Media types are registered in
// the set-up so that a template can name SoundPlayer, and the trace is told to keep lines so that
// they can be read back.
class AudioTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Engine::RegisterMediaTypes(Engine::TypeRegistry::Global());
    Rt().GetTrace().KeepLines(32);
  }
  Engine::Handle<Sound> Clip(const std::string& path) { return Rt().GetAssets().Get<Sound>(path); }
  SoundPlayer& Player(const char* name = "player") { return Rt().MakeNode(name).Attach<SoundPlayer>(); }
};

TEST_F(AudioTest, HeadersGiveLengthRateAndChannels) {
  struct Case {
    const char* path;
    double length;
    int rate, channels;
  };
  for (const Case& c : {Case{"Sound/Ui/Click", 0.25, 8000, 1}, Case{"Sound/Music/Theme", 2.5, 22050, 2}}) {
    auto sound = Clip(c.path);
    ASSERT_TRUE(sound) << c.path;
    EXPECT_DOUBLE_EQ(sound->Length(), c.length) << c.path;
    EXPECT_EQ(sound->header.sampleRate, c.rate) << c.path;
    EXPECT_EQ(sound->header.channels, c.channels) << c.path;
    // The key is the path without its leading "Sound/"; the play records, PlaysOf and the trace
    // lines use that form.
    EXPECT_EQ("Sound/" + sound->key, c.path);
  }
}

TEST(SoundHeaderTest, BrokenFilesSayWhy) {
  // The length is given because the bytes contain zeros, which would otherwise end the string
  // after "RIFF\x04". The size of 4 covers just "WAVE", so no chunk follows.
  const std::string riffWithoutData = std::string("RIFF\x04\x00\x00\x00WAVE", 12);
  struct Case {
    std::string bytes;
    const char* extension;
    const char* problem;
  };
  // The extension picks the reader: the same kind of junk gets a WAV or a Vorbis message, and .mp3
  // is refused for its extension.
  for (const Case& c : {Case{"plain text", ".wav", "no RIFF/WAVE header"}, Case{riffWithoutData, ".wav", "no data chunk"},
                        Case{"OggS" + std::string(30, '\0'), ".ogg", "no Vorbis identification header"},
                        Case{"ID3", ".mp3", "not a sound file extension"}}) {
    std::string problem;
    EXPECT_FALSE(Sound::ReadHeader(c.bytes, c.extension, &problem));
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

// Runs its own runtime on a temporary folder and reads the error list directly, where the fixture
// tests announce theirs with ExpectError.
TEST(SoundAssetTest, BrokenFileIsOneErrorNamingIt) {
  Testing::TempDir dir;
  dir.Write("Sound/Bad.wav", "not a wave");
  Testing::TestRuntime game(Testing::TestRuntimeOptions::WithAssets(dir.Path()));
  EXPECT_FALSE(game->GetAssets().Get<Sound>("Sound/Bad"));
  ASSERT_EQ(game.Errors().size(), 1u);
  EXPECT_NE(game.Errors()[0].find("assets/Sound/Bad.wav: not a WAV file"), std::string::npos);
}

TEST_F(AudioTest, PlaysAreRecordedWithKeyAndFrame) {
  auto& music = Player("music");
  auto& effects = Player("effects");
  music.SetClip(Clip("Sound/Music/Theme"));
  music.SetLoop(true);
  // Three frames go by first, so the plays below carry frame 3 and not a default 0.
  game->Frames(3);
  music.Play();
  effects.SetVolume(0.5f);
  effects.PlayOnce(Clip("Sound/Ui/Click"));
  effects.PlayOnce(Clip("Sound/Ui/Click"), 0.5f);  // two one-shots in one frame both sound
  game->Frames(1);

  const auto& plays = Audio::Of(Rt()).Plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].key, "Music/Theme");
  EXPECT_EQ(plays[0].frame, 3u);
  EXPECT_EQ(plays[0].kind, PlayKind::Clip);
  EXPECT_TRUE(plays[0].loop);
  EXPECT_EQ(plays[0].player, "music");
  for (size_t i : {1u, 2u}) {
    EXPECT_EQ(plays[i].key, "Ui/Click");
    EXPECT_EQ(plays[i].frame, 3u);
    EXPECT_EQ(plays[i].kind, PlayKind::Once);
  }
  EXPECT_FLOAT_EQ(plays[1].volume, 0.5f);
  // The player's volume and the one-shot's own multiply: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(plays[2].volume, 0.25f);
  // One frame has passed of the click's 15, so both one-shots still count.
  EXPECT_EQ(effects.OneShotsPlaying(), 2u);
  EXPECT_FALSE(effects.Playing());  // one-shots are not the player's clip

  const auto& lines = Rt().GetTrace().Lines();
  // Two one-shots in the same frame leave two equal lines; they are not merged.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "sound Ui/Click @3"), 2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "sound Music/Theme @3"), 1);
}

TEST_F(AudioTest, MissingClipIsLoggedOnceAndPlaysNothing) {
  // The loop below asks for the missing clip six times, yet one error is allowed.
  ExpectError("Sound/Missing/Boom", 1);
  auto& player = Player();
  for (int i = 0; i < 3; ++i) {
    player.SetClip(Clip("Sound/Missing/Boom"));
    player.Play();
    player.PlayOnce(Clip("Sound/Missing/Boom"));
  }
  // Playing a clip that did not load is harmless and leaves no record, unlike a loaded clip that
  // cannot be heard.
  EXPECT_TRUE(Audio::Of(Rt()).Plays().empty());
}

// What is done to the player right after both of its sounds have started.
enum class Disturb { None, TimeScaleZero, AppPaused, NodeOff, Stopped };

// The field playing is the expected state after the given number of frames, for the player's clip
// and, when not looping, for the one-shot too.
struct VoiceCase {
  bool loop;
  Disturb disturb;
  int frames;
  bool playing;
};

class SoundVoiceTest : public AudioTest, public ::testing::WithParamInterface<VoiceCase> {};

// The click lasts 0.25 s: 15 frames at 60 per second.
TEST_P(SoundVoiceTest, ClipPlaysForItsLength) {
  const auto& c = GetParam();
  auto& player = Player();
  player.SetClip(Clip("Sound/Ui/Click"));
  player.SetLoop(c.loop);
  player.Play();
  // The one-shot starts together with the clip and has the same length, so one expected value
  // serves both.
  player.PlayOnce(Clip("Sound/Ui/Click"));
  switch (c.disturb) {
    case Disturb::None: break;
    case Disturb::TimeScaleZero: Rt().GetClock().SetTimeScale(0); break;
    case Disturb::AppPaused: Rt().PostAppEvent(Engine::AppEvent::Paused); break;
    case Disturb::NodeOff: player.GetNode().SetOn(false); break;
    case Disturb::Stopped: player.Stop(); break;
  }
  game->Frames(c.frames);
  EXPECT_EQ(player.Playing(), c.playing);
  // In the looping row that keeps playing, 120 frames are far past the one-shot's end, so the
  // count must be 0 although the clip goes on.
  EXPECT_EQ(player.OneShotsPlaying(), c.playing && !c.loop ? 1u : 0u);
}

// The first two rows sit on either side of the end: 0.25 s * 60 = 15 frames, so 14 still plays and
// 15 does not. A paused app holds the countdown, which is why 120 frames do not end the clip. The
// last two rows loop, so that just the disturbance can end them.
INSTANTIATE_TEST_SUITE_P(Table, SoundVoiceTest,
                         ::testing::Values(VoiceCase{false, Disturb::None, 14, true}, VoiceCase{false, Disturb::None, 15, false},
                                           VoiceCase{true, Disturb::None, 120, true},
                                           VoiceCase{false, Disturb::TimeScaleZero, 15, false},  // sound runs on real time
                                           VoiceCase{false, Disturb::AppPaused, 120, true},
                                           VoiceCase{true, Disturb::NodeOff, 1, false}, VoiceCase{true, Disturb::Stopped, 1, false}));

TEST_F(AudioTest, TemplateSetsClipAndLoop) {
  Engine::AssetSource source;
  source.path = "Prefabs/Music";
  source.extension = ".json";
  source.text = R"({"node": {"name": "Music", "attachments": [
      {"type": "SoundPlayer", "fields": {"clip": "Sound/Music/Theme", "loop": true, "volume": 0.8}}]}})";
  // The template is loaded from text in memory, with no file behind it; its clip is still found by
  // path in the runtime's assets.
  auto asset = Engine::TemplateAsset::Load(source, Rt().GetLog());
  ASSERT_TRUE(asset);
  Engine::Node* node = Rt().Spawn(*asset);
  ASSERT_TRUE(node);
  auto* player = node->Get<SoundPlayer>();
  ASSERT_TRUE(player);
  EXPECT_TRUE(player->Loop());
  EXPECT_FLOAT_EQ(player->Volume(), 0.8f);
  player->Play();
  // The count is 1 after the explicit Play, so spawning the template did not start the music by
  // itself.
  ASSERT_EQ(Audio::Of(Rt()).PlaysOf("Music/Theme"), 1u);
}

}  // namespace
