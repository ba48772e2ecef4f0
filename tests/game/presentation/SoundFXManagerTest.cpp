// A character's event-driven sounds: one per sound entry, played on its event through the
// sound controller, silent on the end of that event, and deaf once the manager rebuilds them
// or they are destroyed.
#include "game/presentation/SoundFXManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/runtime/Runtime.h"
#include "game/characters/AnimationCharacterFarmeByFarme.h"
#include "game/presentation/SoundController.h"

namespace {

using DataLoader::Runtime::SoundInfo;

constexpr const char* kClick = "Ui/Click";  // a fixture clip

class SoundFXManagerTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    auto& sound = Rt().MakeNode("Sound");
    // Both players exist before SoundController is attached: music on its own node, effects on the
    // first child.
    sound.Attach<Engine::SoundPlayer>();
    Rt().MakeNode("Effects", &sound).Attach<Engine::SoundPlayer>();
    sound.Attach<SoundController>();
    character = &Rt().MakeNode("Miner");
    // The source sits on a node of its own, outside the character, so it outlives the character's
    // destruction and its subscribers can still be counted.
    source = &Rt().MakeNode("Model").Attach<AnimationCharacterFarmeByFarme>();
    manager = &character->Attach<SoundFXManager>();
  }
  static SoundInfo Entry(const std::string& key, const std::string& event) {
    SoundInfo info;
    info.pathResource = key;
    info.eventActive = event;
    return info;
  }
  size_t Plays(const char* key) const { return Engine::Audio::Of(game->Rt()).PlaysOf(key); }

  Engine::Node* character = nullptr;
  AnimationCharacterFarmeByFarme* source = nullptr;
  SoundFXManager* manager = nullptr;
};

TEST_F(SoundFXManagerTest, EachEntryPlaysOnItsEventOnly) {
  manager->Init(std::any(std::vector<SoundInfo>{Entry(kClick, "Strike"), Entry(kClick, "Land")}), source);
  ASSERT_EQ(manager->Sounds().size(), 2u);
  struct Case {
    const char* event;
    size_t plays;  // in all, after the event
  };
  // The counts are running totals over one sequence: Strike makes 1, Land makes 2, and the end
  // events and the unknown Swing leave the total as it was. Both entries use the same clip, so an
  // entry answering the other's event would push the count too high.
  for (const Case& c : {Case{"OnEndStrike", 0}, Case{"Strike", 1}, Case{"Land", 2}, Case{"OnEndLand", 2},
                        Case{"Swing", 2}}) {
    source->OnEvent(c.event);
    EXPECT_EQ(Plays(kClick), c.plays) << c.event;
  }
}

TEST_F(SoundFXManagerTest, RebuiltOrDestroyedSoundsNoLongerListen) {
  manager->Init(std::vector<SoundInfo>{Entry(kClick, "Strike")}, source);
  // The second Init must unsubscribe the first set at once. If the old sound listened until the
  // end of the frame, the Strike below would play the click twice.
  manager->Init(std::vector<SoundInfo>{Entry(kClick, "Strike")}, source);  // rebuilt in the same frame
  source->OnEvent("Strike");
  EXPECT_EQ(Plays(kClick), 1u);
  // The component count is taken a frame later, when only the sound from the second Init may
  // remain.
  game->Frames(1);
  std::vector<CharacterSoundFX*> sounds;
  character->GetAll(sounds);
  EXPECT_EQ(sounds.size(), 1u);

  character->Discard();
  game->Frames(1);
  EXPECT_EQ(source->SubscriberCount(), 0u);

  // The manager went with its character, so the fixture's pointer is cleared before anything can
  // use it.
  manager = nullptr;
  auto& loose = Rt().MakeNode("Loose").Attach<CharacterSoundFX>();
  // Init receives a std::any, so a wrong type shows up only at run time. It has to end in a logged
  // error naming the node, not an exception, and the source may be null here.
  loose.Init(std::any(std::string("not an entry")), nullptr);
  ExpectError("CharacterSoundFX on 'Loose': Init takes a sound entry");
}

}  // namespace
