// A miner's working speed: the saved speed record x the first ability's speed of its level x
// the collected speed skill, written as its animation's "Speed"; the topics that change it,
// the tap boosts on top, and the subscriptions going with the miner.
#include "game/economy/SpeedPowerUpController.h"

#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/motion/MotionPlayer.h"
#include "game/characters/CharaterStateManager.h"
#include "game/core/ObserverKey.h"
#include "game/save/BossCollectionLocalData.h"
#include "game/save/PowerUpRecords.h"
#include "tests/game/config/HubTest.h"

namespace {

using DataLoader::Runtime::ObjectData;
using DataLoader::Runtime::PowerUp::PowerUpData;

std::string FixtureText(const std::string& relative) {
  std::ifstream in(Testing::FixtureAssets() / relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SpeedPowerUpControllerTest : public Testing::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    Start(1.5, 2);
  }
  // Both hubs and the saved speed record, then a miner whose level's first ability has
  // `abilitySpeed` (no ability when 0; no controller at all when negative).
  void Start(double saved, double abilitySpeed, std::vector<std::string> skills = {},
             const std::filesystem::path& assets = {}) {
    MakeHubs(assets);
    game->Frames(1);
    saves->SpeedLocalData()->Save(Record(saved));
    for (const auto& skill : skills) saves->BossCollectionLocalData()->AddBossToCollection({"Boss_" + skill, skill});
    level = ObjectData{};
    if (abilitySpeed > 0) {
      level.Abilities.emplace_back();
      level.Abilities.back().data.speed = abilitySpeed;
    }
    auto& miner = Rt().MakeNode("Miner");
    if (abilitySpeed >= 0) miner.Attach<CharaterStateManager>().currentData = &level;
    Engine::SpawnOptions options;
    options.parent = &miner;
    player = Rt().Spawn("Motion/StrikerModel", options)->Get<Engine::MotionPlayer>();
    speed = &miner.Attach<SpeedPowerUpController>();
    game->Frames(1);  // first run: subscribes and reads the saved record
  }
  static PowerUpData Record(double value) {
    PowerUpData record;
    record.level = 2;
    record.value = value;
    return record;
  }
  static Quillfen::DesignPattern::Observer& Bus() {
    return Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
  }
  float Speed() const { return player->Number("Speed"); }

  ObjectData level;
  Engine::MotionPlayer* player = nullptr;
  SpeedPowerUpController* speed = nullptr;
};

TEST_F(SpeedPowerUpControllerTest, SpeedIsRecordTimesAbilityTimesSkill) {
  struct Case {
    const char* name;
    double saved;
    double abilitySpeed;
    std::vector<std::string> skills;
    float expected;
  };
  const std::vector<Case> cases = {
      {"record x first ability", 1.5, 2, {}, 3},
      {"with the 20 % speed skill", 1.5, 2, {"Up_SpdMine_01"}, 3.6f},
      {"another collected skill changes nothing", 1.5, 2, {"Up_MinerDmg_01"}, 3},
      {"no controller: the record alone", 1.5, -1, {}, 1.5f},
      {"no ability: factor 1", 1.5, 0, {}, 1.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.saved, c.abilitySpeed, c.skills);
    if (c.abilitySpeed == 0) ExpectError("the miner's level has no ability; speed factor 1");
    EXPECT_FLOAT_EQ(speed->currentSpeed, c.expected);
    EXPECT_FLOAT_EQ(Speed(), c.expected);
  }
}

TEST_F(SpeedPowerUpControllerTest, ATenPercentSkillIsExact) {
  const auto assets = FixtureCopy({{"Data/SKillBoss.tsv", "#id\tvalue\tdescription\nUp_SpdMine_01\t10\tSpeed\n"},
                                   {"Motion/StrikerModel.json", FixtureText("Motion/StrikerModel.json")},
                                   {"Motion/Striker.json", FixtureText("Motion/Striker.json")}});
  Start(1.5, 2, {"Up_SpdMine_01"}, assets);
  EXPECT_FLOAT_EQ(Speed(), 3.3f);  // 1.5 x 2 x 1.1
}

TEST_F(SpeedPowerUpControllerTest, TopicsWithARecordChangeTheSpeed) {
  Bus().Notify(Const::ObserverKey::SOLIDERS_MOVE);  // no data: nothing
  EXPECT_FLOAT_EQ(Speed(), 3);
  Bus().Notify(Const::ObserverKey::SPEED_KEY, std::any(Record(2)));
  EXPECT_FLOAT_EQ(Speed(), 4);
  saves->SpeedLocalData()->Save(Record(0.5));
  speed->Initalize();  // after a level change: the saved record again
  EXPECT_FLOAT_EQ(Speed(), 1);

  const size_t before = Bus().SubscriberCount(Const::ObserverKey::SPEED_KEY);
  speed->GetNode().Discard();
  game->Frames(1);
  EXPECT_EQ(Bus().SubscriberCount(Const::ObserverKey::SPEED_KEY), before - 1);
  EXPECT_EQ(Bus().SubscriberCount(Const::ObserverKey::SOLIDERS_MOVE), 0u);
  EXPECT_EQ(Bus().SubscriberCount(Const::ObserverKey::SPEED_TEMPORARY_KEY), 0u);
}

TEST_F(SpeedPowerUpControllerTest, TapBoostsRaiseTheSpeedForAWhile) {
  Bus().Notify(Const::ObserverKey::SPEED_TEMPORARY_KEY);  // no data: double for 0.5 s
  EXPECT_FLOAT_EQ(Speed(), 6);
  game->Seconds(0.45);
  EXPECT_FLOAT_EQ(Speed(), 6);
  game->Seconds(0.1);
  EXPECT_FLOAT_EQ(Speed(), 3);

  Bus().Notify(Const::ObserverKey::SPEED_TEMPORARY_KEY, std::any(std::vector<float>{3, 1}));
  EXPECT_FLOAT_EQ(Speed(), 9);
  game->Seconds(0.5);
  Bus().Notify(Const::ObserverKey::SPEED_TEMPORARY_KEY, std::any(std::vector<float>{2, 0.2f}));
  EXPECT_FLOAT_EQ(Speed(), 6);
  game->Seconds(0.25);  // the later boost ended first: back to the base while the first still waits
  EXPECT_FLOAT_EQ(Speed(), 3);
  game->Seconds(0.3);
  EXPECT_FLOAT_EQ(Speed(), 3);
}

}  // namespace
