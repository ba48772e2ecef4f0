// The map's level life: the start-up order, the fly-in (one grid target per wait, the landing
// sounds, nothing to fly in), the map-state handler and the next map (the next sub-level behind
// the old one, the timer paused over the fly-in, the interstitial from level 2 on, nothing after
// the fly-out), the drops of the last block still paid across the pool clear, the next level,
// the result and quit reports, and the boss called while the next map flies in.
#include <gtest/gtest.h>

#include <span>
#include <stdexcept>

#include "MapDrops.h"
#include "MapLevelWorld.h"
#include "engine/scene/Node.h"
#include "game/config/GlobalData.h"
#include "game/core/GameFlowKey.h"
#include "game/core/ObserverKey.h"
#include "game/map/ResourceStateManager.h"
#include "game/presentation/MoveFollowCamera.h"
#include "game/save/MoneyLocalData.h"
#include "game/save/ResourceLocalData.h"

namespace {

using DataLoader::Runtime::GlobalData;
using Quillfen::GameFlow::GameFlowKey;

constexpr const char* kSpawnCube = "Missingsound/SpawnCube2";

class GenerateMapLevelTest : public Testing::MapLevelWorld {};

TEST_F(GenerateMapLevelTest, StartUpBuildsFliesInThenStartsTheCrewTimerAndReport) {
  MakeWorld(Options().Crew());
  game->Frames(1);
  // built at the anchor, offsetY up; the fly-in under way, nothing started yet
  EXPECT_GT(Bus().SubscriberCount(Const::ObserverKey::CHANGE_MAP_STATE_KEY), 0u);
  EXPECT_GT(Bus().SubscriberCount(Const::ObserverKey::END_LEVEL), 0u);
  ASSERT_FALSE(builder->girdMap.empty());
  const size_t targets = builder->girdMap.size();
  EXPECT_TRUE(builder->IsFlyingIn());
  EXPECT_FLOAT_EQ(builder->offsetCamera,
                  MoveFollowCamera::Instance()->CameraNode().Position().z - builder->startPoint.z);
  // one grid target made active per wait of one frame
  const int first = OnTargets();
  EXPECT_LE(first, 2);
  game->Frames(3);
  EXPECT_EQ(OnTargets(), first + 3);
  EXPECT_FALSE(TimerRunning());
  EXPECT_TRUE(Reported("event").empty());
  EXPECT_TRUE(HeroManager::Instance()->ActiveMiners().empty());

  LandFlyIn();
  for (const auto& target : builder->girdMap) EXPECT_FLOAT_EQ(target->LocalPosition().y, builder->startPoint.y);
  // the landings of even positions but the last are heard
  EXPECT_EQ(Count(Traced("sound"), kSpawnCube), static_cast<int>(targets / 2));
  EXPECT_TRUE(TimerRunning());
  EXPECT_FLOAT_EQ(timer->maxValue, 150);  // level 1's time
  EXPECT_DOUBLE_EQ(GlobalData::timeSpentPlay, 0);
  const auto events = Reported("event");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["name"], "level_start");
  EXPECT_EQ(events[0]["params"], (nlohmann::json{{"level", 1}}));
  const auto design = Reported("design_event");
  ASSERT_EQ(design.size(), 1u);
  EXPECT_EQ(design[0]["name"], "level_start");
  EXPECT_EQ(design[0]["value"], 1.0);
  game->Seconds(1.5);
  EXPECT_FALSE(HeroManager::Instance()->ActiveMiners().empty());  // the crew was started
  game->Seconds(2);
  EXPECT_DOUBLE_EQ(GlobalData::timeSpentPlay, 3);  // the play-time counter, once a second
  // the panel hidden then shown, the boss timer display after the landing, the tap hint last
  ExpectError("GamePlayPresenter == null", 2);
  ExpectError("BossTimePresenter == null");
  ExpectError("TutorialController == null");
}

TEST_F(GenerateMapLevelTest, NothingToFlyInStillStartsTheLevel) {
  MakeWorld(Options().File("Data/Map/Map_1_1.tsv", "none\tnone\n"));
  game->Frames(1);
  EXPECT_TRUE(builder->girdMap.empty());
  EXPECT_FALSE(builder->IsFlyingIn());
  EXPECT_TRUE(TimerRunning());
  EXPECT_EQ(Reported("event").size(), 1u);
  // and a list given empty: the end steps and the completion at once
  int done = 0;
  builder->FlyInMap(std::vector<Engine::Ref<Engine::Node>>{}, [&done] { ++done; });
  EXPECT_EQ(done, 1);
  int out = 0;
  builder->FlyOutMap([&out] { ++out; });
  EXPECT_EQ(out, 1);
  ExpectError("GamePlayPresenter == null", 3);
  ExpectError("BossTimePresenter == null", 2);
  ExpectError("HeroManager == null");
  ExpectError("TutorialController == null");
}

TEST_F(GenerateMapLevelTest, TheMapGoesOnlyWhenEveryBlockIsOffAndTheNextIsBuiltBehindIt) {
  MakeWorld(Options().File("Data/Map/Map_1_1.tsv", "Dirt\tDirt\n").File("Data/Map/Map_1_2.tsv", "Rock\nRock\n"));
  game->Frames(1);
  LandFlyIn();
  Testing::TopicLog endMap(Const::ObserverKey::END_MAP);
  ASSERT_EQ(builder->cubeInMap.size(), 2u);
  const float lastZ = builder->lastPos.z;
  // one block off, even with its row (the only one) counted as cleared: nothing
  builder->cubeInMap[0]->SetOn(false);
  Bus().Notify(Const::ObserverKey::CHANGE_MAP_STATE_KEY);
  EXPECT_EQ(endMap.Count(), 0u);
  EXPECT_EQ(SubLevel(), 1);
  // the last one off: "EndMap", the next sub-level saved and built a unit behind, the timer
  // paused while it flies in and running again once it has landed
  const float remaining = Cooldown::CooldownSystem::Instance()->GetRemainingDuration(UI::LevelTimerPresenter::kCooldownId);
  builder->cubeInMap[1]->SetOn(false);
  Bus().Notify(Const::ObserverKey::CHANGE_MAP_STATE_KEY);
  EXPECT_EQ(endMap.Count(), 1u);
  EXPECT_EQ(SubLevel(), 2);
  ASSERT_EQ(builder->cubeInMap.size(), 2u);
  EXPECT_EQ(builder->cubeInMap[0]->Name(), "Rock");
  EXPECT_FLOAT_EQ(builder->cubeInMap[0]->Position().z, lastZ - 1);
  EXPECT_FLOAT_EQ(builder->cubeInMap[1]->Position().z, lastZ - 2);
  EXPECT_TRUE(builder->IsFlyingIn());
  EXPECT_FALSE(TimerRunning());
  game->Frames(30);
  EXPECT_FLOAT_EQ(Cooldown::CooldownSystem::Instance()->GetRemainingDuration(UI::LevelTimerPresenter::kCooldownId),
                  remaining);
  LandFlyIn();
  EXPECT_TRUE(TimerRunning());
  ExpectError("GamePlayPresenter == null", 3);
  ExpectError("BossTimePresenter == null", 2);
  ExpectError("HeroManager == null", 2);  // the crew's start, then its move onto the new map
  ExpectError("TutorialController == null");
}

struct InterstitialCase {
  int level;
  int subLevel;  // before the map is cleared
  bool requested;
};

class InterstitialTest : public Testing::MapLevelWorld, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialTest, IsAskedForOnEveryThirdSubLevelFromLevelTwoOn) {
  const auto& c = GetParam();
  MakeWorld(Options().Saved(c.level, c.subLevel));
  game->Frames(1);
  LandFlyIn();
  ClearMap();
  LandFlyIn();
  EXPECT_EQ(SubLevel(), c.subLevel + 1);
  if (c.requested) ExpectError("AdsManager == null");
  ExpectError("GamePlayPresenter == null", 3);
  ExpectError("BossTimePresenter == null", 2);
  ExpectError("HeroManager == null", 2);
  ExpectError("TutorialController == null");
}

INSTANTIATE_TEST_SUITE_P(SubLevels, InterstitialTest,
                         ::testing::Values(InterstitialCase{2, 2, true}, InterstitialCase{2, 3, false},
                                           InterstitialCase{2, 5, true}, InterstitialCase{2, 8, true},
                                           InterstitialCase{1, 2, false}, InterstitialCase{1, 5, false}));

TEST_F(GenerateMapLevelTest, AChangeAfterTheFlyOutDoesNotMoveToTheNextMap) {
  MakeWorld(Options());
  game->Frames(1);
  LandFlyIn();
  int out = 0;
  builder->FlyOutMap([&out] { ++out; });
  game->Seconds(3);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(OnTargets(), 0);
  for (const auto& target : builder->girdMap) EXPECT_FLOAT_EQ(target->LocalPosition().y, builder->offsetY);
  // a bomb lit before the time-out goes off now: the blocks are still on, only their targets are not
  Testing::TopicLog endMap(Const::ObserverKey::END_MAP);
  Bus().Notify(Const::ObserverKey::CHANGE_MAP_STATE_KEY);
  EXPECT_EQ(endMap.Count(), 0u);
  EXPECT_EQ(SubLevel(), 1);
  ExpectError("GamePlayPresenter == null", 2);
  ExpectError("BossTimePresenter == null");
  ExpectError("HeroManager == null");
  ExpectError("TutorialController == null");
}

TEST_F(GenerateMapLevelTest, TheLastBlocksDropsArePaidAcrossTheNextMap) {
  MakeWorld(Options().File("Data/Map/Map_1_1.tsv", "IronOre\n"));
  int blocks = 0;
  const auto drops = Testing::ExpectedDrops(Rt().GetAssets(), "Data/Map/Map_1_1", &blocks);
  ASSERT_EQ(blocks, 1);
  ASSERT_GT(drops.size(), 1u);  // money and a resource
  game->Frames(1);
  LandFlyIn();
  game->Frames(2);  // the block has had its first frame
  auto* block = builder->cubeInMap[0]->Get<ResourceStateMachine::ResourceStateManager>();
  ASSERT_NE(block, nullptr);
  while (block->CanTakeDamage()) block->TakeDamage(1000, true);  // the break clears the pool for the next map
  EXPECT_EQ(SubLevel(), 2);
  game->Seconds(6);  // labels pay, pickups rest, fly and are counted
  auto* saves = Controller::GameDataLoader::Instance();
  for (const auto& [id, amount] : drops) {
    if (id == "Money") EXPECT_EQ(saves->MoneyLocalData()->GetMoney(), amount);
    else EXPECT_EQ(saves->ResourceLocalData()->GetResource(id), amount) << id;
  }
  ExpectError("GamePlayPresenter == null", 3);
  ExpectError("BossTimePresenter == null", 2);
  ExpectError("HeroManager == null", 2);
  ExpectError("TutorialController == null");
}

TEST_F(GenerateMapLevelTest, TheNextLevelIsSavedBuiltAndStartedBehindTheLoadingScreen) {
  MakeWorld(Options()
                .File("Data/PickaxeShop.tsv",
                      "#name\tdamage\tmoneyUnlock\tadsUnlock\tdamageBoss\tlevelUnlock\tabilities\n"
                      "Level_1\t2\t0\t0\t10\t1\n"
                      "Level_2\t3\t600\t1\t15\t2\n"
                      "Level_2b\t4\t700\t1\t20\t2\n"
                      "Level_3\t5\t900\t1\t25\t3\n")
                .Loading()
                .Popups());
  game->Frames(1);
  LandFlyIn();
  Testing::TopicLog reset(GameFlowKey::ResetGame);
  builder->countBonusItemLevel = 3;
  builder->NextLevel();
  EXPECT_EQ(Level(), 2);
  EXPECT_EQ(SubLevel(), 1);
  EXPECT_EQ(builder->countBonusItemLevel, 1);  // reset, then the new map counted
  EXPECT_EQ(Reported("event").back()["params"], (nlohmann::json{{"level", 2}}));
  ASSERT_FALSE(builder->cubeInMap.empty());
  EXPECT_FALSE(builder->IsFlyingIn());  // the loading screen opens first
  game->Seconds(1.9);
  EXPECT_EQ(reset.Count(), 0u);
  game->Seconds(0.2);
  EXPECT_TRUE(builder->IsFlyingIn());
  LandFlyIn();
  EXPECT_EQ(reset.Count(), 1u);
  // the next level again: no boss collection button this time, and no pickaxe of level 3 twice
  builder->NextLevel();
  game->Seconds(2.1);
  LandFlyIn();
  EXPECT_EQ(Level(), 3);
  EXPECT_EQ(reset.Count(), 2u);
  // the boss collection button once, entering level 2; one pickaxe popup per level, the first
  // entry of its level (the popup itself comes with the pickaxe shop)
  ExpectError("UIGamePresenter == null");
  ExpectError("there is no popup template 'Popup/PickaxeUnlockPopup'", 2);
  ExpectError("GamePlayPresenter == null", 4);
  ExpectError("BossTimePresenter == null", 3);
  ExpectError("HeroManager == null", 5);  // the crew's start, then per level its reset and its start
  ExpectError("TutorialController == null");
}

struct ResultCase {
  int level;
  bool beaten;
  const char* event;
  const char* design;
  std::vector<std::string> properties;
  const char* topic;
};

class ResultReportTest : public Testing::MapLevelWorld, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultReportTest, NamesTheLevelAndTimeAndPublishesTheOutcome) {
  const auto& c = GetParam();
  MakeWorld(Options().File("Data/Map/Map_" + std::to_string(c.level) + "_1.tsv", "none\n").Saved(c.level, 1));
  game->Frames(1);
  GlobalData::timeSpentPlay = 61.5;
  GlobalData::totalSpentSpeed = 120;
  GlobalData::totalSpentMinerInLevel = 300;
  GlobalData::totalSpentInCome = 45;
  Testing::TopicLog outcome(c.topic);
  Bus().Notify(Const::ObserverKey::END_LEVEL, std::any(c.beaten));
  EXPECT_EQ(outcome.Count(), 1u);
  const auto events = Reported("event");
  ASSERT_EQ(events.size(), 2u);  // the level start, then the result
  EXPECT_EQ(events[1]["name"], c.event);
  EXPECT_EQ(events[1]["params"], (nlohmann::json{{"level", c.level}, {"time", 61.5}}));
  const auto design = Reported("design_event");
  ASSERT_EQ(design.size(), 2u);
  EXPECT_EQ(design[1]["name"], c.design);
  EXPECT_EQ(design[1]["value"], 2.0);
  EXPECT_EQ(design[1]["fields"], (nlohmann::json{{"level", c.level}, {"time", 61.5}}));
  std::vector<std::string> properties;
  for (const auto& p : Reported("user_property")) properties.push_back(p["name"].get<std::string>() + "=" + p["value"].get<std::string>());
  EXPECT_EQ(properties, c.properties);
  ExpectError("GamePlayPresenter == null", 2);
  ExpectError("BossTimePresenter == null");
  ExpectError("HeroManager == null");
  ExpectError("TutorialController == null");
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ResultReportTest,
    ::testing::Values(ResultCase{4, false, "level_lose_4", "level_lose",
                                 {"total_spent_miner=300", "total_spent_income=45"}, "Lose"},
                      ResultCase{3, true, "level_win_3", "level_win", {"total_spent_speed=120"}, "Win"}));

TEST_F(GenerateMapLevelTest, QuittingReportsTheLevelAndAFailingServiceIsOnlyLogged) {
  MakeWorld(Options().File("Data/Map/Map_2_3.tsv", "none\n").Saved(2, 3));
  game->Frames(1);
  GlobalData::timeSpentPlay = 12;
  GlobalData::totalTapCubeInLevel = 41;
  Rt().PostAppEvent(Engine::AppEvent::Quit);
  game->Frames(1);
  const auto events = Reported("event");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1]["name"], "level_quit");
  EXPECT_EQ(events[1]["params"], (nlohmann::json{{"level", 2}, {"time", 12.0}}));
  std::vector<std::string> properties;
  for (const auto& p : Reported("user_property")) properties.push_back(p["name"].get<std::string>() + "=" + p["value"].get<std::string>());
  EXPECT_EQ(properties, (std::vector<std::string>{"miner_highest_level=1", "total_tap_level=41"}));
  EXPECT_EQ(Reported("design_event").back()["name"], "level_quit");
  EXPECT_EQ(Reported("design_event").back()["value"], 2.0);

  struct Broken final : Engine::EventAnalyticsService {
    void Event(std::string_view, std::span<const Engine::AnalyticsParam>) override { throw std::runtime_error("offline"); }
    void UserProperty(std::string_view, std::string_view) override {}
  };
  builder->Analytics().SetServices(std::make_shared<Broken>(), nullptr);
  builder->QuitReport();
  ExpectError("the quit report failed: offline");
  ExpectError("GamePlayPresenter == null", 2);
  ExpectError("BossTimePresenter == null");
  ExpectError("HeroManager == null");
  ExpectError("TutorialController == null");
}

TEST_F(GenerateMapLevelTest, TheBossCalledWhileTheNextMapFliesInStopsThatFlyIn) {
  MakeWorld(Options());
  game->Frames(1);
  LandFlyIn();
  ClearMap();
  ASSERT_TRUE(builder->IsFlyingIn());
  game->Frames(10);
  int out = 0;
  builder->FlyOutMap([&out] { ++out; });
  EXPECT_FALSE(builder->IsFlyingIn());
  game->Seconds(4);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(OnTargets(), 0);  // none switched on again by the old fly-in
  EXPECT_FALSE(TimerRunning());  // the next map's completion never resumed the timer
  ExpectError("GamePlayPresenter == null", 2);
  ExpectError("BossTimePresenter == null");
  ExpectError("HeroManager == null");
  ExpectError("TutorialController == null");
}

}  // namespace
