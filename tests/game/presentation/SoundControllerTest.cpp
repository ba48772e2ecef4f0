// The sound controller: the music and effect switches as stored whole numbers, music held
// while switched off and played from its start when switched on, effects that overlap, the
// missing-key line; and the sound effect that plays through it.
#include "game/presentation/SoundController.h"

#include <gtest/gtest.h>

#include <string>

#include "TestRuntime.h"
#include "engine/audio/Audio.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/presentation/ObjectSound.h"

namespace {

using Engine::Audio;
using Engine::PlayKind;

constexpr const char* kMusic = "Music/Theme";  // fixture clips
constexpr const char* kClick = "Ui/Click";

// Counts switch announcements for as long as it lives. The observer bus is a singleton, so the
// destructor must unsubscribe, or the bus would keep a callback to a dead object.
class SwitchAnnouncements : public Engine::Trackable {
 public:
  SwitchAnnouncements() { Bus().AddObserver(Const::ObserverKey::CHANGE_MUSIC_SOUND, Callback()); }
  ~SwitchAnnouncements() override { Bus().RemoveObserver(Const::ObserverKey::CHANGE_MUSIC_SOUND, Callback()); }
  int count = 0;

 private:
  static Quillfen::DesignPattern::Observer& Bus() {
    return Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
  }
  // Builds a new callback object on every call, so removal depends on the bus matching object and
  // method, not one particular callback instance.
  Quillfen::DesignPattern::CallBackObserver Callback() {
    return Quillfen::DesignPattern::CallBackObserver(this, &SwitchAnnouncements::On);
  }
  void On() { ++count; }
};

class SoundControllerTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Engine::Node& node = Rt().MakeNode("Sound");
    music = &node.Attach<Engine::SoundPlayer>();
    effects = &Rt().MakeNode("Effects", &node).Attach<Engine::SoundPlayer>();
    // Attached last, once the music player is on the same node and the effects player on its first
    // child, which is where the controller looks for them.
    sound = &node.Attach<SoundController>();
  }
  size_t Plays(const char* key) const { return Audio::Of(game->Rt()).PlaysOf(key); }

  Engine::SoundPlayer* music = nullptr;
  Engine::SoundPlayer* effects = nullptr;
  SoundController* sound = nullptr;
};

TEST_F(SoundControllerTest, FindsItsPlayersOnItsNodeAndFirstChild) {
  EXPECT_EQ(sound->MusicPlayer(), music);
  EXPECT_EQ(sound->EffectsPlayer(), effects);
  EXPECT_EQ(SoundController::Instance(), sound);
}

TEST_F(SoundControllerTest, OnlyAStoredZeroSwitchesOff) {
  struct Case {
    const char* stored;  // nullptr: never written (a fresh install)
    bool on;
  };
  // Only the text 0 means off. An absent key, a negative number and even text that is no number
  // count as on, so a fresh install has sound.
  for (const Case& c : {Case{nullptr, true}, Case{"0", false}, Case{"1", true}, Case{"2", true}, Case{"-1", true},
                        Case{"yes", true}}) {
    for (const char* key : {"IsOnMusic", "IsOnSFX"}) {
      if (c.stored) {
        // Writes the raw text past the controller's setters, which could not store values such as
        // 2 or yes.
        Rt().GetPrefs().PutText(key, c.stored);
      } else {
        Rt().GetPrefs().Delete(key);
      }
    }
    EXPECT_EQ(sound->IsOnMusic(), c.on) << (c.stored ? c.stored : "absent");
    EXPECT_EQ(sound->IsOn(), c.on) << (c.stored ? c.stored : "absent");
  }
}

TEST_F(SoundControllerTest, SwitchesAreSavedAsWholeNumbersAndAnnounced) {
  SwitchAnnouncements announced;
  sound->IsOn(false);
  sound->IsOnMusic(false);
  EXPECT_EQ(Rt().GetPrefs().Text("IsOnSFX"), "0");
  EXPECT_EQ(Rt().GetPrefs().Text("IsOnMusic"), "0");
  sound->IsOn(true);
  EXPECT_EQ(Rt().GetPrefs().Text("IsOnSFX"), "1");
  // Three setter calls, three announcements: both switches announce under the same key, the effect
  // switch as well as the music one.
  EXPECT_EQ(announced.count, 3);
}

TEST_F(SoundControllerTest, WithEffectsOffPlaySoundIsSilentAndMusicStillPlays) {
  sound->IsOn(false);
  sound->PlaySound(kClick, 1);
  sound->PlayMusic(kMusic, true);
  // No play is recorded at all for the click; it is not merely played at zero volume.
  EXPECT_EQ(Plays(kClick), 0u);
  EXPECT_EQ(Plays(kMusic), 1u);
  EXPECT_TRUE(music->Playing());
  EXPECT_TRUE(music->Loop());
}

TEST_F(SoundControllerTest, WithMusicOffTheTrackWaitsAndSwitchingOnPlaysItFromTheStart) {
  sound->IsOnMusic(false);
  sound->PlayMusic(kMusic, true);
  EXPECT_FALSE(music->Playing());
  // The player is given the clip although it stays silent; this held clip is what switching on
  // later starts.
  ASSERT_TRUE(music->Clip());
  EXPECT_EQ(music->Clip()->key, kMusic);
  EXPECT_EQ(Plays(kMusic), 0u);

  // Moves the frame count to 2, so the recorded play shows that the track began at the switch and
  // not at PlayMusic in frame 0.
  game->Frames(2);
  sound->IsOnMusic(true);
  EXPECT_TRUE(music->Playing());
  ASSERT_EQ(Plays(kMusic), 1u);
  const auto& play = Audio::Of(Rt()).Plays().back();
  EXPECT_EQ(play.kind, PlayKind::Clip);
  // The loop flag passed to PlayMusic has to survive the wait.
  EXPECT_TRUE(play.loop);
  EXPECT_EQ(play.frame, 2u);

  sound->IsOnMusic(false);
  EXPECT_FALSE(music->Playing());
  sound->PlaySound(kClick, 1);  // effects have their own switch
  EXPECT_EQ(Plays(kClick), 1u);
}

TEST_F(SoundControllerTest, TwoEffectsInOneFrameBothPlayAtTheirVolume) {
  sound->PlayMusic(kMusic, true);
  sound->PlaySound(kClick, 1);
  sound->PlaySound(kClick, 0.5f);
  // The second click must not cut off the first, even though both go through one player.
  EXPECT_EQ(effects->OneShotsPlaying(), 2u);
  const auto& plays = Audio::Of(Rt()).Plays();
  // Index 0 is the music, 1 and 2 are the clicks in call order. The size is asserted first because
  // the lines below index into the list.
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[1].frame, plays[2].frame);
  EXPECT_EQ(plays[1].kind, PlayKind::Once);
  EXPECT_FLOAT_EQ(plays[1].volume, 1);
  EXPECT_FLOAT_EQ(plays[2].volume, 0.5f);
  EXPECT_TRUE(music->Playing());  // on top of the music
}

TEST_F(SoundControllerTest, AMissingKeyIsOneLineAndPlaysNothing) {
  // Two are expected because each failed call logs its own line; a repeated key is not muted.
  ExpectError("error key sound Missingsound/Nowhere", 2);
  sound->PlaySound("Missingsound/Nowhere", 1);
  sound->PlaySound("Missingsound/Nowhere", 1);
  // Flushed first so that the list read next holds every line logged so far.
  Rt().GetLog().Flush();
  const auto errors = game->Errors();
  ASSERT_EQ(errors.size(), 2u);  // no second line from the asset store
  EXPECT_EQ(errors[0], "error key sound Missingsound/Nowhere");
  EXPECT_TRUE(Audio::Of(Rt()).Plays().empty());
}

TEST_F(SoundControllerTest, AMissingMusicClipLeavesThePlayerStopped) {
  ExpectError("error key sound New Music BG/Nowhere", 1);
  sound->PlayMusic(kMusic, true);
  // A failed change of track also ends the theme that was playing; the old music does not carry
  // on.
  sound->PlayMusic("New Music BG/Nowhere", true);
  EXPECT_FALSE(music->Playing());
  sound->IsOnMusic(true);  // no track to play, and nothing more to say
  EXPECT_FALSE(music->Playing());
  EXPECT_EQ(game->Log().Count(Engine::LogLevel::Warning), 0);
  // Still the single play from the first call: switching music on must not bring the theme back
  // after the failed change.
  EXPECT_EQ(Plays(kMusic), 1u);
}

TEST_F(SoundControllerTest, ObjectSoundPlaysItsKeyWhenToldToPlay) {
  auto& effect = Rt().MakeNode("Block").Attach<ObjectSound>();
  effect.pathSound = kClick;
  // False is a request not to play, so nothing reaches the controller.
  effect.Play(false);
  EXPECT_EQ(Plays(kClick), 0u);
  effect.Play(true);
  EXPECT_EQ(Plays(kClick), 1u);
}

}  // namespace
