// Map 1 of level 1 from the shipped data, mined by the real crew with no taps: the default
// crew of one level-1 miner from an empty store, and crews of 3 and 6 bought through the crew
// manager. Every block breaks, the money paid is the sum of the drops, every miner ends idle
// with every column completed, and the only error lines are the " == null" lines of the parts
// of the game that are not built yet.
#include <gtest/gtest.h>

#include <any>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "MapDrops.h"
#include "TestRuntime.h"
#include "apps/sandbox/MapSandbox.h"
#include "apps/sandbox/SandboxTypes.h"
#include "engine/storage/MemoryPrefStore.h"
#include "game/characters/CharaterStateManager.h"
#include "game/characters/HeroManager.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/map/GenerateMapController.h"
#include "game/map/TargetManager.h"
#include "game/save/GameDataLoader.h"
#include "game/save/MinerInformationLocalData.h"
#include "game/save/MoneyLocalData.h"
#include "game/save/PowerUpRecords.h"

namespace {

// The parts not built yet, reached through their absent scene singletons: the level timer
// (every strike and every send-to-work asks it) and the weapon bar (the map's weapon pickup).
const std::set<std::string> kAbsentParts = {"LevelTimer == null", "WeaponItemManager == null"};


struct CrewRun {
  int miners = 0;
  double clearedAt = -1;  // game seconds from the scene's start to the last block's break
  bool allIdle = false;
  bool columnsCompleted = false;
  int blocksLeft = 0;
  int money = 0;
  std::map<std::string, int> errors;  // by line
};

CrewRun Play(int purchases) {
  Sandbox::RegisterSandboxTypes();
  auto options = Testing::TestRuntimeOptions::WithAssets(ORECREW_SOURCE_ASSETS);
  options.prefs = std::make_unique<Engine::MemoryPrefStore>();
  Testing::TestRuntime game(std::move(options));
  CrewRun run;
  if (!game->LoadSceneNow(Sandbox::kGameSceneName)) return run;
  game.Frames(2);
  auto* crew = game->FindFirst<HeroManager>();
  auto* sandbox = game->FindFirst<Sandbox::MapSandbox>();
  auto* builder = GenerateMapController::Instance();
  if (!crew || !sandbox || !builder) {
    ADD_FAILURE() << "the game scene needs the crew manager, the map sandbox and the map builder";
    return run;
  }
  game.Seconds(1);  // the saved crew is made and sent to work
  auto& bus = Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
  for (int i = 0; i < purchases; ++i) {
    bus.Notify(Const::ObserverKey::MINERS_KEY, std::any(DataLoader::Runtime::PowerUp::PowerUpData{}));
    game.Frames(1);
  }
  for (int frame = 0; frame < 60 * 900 && !sandbox->cleared; ++frame) game.Frames(1);
  run.clearedAt = game->GetClock().Time();
  game.Seconds(8);  // the last pickups rest, fly and are counted; the miners walk back and settle

  const auto active = crew->ActiveMiners();
  run.miners = static_cast<int>(active.size());
  run.allIdle = !active.empty();
  for (auto* miner : active) run.allIdle = run.allIdle && miner->CurrentTypeState() == ObjectState::Idle;
  run.columnsCompleted = !TargetManager::targetFlowColum.empty();
  for (const auto& [number, colum] : TargetManager::targetFlowColum)
    run.columnsCompleted = run.columnsCompleted && colum.id == TargetManager::COMPLETED_COLUM;
  for (const auto& block : builder->cubeInMap)
    if (block && block->OnSelf()) ++run.blocksLeft;
  run.money = Controller::GameDataLoader::Instance()->MoneyLocalData()->GetMoney();
  for (const auto& line : game.Errors()) ++run.errors[line];
  return run;
}

TEST(CrewPlaythrough, EachCrewClearsTheFirstMapAndIsPaidForEveryBlock) {
  int blocks = 0;
  std::map<std::string, int> drops;
  {
    Testing::TestRuntime probe(Testing::TestRuntimeOptions::WithAssets(ORECREW_SOURCE_ASSETS));
    drops = Testing::ExpectedDrops(probe->GetAssets(), "Data/Map/Map_1_1", &blocks);
  }
  for (int purchases : {0, 2, 5}) {
    SCOPED_TRACE(fmt::format("a crew of {}", 1 + purchases));
    const CrewRun run = Play(purchases);
    ASSERT_GE(run.clearedAt, 0);
    EXPECT_EQ(run.miners, 1 + purchases);
    EXPECT_EQ(run.blocksLeft, 0);
    EXPECT_EQ(run.money, drops.at("Money"));
    EXPECT_TRUE(run.allIdle);
    EXPECT_TRUE(run.columnsCompleted);
    for (const auto& [line, count] : run.errors) EXPECT_TRUE(kAbsentParts.count(line)) << line << " x" << count;
    std::cout << fmt::format("[ crew ] {} miner(s) cleared map 1 ({} blocks) in {:.1f} s of game time\n",
                             1 + purchases, blocks, run.clearedAt);
  }
}

}  // namespace
