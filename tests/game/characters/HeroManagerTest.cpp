// The crew manager: the saved crew made into miners (levels raised to the bought-miner level,
// kept within the levels with data), purchases into the active or the idle zone, the idle
// miner's promotion, the walk back to the line after a camera move, miners gone before they
// are sent to work, the zones' halves, the boss's strikes and the soldiers' start points.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/SoundPlayer.h"
#include "game/characters/HeroManager.h"
#include "game/map/CreateController.h"
#include "game/presentation/EffectAutoDestroy.h"
#include "game/presentation/MoveFollowCamera.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/VibrateController.h"
#include "game/save/BossCollectionLocalData.h"
#include "game/save/MinerInformationLocalData.h"
#include "game/save/SoliderRecords.h"
#include "tests/game/characters/MinerWorld.h"

namespace {

using DataLoader::Runtime::LocalData::MinerInformations;
using Records = std::vector<std::pair<std::string, int>>;

// Drives a crew manager in a small mining world and compares three views of the crew: the saved
// active and idle lists, the scene miners the manager holds, and the log. A test that needs a crew
// writes the save first, builds the manager, then calls Initialize to turn the records into
// miners. Without Initialize the manager starts with no scene miners, whatever the save holds, and
// some tests rely on that gap. Making miners and sending them to work take game time, so the tests
// step the game before they look at the results.
class HeroManagerTest : public MinerTesting::MinerWorld {
 protected:
  // The crew manager at (0, 0, 3) with an active zone of its own and a spawn zone below it.
  HeroManager& MakeCrew(int activeSlots = 6, int idleSlots = 6, const char* minerTemplate = MinerTesting::kMinerTemplate) {
    Rt().MakeNode("Camera").Attach<MoveFollowCamera>();
    auto& node = Rt().MakeNode("Hero");
    node.SetPosition({0, 0, 3});
    auto& crew = node.Attach<HeroManager>();
    // The active zone is a root node, so its slots stay where they are when the manager moves. The
    // spawn zone is a child of the manager and moves with it: its slots, at local depth 2 under a
    // manager at depth 3, lie at world depth 5.
    crew._activeZoneController = &Zone(Rt().MakeNode("ActiveZone"), activeSlots, 0);
    crew._spawnZoneController = &Zone(Rt().MakeNode("SpawnZone", &node), idleSlots, 2);
    crew.hero = Rt().GetAssets().Get<Engine::TemplateAsset>(minerTemplate);
    // One frame passes with the zones and the template already set, so the manager never runs a
    // frame without them.
    game->Frames(1);
    return crew;
  }
  // Slots run from x = 3 downwards in steps of one, the same spacing as the six columns of the
  // mining world. With six slots the last one is at x = -2. They are added to spawnTransform in
  // that order, so an index there equals the slot's number.
  SpawnZoneController& Zone(Engine::Node& node, int slots, float depth) {
    auto& zone = node.Attach<SpawnZoneController>();
    for (int k = 0; k < slots; ++k) {
      auto& slot = Rt().MakeNode("Slot " + std::to_string(k), &node);
      slot.SetLocalPosition({3.0f - static_cast<float>(k), 0, depth});
      zone.spawnTransform.emplace_back(&slot);
    }
    return zone;
  }
  // Saves a whole new crew built from the two lists, so an empty argument means an empty list in
  // the save. The third field of each record is left unset.
  void SaveCrew(const Records& active, const Records& idle = {}) {
    MinerInformations crew;
    for (const auto& [id, level] : active) crew.minersActive.push_back({id, level, std::nullopt});
    for (const auto& [id, level] : idle) crew.minersIdle.push_back({id, level, std::nullopt});
    saves->MinerInformationLocalData()->Save(crew);
  }
  // Reduces saved records to id and level, so that a list can be compared in one expectation,
  // order included.
  static Records Of(const std::vector<DataLoader::Runtime::LocalData::MinerInformation>& list) {
    Records out;
    for (const auto& m : list) out.emplace_back(m.id, m.level);
    return out;
  }
  // Reads the save again on each call, so call it after the action under test; a copy taken
  // earlier does not show later changes.
  MinerInformations Crew() { return saves->MinerInformationLocalData()->GetData(); }
  // Makes level 1 records with the ids prefix0, prefix1 and so on, which keeps them distinct
  // within one list.
  static Records Numbered(const std::string& prefix, int count) {
    Records out;
    for (int i = 0; i < count; ++i) out.emplace_back(prefix + std::to_string(i), 1);
    return out;
  }
};

TEST_F(HeroManagerTest, APurchaseGoesIdleWhenTheActiveListIsFullAndNowhereWhenTheIdleListIs) {
  // Six active records fill the active list and five idle ones leave a single idle place, so the
  // first purchase takes it and the second finds both lists full.
  SaveCrew(Numbered("a", 6), Numbered("i", 5));
  auto& crew = MakeCrew();
  crew.AddMiner({});
  EXPECT_EQ(Crew().minersIdle.size(), 6u);
  // Only the bought miner is in the scene, because Initialize was not called for the eleven saved
  // ones.
  EXPECT_EQ(crew.IdleMiners().size(), 1u);
  EXPECT_TRUE(crew.ActiveMiners().empty());
  EXPECT_EQ(Lines("Save solider data add miner: "), 1);
  // The count of save lines is taken between the purchases: the refused one must not even write
  // the unchanged crew again.
  const int stored = Lines("Save data :");
  crew.AddMiner({});
  EXPECT_EQ(crew.IdleMiners().size(), 1u);
  EXPECT_EQ(Crew().minersIdle.size(), 6u);
  EXPECT_EQ(Lines("Save data :"), stored);
  game->Seconds(1);
}

TEST_F(HeroManagerTest, TwoPurchasesInOneTickGetTwoIdsAndGoToWork) {
  SaveCrew({});
  auto& crew = MakeCrew();
  // No frame runs between the two calls, so an id that depended on the time or the frame alone
  // would come out the same twice.
  crew.AddMiner({});
  crew.AddMiner({});
  const auto active = Crew().minersActive;
  ASSERT_EQ(active.size(), 2u);
  EXPECT_NE(active[0].id, active[1].id);
  ASSERT_EQ(crew.ActiveMiners().size(), 2u);
  for (auto* miner : crew.ActiveMiners()) {
    EXPECT_EQ(miner->GetNode().Position().z, 2);  // on the map's start line
    EXPECT_EQ(miner->GetCharacterLevel(), 1);
  }
  // Being sent to work comes after a delay, so the state lines appear only once time has passed:
  // one for each miner.
  game->Seconds(0.5);
  EXPECT_EQ(Lines("get state : MoveFindOtherTarget"), 2);
}

TEST_F(HeroManagerTest, TheCrewIsMadeAtLeastAtTheBoughtMinerLevel) {
  struct Case {
    std::string skillValue;
    int levelTemp;
    bool warns;
  };
  // The skill value becomes a whole level within the levels that have data. 3 is used as it is, 5
  // is lowered to 3 with a warning, and 2.7 loses its fraction and gives 2.
  for (const Case& c : {Case{"3", 3, false}, Case{"5", 3, true}, Case{"2.7", 2, false}}) {
    SCOPED_TRACE(c.skillValue);
    const auto assets = FixtureCopy({{"Data/SKillBoss.tsv", "#id\tvalue\tdescription\nUp_BuyhigherMiner_01\t" +
                                                                c.skillValue + "\tNew miners start higher\n"}});
    // The world reads all its assets from the copied folder, so the miner template has to be
    // placed there beside the changed table.
    std::filesystem::copy(Testing::FixtureAssets() / "Characters", assets / "Characters",
                          std::filesystem::copy_options::recursive);
    MakeWorld(2, {}, assets);
    // The skill counts through a collected boss that carries it, so the boss is added before the
    // crew is made.
    saves->BossCollectionLocalData()->AddBossToCollection({"Boss_Troll", "Up_BuyhigherMiner_01"});
    SaveCrew({{"A", 2}}, {{"B", 1}});
    auto& crew = MakeCrew();
    crew.Initialize();
    game->Seconds(1);
    EXPECT_EQ(crew.levelTemp, c.levelTemp);
    EXPECT_EQ(Lines("levels with data", Engine::LogLevel::Warning), c.warns ? 1 : 0);
    for (const char* id : {"A", "B"}) {
      ASSERT_TRUE(crew.minerDict[id]) << id;
      // A miner gets the higher of its saved level and the skill's level. With a skill level of 2,
      // A stays at its saved 2 and B rises from 1 to 2.
      EXPECT_EQ(crew.minerDict[id]->Get<CharacterInformation>()->level, std::max(c.levelTemp, id[0] == 'A' ? 2 : 1));
    }
    // The raise applies to the scene miners only; the saved levels stay as they were.
    EXPECT_EQ(Of(Crew().minersActive), (Records{{"A", 2}}));
    EXPECT_EQ(Of(Crew().minersIdle), (Records{{"B", 1}}));
  }
}

TEST_F(HeroManagerTest, TheBestIdleMinerIsPromotedWhenAnActivePlaceIsFree) {
  // Five active records leave one place in the list of six in both passes. Only the number of
  // scene slots differs: the sixth slot is free in the first pass and absent in the second.
  for (int activeSlots : {6, 5}) {
    SCOPED_TRACE(activeSlots == 6 ? "a free slot" : "no free slot");
    MakeWorld();
    SaveCrew(Numbered("a", 5), {{"i0", 1}, {"i1", 3}, {"i2", 3}});
    auto& crew = MakeCrew(activeSlots);
    crew.Initialize();
    game->Seconds(1.5);
    crew.CheckActive({});
    game->Seconds(0.5);
    // i1 and i2 share the highest level, 3, and the earlier one in the list is taken, so i0 and i2
    // remain in their old order.
    EXPECT_EQ(Of(Crew().minersIdle), (Records{{"i0", 1}, {"i2", 3}}));
    EXPECT_EQ(Crew().minersActive.back().id, "i1");
    EXPECT_EQ(Lines("Save solider data change state: i1,3"), 1);
    Engine::Node* promoted = crew.minerDict["i1"].Get();
    ASSERT_NE(promoted, nullptr);
    if (activeSlots == 6) {
      ASSERT_NE(promoted->Parent(), nullptr);
      // The miner hangs under a slot and the slot under the zone, hence the two steps up.
      EXPECT_EQ(promoted->Parent()->Parent(), &crew._activeZoneController->GetNode());
    } else {
      // Without a free slot the record is still promoted and the miner still exists, but it has no
      // parent and a warning is logged.
      EXPECT_EQ(Lines("Parent == null", Engine::LogLevel::Warning), 1);
      EXPECT_EQ(promoted->Parent(), nullptr);
    }
    EXPECT_TRUE(crew.isStopActive);
  }
}

TEST_F(HeroManagerTest, AnIdleRecordWithoutAMinerStillMoves) {
  SaveCrew({}, {{"ghost", 2}});
  auto& crew = MakeCrew();
  // Initialize is left out on purpose, so the record has no miner in the scene when the promotion
  // runs.
  crew.ChangeIdleToActiveMiner();
  ExpectError("the idle miner ghost has no scene object; its record moves to the active list");
  EXPECT_EQ(Of(Crew().minersActive), (Records{{"ghost", 2}}));
  EXPECT_TRUE(Crew().minersIdle.empty());
}

TEST_F(HeroManagerTest, ADuplicateIdInTheSaveIsRefusedAndTheCrewIsStillMade) {
  SaveCrew({{"a", 1}, {"a", 2}, {"b", 1}});
  auto& crew = MakeCrew();
  crew.Initialize();
  game->Seconds(1);
  ExpectError("the id 'a' is already registered");
  // The refusal concerns only the registry of ids: all three miners are made, the second without
  // being findable by its id.
  ASSERT_EQ(crew.ActiveMiners().size(), 3u);
  CharacterInformation* first = crew.ActiveMiners()[0]->dataSave.Get();
  CharacterInformation* second = crew.ActiveMiners()[1]->dataSave.Get();
  EXPECT_EQ(CharacterInformation::Find("a"), first);
  EXPECT_EQ(second->level, 2);  // the refused one keeps its fields
  EXPECT_NE(CharacterInformation::Find("b"), nullptr);
  // Removing the duplicate must not clear the registry entry by id alone, since that entry belongs
  // to the first miner. The frame after Discard lets the removal take place.
  second->GetNode().Discard();  // the duplicate going leaves the first one registered
  game->Frames(1);
  EXPECT_EQ(CharacterInformation::Find("a"), first);
}

TEST_F(HeroManagerTest, AMinerMergedAwayBeforeItIsSentToWorkIsSkipped) {
  SaveCrew({{"a", 1}});
  auto& crew = MakeCrew();
  crew.Initialize();
  game->Seconds(0.15);  // made, and its 0.2 s wait to be sent to work has begun
  ASSERT_TRUE(crew.minerDict["a"]);
  crew.minerDict["a"]->Discard();
  game->Seconds(0.5);
  EXPECT_EQ(Lines("get state : MoveFindOtherTarget"), 0);
}

TEST_F(HeroManagerTest, ACameraMoveWalksTheIdleActiveMinersToTheLine) {
  SaveCrew({{"a", 1}});
  auto& crew = MakeCrew();
  crew.Initialize();
  game->Seconds(1);  // sent to work, found nothing anywhere: the win stance, under Idle
  ASSERT_EQ(crew.ActiveMiners().size(), 1u);
  CharaterStateManager& miner = *crew.ActiveMiners().front();
  // The walk to the line is meant for miners in Idle, so the test makes sure of that state before
  // the camera moves.
  ASSERT_EQ(miner.CurrentTypeState(), ObjectState::Idle);
  crew.ExecuteMoveCamera({0, 0, 2}, 0.5f);
  EXPECT_EQ(miner.CurrentTypeState(), ObjectState::Move);
  EXPECT_EQ(miner.TargetFinding().pos, (Engine::Vec3{3, 0, 2.25f}));
  game->Seconds(3);
  EXPECT_EQ(Lines("miner active find target"), 1);
  EXPECT_EQ(miner.CurrentTypeState(), ObjectState::Idle);
  // Arrival is accepted within 0.2 of the target, not exactly on it.
  EXPECT_LE(Engine::Distance(miner.GetNode().Position(), {3, 0, 2.25f}), 0.2f);
  EXPECT_FLOAT_EQ(crew.GetNode().Position().z, 2);  // the crew manager follows the camera's depth
}

TEST_F(HeroManagerTest, TheBossFreezesTheCrewThenSendsItRunning) {
  SaveCrew({{"a", 1}}, {{"i", 1}});
  auto& crew = MakeCrew();
  crew.Initialize();
  game->Seconds(1);
  crew.ChangeAllMinerState(ObjectState::BossAppear, ObjectState::Idle);
  CharaterStateManager& miner = *crew.ActiveMiners().front();
  CharaterStateManager& waiting = *crew.IdleMiners().front();
  // The order reaches both zones, so the idle miner is checked as well as the working one.
  for (CharaterStateManager* m : {&miner, &waiting}) {
    EXPECT_EQ(m->CurrentState(), m->objectBossAppear.get());
    EXPECT_TRUE(m->isStopMine);
    EXPECT_TRUE(m->warningObj->OnSelf());
  }
  game->Frames(1);
  EXPECT_EQ(miner.CurrentState(), miner.objectDrag.get());  // the stop flag: the idle stance, marker still on
  EXPECT_TRUE(miner.warningObj->OnSelf());

  const Engine::Vec3 at = miner.GetNode().Position();
  // The reference to the miner is no longer valid once its node is destroyed, so the end of the
  // run is watched through a Ref, which turns empty instead.
  Engine::Ref<Engine::Node> runner = &miner.GetNode();
  crew.MoveOutMiners();
  EXPECT_TRUE(crew.isMinerMoveOut);
  EXPECT_EQ(miner.CurrentTypeState(), ObjectState::RunAway);
  EXPECT_FALSE(miner.isStopMine);
  EXPECT_FALSE(miner.warningObj->OnSelf());
  game->Frames(1);
  // The run has two targets on the miner's own x and y: first 19 further in depth, then back to
  // 18.
  EXPECT_EQ(miner.objectMovementBackMiner->_targetPositions,
            (std::vector<Engine::Vec3>{{at.x, at.y, at.z + 19}, {at.x, at.y, at.z + 18}}));
  crew.ExecuteMoveCamera({0, 0, 3}, 0.1f);  // the run-out is on: no walk to the line
  EXPECT_EQ(miner.CurrentTypeState(), ObjectState::RunAway);
  game->Seconds(30);
  EXPECT_FALSE(runner);  // arrived, then destroyed
  EXPECT_TRUE(crew.ActiveMiners().empty());
  EXPECT_TRUE(crew.IdleMiners().empty());
}

TEST_F(HeroManagerTest, FiveSlotsSplitIntoTwoAndThree) {
  auto& crew = MakeCrew(5, 6);
  // Half of five is rounded down, so the left part gets slots 0 and 1 and the right part slots 2
  // to 4.
  auto [left, right] = crew._activeZoneController->SplitZone();
  EXPECT_EQ(left.size(), 2u);
  EXPECT_EQ(right.size(), 3u);
  EXPECT_EQ(left[0], crew._activeZoneController->spawnTransform[0]);
  EXPECT_EQ(right[0], crew._activeZoneController->spawnTransform[2]);
}

TEST_F(HeroManagerTest, NoSoliderIsPlacedOnceThePlayerPlacedOne) {
  auto& crew = MakeCrew();
  for (int i = 0; i < 3; ++i) crew.positionStartFightBoss.emplace_back(&Rt().MakeNode("Start " + std::to_string(i)));
  // A start point counts as taken when it has a child node, so any node placed under it will do.
  Rt().MakeNode("Placed", crew.positionStartFightBoss[0].Get());
  // An unlocked soldier gives the automatic placement something it could place; otherwise an
  // unchanged node count would prove little.
  saves->SoliderUnlockedLocalData()->AddSoliderInfo({"Archer", 1, 0});
  const size_t nodes = game->Rt().NodeCount();
  EXPECT_EQ(crew.CheckAvailableSoliderSlot(), 1);
  EXPECT_TRUE(crew.HasSoliderInFightBoss());
  crew.AuToFightBoss({});
  EXPECT_EQ(game->Rt().NodeCount(), nodes);
  EXPECT_EQ(crew.CheckAvailableSoliderSlot(), 1);
}

TEST_F(HeroManagerTest, TheBossStrikesFourTimesWhereThePointsAre) {
  MakeWorld(2, {}, ORECREW_SOURCE_ASSETS);
  Rt().MakeNode("Create").Attach<CreateController>();
  Rt().MakeNode("Vibrate").Attach<VibrateController>();
  auto& sound = Rt().MakeNode("Sound");
  sound.Attach<Engine::SoundPlayer>();
  Rt().MakeNode("Effects", &sound).Attach<Engine::SoundPlayer>();
  sound.Attach<SoundController>();
  auto& crew = MakeCrew(6, 6, "Prefabs/Character/Miner");
  auto point = [&](const std::string& name, float x) {
    auto& node = Rt().MakeNode(name);
    node.SetPosition({x, 0, -5});
    return Engine::Ref<Engine::Node>(&node);
  };
  // melee points 0..2 and shooting points 0..1: the last strike (shooting point 3) has no point
  crew.positionSoloFightBoss = {point("Solo0", 0), point("Solo1", 1), point("Solo2", 2)};
  crew.positionShootFightBoss = {point("Shoot0", 10), point("Shoot1", 11)};
  crew.BossFight();
  std::vector<float> madeAt;
  auto effects = [&] {
    std::vector<EffectAutoDestroy*> all;
    Rt().FindAll(all);
    return all;
  };
  // Looks after every frame and notes each x once, at its first appearance, because an effect
  // stays in the scene for many frames. The list therefore shows the order of the strikes.
  for (int frame = 0; frame < 60; ++frame) {
    game->Frames(1);
    for (auto* effect : effects()) {
      const float x = effect->GetNode().Position().x;
      if (std::find(madeAt.begin(), madeAt.end(), x) == madeAt.end()) madeAt.push_back(x);
    }
  }
  // Strike 0 uses melee point 0 (x = 0), strike 1 shooting point 1 (x = 11) and strike 2 melee
  // point 2 (x = 2). The strike number is itself the index, so melee point 1 and shooting point 0
  // are passed over.
  EXPECT_EQ(madeAt, (std::vector<float>{0, 11, 2}));  // even strikes at melee points, odd at shooting points
  EXPECT_EQ(Lines("no shooting point 3; that strike is skipped", Engine::LogLevel::Warning), 1);
  game->Seconds(3);
  EXPECT_TRUE(effects().empty());  // each went 3 s after it was made
}

}  // namespace
