// Map 1 of level 1 from the shipped data, mined to the last block by one scripted striker per
// column (the scene's crew manager taken out first): every block breaks, the money and
// resources the blocks dropped are saved, the map
// announces each break once, the camera advances once per front row, and the only error
// lines are those of the parts of the game that are not built yet.
#include <gtest/gtest.h>

#include <map>

#include "MapDrops.h"
#include "TestRuntime.h"
#include "apps/sandbox/MapSandbox.h"
#include "apps/sandbox/SandboxTypes.h"
#include "game/characters/HeroManager.h"
#include "engine/storage/MemoryPrefStore.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/map/GenerateMapController.h"
#include "game/presentation/MoveFollowCamera.h"
#include "game/save/GameDataLoader.h"
#include "game/save/MoneyLocalData.h"
#include "game/save/ResourceLocalData.h"

namespace {

class BreakCounter : public Engine::Trackable {
 public:
  int count = 0;
  void On(const std::any&) { ++count; }
};


TEST(MapPlaythrough, TheFirstMapIsMinedToTheLastBlockAndEverythingIsPaid) {
  Sandbox::RegisterSandboxTypes();
  auto options = Testing::TestRuntimeOptions::WithAssets(ORECREW_SOURCE_ASSETS);
  options.prefs = std::make_unique<Engine::MemoryPrefStore>();
  Testing::TestRuntime game(std::move(options));
  BreakCounter breaks;
  Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance().AddObserver(
      Const::ObserverKey::CHANGE_MAP_STATE_KEY, {&breaks, &BreakCounter::On});

  ASSERT_TRUE(game->LoadSceneNow(Sandbox::kMapSandboxSceneName));
  // the scripted strikers mine here: without the crew manager the sandbox sends them
  if (auto* crew = game->FindFirst<HeroManager>()) crew->GetNode().Discard();
  game->Flush();
  game.Frames(2);
  auto* builder = GenerateMapController::Instance();
  ASSERT_NE(builder, nullptr);
  const float cameraStart = MoveFollowCamera::Instance()->CameraNode().Position().z;
  const size_t rows = builder->rowTargets.size();
  int blocks = 0;
  const auto drops = Testing::ExpectedDrops(game->GetAssets(), "Data/Map/Map_1_1", &blocks);
  EXPECT_EQ(static_cast<int>(builder->cubeInMap.size()), blocks);

  auto* sandbox = game->FindFirst<Sandbox::MapSandbox>();
  for (int second = 0; second < 120 && !sandbox->cleared; ++second) game.Seconds(1);
  ASSERT_TRUE(sandbox->cleared);
  game.Seconds(6);  // the last pickups rest 3 s, fly 1 s and are counted

  for (const auto& block : builder->cubeInMap) EXPECT_FALSE(block && block->OnSelf()) << block->Name();
  EXPECT_EQ(breaks.count, blocks);  // one announcement per block, the weapon pickup's included
  auto* saves = Controller::GameDataLoader::Instance();
  EXPECT_EQ(saves->MoneyLocalData()->GetMoney(), drops.at("Money"));
  for (const auto& [id, amount] : drops) {
    if (id == "Money") continue;
    EXPECT_EQ(saves->ResourceLocalData()->GetResource(id), amount) << id;
  }
  // the camera went one row on for every front row cleared
  EXPECT_TRUE(builder->rowTargets.empty());
  EXPECT_FLOAT_EQ(MoveFollowCamera::Instance()->CameraNode().Position().z, cameraStart - static_cast<float>(rows));

  // the part not built yet: the weapon bar (the map's one weapon pickup)
  std::map<std::string, int> absent;
  for (const auto& line : game.Errors()) ++absent[line];
  EXPECT_EQ(absent, (std::map<std::string, int>{{"WeaponItemManager == null", 2}}));
  Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance().RemoveObserver(
      Const::ObserverKey::CHANGE_MAP_STATE_KEY, {&breaks, &BreakCounter::On});
}

}  // namespace
