// A character's event-driven effects: restarted by their event, stopped by its end, matched to
// the level data's entries by name, and deaf once destroyed; the generic particle effects and
// the timed self-destruction of one-shot effects.
#include "game/presentation/CharacterEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/fx/FxEmitter.h"
#include "engine/runtime/Runtime.h"
#include "game/characters/AnimationCharacterFarmeByFarme.h"
#include "game/presentation/EffectAutoDestroy.h"
#include "game/presentation/ObjectEffect.h"
#include "game/presentation/VFXEffectManager.h"

namespace {

using DataLoader::Runtime::VFXInfo;

class CharacterEffectTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The emitter has autoPlay off, so an effect that has just loaded is stopped, and a Playing
    // state later on can be put down to an event or a Play call.
    _assets.Write("VFX/Dust.json",
                  R"({"node": {"name": "Dust", "attachments": [{"type": "FxEmitter", "fields": {"autoPlay": false}}]}})");
    // The asset is written first and the runtime then restarted on that folder. The nodes are made
    // after the restart, because they must belong to the new runtime.
    Restart(Testing::TestRuntimeOptions::WithAssets(_assets.Path()));
    character = &Rt().MakeNode("Miner");
    source = &Rt().MakeNode("Model", character).Attach<AnimationCharacterFarmeByFarme>();
  }
  // The node and effectName share one name; the manager pairs effects with level entries by it.
  CharacterEffect& MakeEffect(const std::string& effectName) {
    auto& effect = Rt().MakeNode(effectName, character).Attach<CharacterEffect>();
    effect.effectName = effectName;
    return effect;
  }
  // Each entry listens for Strike, which makes OnEndStrike the event that ends it.
  static VFXInfo Entry(const std::string& name, const std::string& path = "VFX/Dust") {
    VFXInfo info;
    info.name = name;
    info.data.pathResource = path;
    info.data.eventActive = "Strike";
    return info;
  }

  Engine::Node* character = nullptr;
  AnimationCharacterFarmeByFarme* source = nullptr;

 private:
  Testing::TempDir _assets;
};

TEST_F(CharacterEffectTest, TheEffectFollowsItsEventAndItsEnd) {
  auto& effect = MakeEffect("Dust");
  effect.Init(Entry("Dust"), source);
  Engine::FxEmitter* emitter = effect.Emitter();
  ASSERT_NE(emitter, nullptr);
  EXPECT_EQ(emitter->State(), Engine::FxState::Stopped);
  struct Case {
    const char* event;
    Engine::FxState after;
  };
  // The events run in order on one emitter, so each expected state builds on the one before:
  // Breathe is not its event and leaves it playing, OnEnd finds it already stopped, and the last
  // Strike shows that a stopped effect can start again.
  for (const Case& c : {Case{"Strike", Engine::FxState::Playing}, Case{"Breathe", Engine::FxState::Playing},
                        Case{"OnEndStrike", Engine::FxState::Stopped}, Case{"OnEnd", Engine::FxState::Stopped},
                        Case{"Strike", Engine::FxState::Playing}}) {
    source->OnEvent(c.event);
    EXPECT_EQ(emitter->State(), c.after) << c.event;
  }
  // Lets the emitter's time move away from 0; otherwise the check after the restart would prove
  // nothing.
  game->Frames(30);
  source->OnEvent("Strike");  // a restart goes back to time 0
  EXPECT_EQ(emitter->Time(), 0);

  Engine::Ref<Engine::Node> node = &effect.GetNode();
  node->Discard();
  // The subscription is checked a frame after Discard, and the Strike that follows must not reach
  // the destroyed effect.
  game->Frames(1);
  EXPECT_EQ(source->SubscriberCount(), 0u);
  source->OnEvent("Strike");
}

TEST_F(CharacterEffectTest, TheManagerMatchesEntriesToEffectsByName) {
  auto& dust = MakeEffect("Dust");
  auto& spark = MakeEffect("Spark");
  auto& idle = MakeEffect("Unused");
  auto& manager = character->Attach<VFXEffectManager>();
  // Covers a name given twice, an entry without an effect (Nobody) and an effect without an entry
  // (Unused). The subscribers come to 2 for Dust and 1 for Spark, 3 in all.
  manager.Init(std::any(std::vector<VFXInfo>{Entry("Dust"), Entry("Spark"), Entry("Dust"), Entry("Nobody")}), source);
  EXPECT_EQ(game->Log().CountContaining("Init vfx", Engine::LogLevel::Info), 1);
  EXPECT_FALSE(idle.vfx.Alive());  // no entry: never loaded
  EXPECT_TRUE(spark.vfx.Alive());
  // the same name twice: loaded twice (the second instance in vfx), listening twice
  EXPECT_EQ(dust.GetNode().ChildCount(), 2);
  EXPECT_EQ(dust.vfx.Get(), dust.GetNode().Child(1));
  EXPECT_EQ(source->SubscriberCount(), 3u);
}

TEST_F(CharacterEffectTest, PlayFalseIsNothingExceptOnAWorldObjectsEffect) {
  auto& plain = MakeEffect("Plain");
  // Load alone, without Init, gives the effect an instance but no event source, so only the Play
  // calls below can change its state.
  plain.Load(Entry("Plain").data);
  plain.Play(false);
  EXPECT_EQ(plain.Emitter()->State(), Engine::FxState::Stopped);
  plain.Play(true);
  EXPECT_EQ(plain.Emitter()->State(), Engine::FxState::Playing);

  auto& world = Rt().MakeNode("Chest").Attach<ObjectEffect>();
  world.pathParticleSystem = "VFX/Dust";
  game->Frames(1);  // loads when it first runs
  ASSERT_NE(world.Emitter(), nullptr);
  // ObjectEffect differs from CharacterEffect here: it starts even when passed false.
  world.Play(false);
  EXPECT_EQ(world.Emitter()->State(), Engine::FxState::Playing);

  auto& broken = MakeEffect("Broken");
  // The load fails with a logged error and vfx stays empty. The event, Pause and Stop below all
  // have to cope with that.
  broken.Init(Entry("Broken", "VFX/Missing"), source);
  ExpectError("VFX/Missing");
  EXPECT_FALSE(broken.vfx.Alive());
  source->OnEvent("Strike");  // an effect without an instance does nothing
  broken.Pause();
  broken.Stop();
}

TEST_F(CharacterEffectTest, OneShotEffectsGoAfterTheirTime) {
  Engine::Ref<Engine::Node> burst = &Rt().MakeNode("Burst");
  burst->Attach<EffectAutoDestroy>().SetTime(EffectAutoDestroy::kOneShotSeconds);
  // The two waits, 2.95 s and then 3.05 s in all, bracket the one-shot time, so removal too early
  // fails as surely as removal too late.
  game->Seconds(2.95);
  EXPECT_TRUE(burst.Alive());
  game->Seconds(0.1);
  EXPECT_FALSE(burst.Alive());
}

}  // namespace
