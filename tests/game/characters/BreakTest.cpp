// The strike and the scenery helpers around it: strike events damage the controller's target
// (with the collected damage skill), a spent or vanished target sends the miner on, the
// playback speed follows the speed record, the ability and the speed skill; loose objects go
// at the level's end, debris after its time, whatever reaches the hole.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/BoxShape.h"
#include "engine/motion/MotionPlayer.h"
#include "game/characters/AbilityManager.h"
#include "game/characters/AnimationCharacterFarmeByFarme.h"
#include "game/characters/Break.h"
#include "game/characters/BreakCube.h"
#include "game/characters/Debris.h"
#include "game/characters/HoleCleaner.h"
#include "game/core/GameFlowKey.h"
#include "game/core/ObserverKey.h"
#include "game/save/BossCollectionLocalData.h"
#include "game/save/PowerUpRecords.h"
#include "tests/game/config/HubTest.h"

namespace {

using DataLoader::Runtime::AbilityInfo;

// A state that does nothing: the strike only asks the controller to switch.
class StandState : public ObjectStateBase {
 public:
  void Update(ObjectStateManager&, const StateTarget&) override {}
};

// Stands in for the miner's controller: serves one state for every id and records the switches.
class SwitchLog : public ObjectStateManager {
 public:
  ObjectStateBase* GetState(ObjectState) override { return &stand; }
  void SwitchState(ObjectStateBase* stateBase, ObjectState next, std::function<void()> action, bool isDispatch) override {
    ObjectStateManager::SwitchState(stateBase, next, std::move(action), isDispatch);
    switches.push_back(next);
  }
  void OnLose() override {}
  void OnWin() override {}
  std::vector<ObjectState> switches;
  StandState stand;

 protected:
  void OnUpdate() override {}
};

// A target whose ability to take damage the test sets, recording every hit.
class HitLog : public TargetObject {
 public:
  using TargetObject::TakeDamage;
  bool CanTakeDamage() const override { return canTake; }
  void TakeDamage(float dmg, bool play) override {
    hits.push_back(dmg);
    EXPECT_TRUE(play);
  }
  bool canTake = true;
  std::vector<float> hits;
};

class BreakTest : public Testing::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    Start();
  }
  // Both hubs, the saved speed record and the collected boss skills, then a miner whose
  // striker model starts in its attack clip ("Strike" at 0.5, "OnEndStrike" at 1 of 1 s).
  void Start(double savedSpeed = 1, std::vector<std::string> skills = {}) {
    MakeHubs();
    game->Frames(1);
    DataLoader::Runtime::PowerUp::PowerUpData record;
    record.value = savedSpeed;
    saves->SpeedLocalData()->Save(record);
    for (const auto& skill : skills) saves->BossCollectionLocalData()->AddBossToCollection({"Boss_" + skill, skill});
    auto& miner = Rt().MakeNode("Miner");
    controller = &miner.Attach<SwitchLog>();
    manager = &miner.Attach<AbilityManager>();
    Engine::SpawnOptions options;
    options.parent = &miner;
    Engine::Node* model = Rt().Spawn("Motion/StrikerModel", options);
    player = model->Get<Engine::MotionPlayer>();
    animation = &model->Attach<AnimationCharacterFarmeByFarme>();
    target = &Rt().MakeNode("Target").Attach<HitLog>();
    controller->targetFinding.target = &target->GetNode();
    timerLines = 0;
  }
  static AbilityInfo Strike(double dmg, double speed = 1) {
    AbilityInfo info;
    info.name = "Break";
    info.data.dmg = dmg;
    info.data.speed = speed;
    info.data.speedAnim = 7;  // every ability sets it; the strike then sets its own
    info.data.animEventName = "Strike";
    return info;
  }
  // An event of the clip, asked directly; each strike or end asks the (absent) level timer.
  void Event(const std::string& name) {
    animation->OnEvent(name);
    ++timerLines;
  }
  void TearDown() override {
    ExpectError("LevelTimerPresenter == null", timerLines);
    HubTest::TearDown();
  }

  SwitchLog* controller = nullptr;
  AbilityManager* manager = nullptr;
  Engine::MotionPlayer* player = nullptr;
  AnimationCharacterFarmeByFarme* animation = nullptr;
  HitLog* target = nullptr;
  int timerLines = 0;
};

TEST_F(BreakTest, StrikeEventsOfTheClipDamageTheTarget) {
  manager->Init({Strike(4)}, animation);
  auto* ability = manager->GetAbility<Break>();
  ASSERT_NE(ability, nullptr);
  EXPECT_EQ(ability->_characterStateManager.Get(), controller);
  EXPECT_EQ(ability->Target(), target);
  game->Seconds(2.55);  // three strikes and two ends of the attack loop
  timerLines += 5;
  EXPECT_EQ(target->hits, (std::vector<float>{4, 4, 4}));
  EXPECT_TRUE(controller->switches.empty());
}

TEST_F(BreakTest, TheCollectedDamageSkillRaisesEachStrike) {
  Start(1, {"Up_MinerDmg_01"});  // +25 % in the fixture table
  manager->Init({Strike(4)}, animation);
  Event("Strike");
  EXPECT_EQ(target->hits, (std::vector<float>{5}));
  EXPECT_EQ(Break::StrikeDamage(4), 5.0);
}

TEST_F(BreakTest, ASpentOrVanishedTargetSendsTheMinerOn) {
  struct Case {
    std::string name;
    bool canTake;
    bool removeTarget;
    std::string event;
    bool switches;
  };
  const std::vector<Case> cases = {
      {"a strike on a spent target", false, false, "Strike", true},
      {"the end with the target still whole", true, false, "OnEndStrike", false},
      {"the end with the target spent", false, false, "OnEndStrike", true},
      {"the end with the target gone", true, true, "OnEndStrike", true},
      {"a strike with the target gone", true, true, "Strike", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectError("LevelTimerPresenter == null", timerLines);
    Start();
    manager->Init({Strike(4)}, animation);
    target->canTake = c.canTake;
    if (c.removeTarget) {
      target->GetNode().Discard();
      Rt().Flush();
    }
    Event(c.event);
    EXPECT_EQ(controller->switches.size(), c.switches ? 1u : 0u);
    if (c.switches) {
      EXPECT_EQ(controller->switches[0], ObjectState::MoveFindTarget);
    }
    if (!c.removeTarget) {
      EXPECT_TRUE(target->hits.empty());
    }
  }
}

TEST_F(BreakTest, PlaybackSpeedFollowsRecordAbilityAndSpeedSkill) {
  struct Case {
    double saved;
    double abilitySpeed;
    std::vector<std::string> skills;
    float speed;
  };
  for (const Case& c : {Case{1, 1, {}, 1}, Case{1.5, 2, {}, 3}, Case{1.5, 2, {"Up_SpdMine_01"}, 3.6f}}) {
    SCOPED_TRACE(c.speed);
    ExpectError("LevelTimerPresenter == null", timerLines);
    Start(c.saved, c.skills);
    manager->Init({Strike(4, c.abilitySpeed)}, animation);
    EXPECT_FLOAT_EQ(player->Number("Speed"), c.speed);
  }
  EXPECT_FLOAT_EQ(Break::MiningSpeed({}), 1.5f * 1.2f);  // no ability: factor 1
  ExpectError("the miner's level has no ability; its speed factor is 1");
}

TEST_F(BreakTest, LooseObjectsGoAtTheLevelsEnd) {
  auto& bus = Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
  for (std::string_view topic : {Quillfen::GameFlow::GameFlowKey::NextLevel, Const::ObserverKey::BOSS_WIN}) {
    SCOPED_TRACE(std::string(topic));
    Engine::Ref<Engine::Node> cube = &Rt().MakeNode("Cube");
    cube->Attach<BreakCube>();
    const size_t before = bus.SubscriberCount(topic);
    game->Frames(1);
    EXPECT_EQ(bus.SubscriberCount(topic), before + 1);
    bus.Notify(topic);
    game->Frames(1);
    EXPECT_FALSE(cube.Alive());
    EXPECT_EQ(bus.SubscriberCount(topic), before);
  }
}

TEST_F(BreakTest, DebrisGoesAfterItsTimeAndTheHoleSwallowsWhatFalls) {
  Engine::Ref<Engine::Node> debris = &Rt().MakeNode("Debris");
  debris->Attach<Debris>().timeDestroy = 0.5f;
  game->Seconds(0.45);
  EXPECT_TRUE(debris.Alive());
  game->Seconds(0.1);
  EXPECT_FALSE(debris.Alive());

  auto& hole = Rt().MakeNode("Hole");
  hole.SetPosition({0, -3, 0});
  hole.Attach<Engine::BoxShape>().SetZone(true);
  hole.Attach<HoleCleaner>();
  Engine::Ref<Engine::Node> pickup = &Rt().MakeNode("Pickup");
  pickup->SetPosition({0, 0, 0});
  pickup->Attach<Engine::BoxShape>().SetSize({0.3f, 0.3f, 0.3f});
  pickup->Attach<Engine::Body>();
  game->Seconds(2);
  EXPECT_FALSE(pickup.Alive());
  EXPECT_TRUE(hole.Alive());
}

}  // namespace
