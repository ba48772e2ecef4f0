// Level 1 from the shipped data (its time long enough for one miner), played by the real crew
// with no taps and no income under the real level start: the default crew of one level-1 miner from an empty store, and crews of 3 and 6 bought
// through the crew manager. The grid flies in before the crew and the level timer start; the
// first map is cleared and paid for every block, the next sub-level is saved and built behind
// it; the time-out ends the mining phase exactly once and brings the boss exactly once; and the
// only error lines are the " == null" lines of the parts of the game that are not built yet.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include <fmt/format.h>

#include "MapDrops.h"
#include "TestRuntime.h"
#include "apps/sandbox/SandboxTypes.h"
#include "engine/storage/MemoryPrefStore.h"
#include "game/characters/HeroManager.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/economy/IncomeTimer.h"
#include "game/map/GenerateMapController.h"
#include "game/save/GameDataLoader.h"
#include "game/save/LevelRecords.h"
#include "game/save/MoneyLocalData.h"
#include "tests/game/config/HubTest.h"

namespace {

// The parts not built yet, reached through their absent scene singletons.
const std::set<std::string> kAbsentParts = {"WeaponItemManager == null", "TutorialController == null",
                                            "BossTimePresenter == null", "BossAppearController == null",
                                            "UIGamePresenter == null"};

// Level 1 made long enough for a crew of one to clear its first map.
constexpr double kLevelOneTime = 900;

// The shipped assets with level 1's time set to kLevelOneTime.
void LongLevelOne(const std::filesystem::path& root) {
  std::filesystem::copy(ORECREW_SOURCE_ASSETS, root, std::filesystem::copy_options::recursive);
  const auto table = root / "Data/LevelConfig.tsv";
  std::ifstream in(table);
  std::stringstream text;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream cellText(line);
    for (std::string cell; std::getline(cellText, cell, '\t');) cells.push_back(cell);
    if (cells.size() > 4 && cells[0] == "1") cells[4] = fmt::format("{}", kLevelOneTime);
    for (size_t i = 0; i < cells.size(); ++i) text << (i ? "\t" : "") << cells[i];
    text << "\n";
  }
  in.close();
  std::ofstream(table) << text.str();
}

struct CrewRun {
  int miners = 0;
  double flownInAt = -1;  // game seconds from the scene's start to the crew's start
  double clearedAt = -1;  // to the first "EndMap"
  int moneyForMap = -1;   // money held a second after the first map was cleared
  int subLevelAfter = 0;
  double timedOutAt = -1;
  size_t timeOuts = 0;
  size_t bossCalls = 0;
  bool gridGone = false;
  std::map<std::string, int> errors;  // by line
};

CrewRun Play(int purchases) {
  Sandbox::RegisterSandboxTypes();
  Testing::TempDir assets;
  LongLevelOne(assets.Path());
  auto options = Testing::TestRuntimeOptions::WithAssets(assets.Path());
  options.prefs = std::make_unique<Engine::MemoryPrefStore>();
  Testing::TestRuntime game(std::move(options));
  CrewRun run;
  if (!game->LoadSceneNow(Sandbox::kGameSceneName)) return run;
  // only the blocks pay here: the income timer is taken out
  if (auto* income = game->FindFirst<IncomeTimer>()) income->GetNode().Discard();
  Testing::TopicLog endMap(Const::ObserverKey::END_MAP);
  Testing::TopicLog timeOut(Const::ObserverKey::LEVEL_TIME_OUT);
  Testing::TopicLog boss(Const::ObserverKey::START_FIGHT_BOSS);
  game.Frames(2);
  auto* crew = game->FindFirst<HeroManager>();
  auto* builder = GenerateMapController::Instance();
  if (!crew || !builder) {
    ADD_FAILURE() << "the game scene needs the crew manager and the map builder";
    return run;
  }
  EXPECT_TRUE(builder->IsFlyingIn());
  EXPECT_TRUE(crew->ActiveMiners().empty());  // the crew waits for the grid to land
  for (int frame = 0; frame < 60 * 10 && builder->IsFlyingIn(); ++frame) game.Frames(1);
  run.flownInAt = game->GetClock().Time();
  game.Seconds(1);  // the saved crew is made and sent to work
  auto& bus = Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
  for (int i = 0; i < purchases; ++i) {
    bus.Notify(Const::ObserverKey::MINERS_KEY, std::any(DataLoader::Runtime::PowerUp::PowerUpData{}));
    game.Frames(1);
  }
  auto* saves = Controller::GameDataLoader::Instance();
  // every next map stops the clock while it flies in: the time-out comes some seconds later
  const double latest = run.flownInAt + kLevelOneTime + 120;
  while (run.timedOutAt < 0 && game->GetClock().Time() < latest) {
    game.Frames(1);
    if (run.clearedAt < 0 && endMap.Count() > 0) {
      run.clearedAt = game->GetClock().Time();
      run.miners = static_cast<int>(crew->ActiveMiners().size());
      game.Seconds(1);  // the last money labels pay; the next map is still flying in
      run.moneyForMap = saves->MoneyLocalData()->GetMoney();
      run.subLevelAfter = saves->LevelSaveData()->GetData().subLevel;
    }
    if (timeOut.Count() > 0) run.timedOutAt = game->GetClock().Time();
  }
  game.Seconds(5);  // the grid flies out; nothing ends twice
  run.timeOuts = timeOut.Count();
  run.bossCalls = boss.Count();
  run.gridGone = !builder->girdMap.empty();
  for (const auto& target : builder->girdMap) run.gridGone = run.gridGone && target && !target->OnSelf();
  for (const auto& line : game.Errors()) ++run.errors[line];
  return run;
}

TEST(CrewPlaythrough, EachCrewClearsTheFirstMapAndTheTimeOutBringsTheBossOnce) {
  int blocks = 0;
  std::map<std::string, int> drops;
  {
    Testing::TestRuntime probe(Testing::TestRuntimeOptions::WithAssets(ORECREW_SOURCE_ASSETS));
    drops = Testing::ExpectedDrops(probe->GetAssets(), "Data/Map/Map_1_1", &blocks);
  }
  for (int purchases : {0, 2, 5}) {
    SCOPED_TRACE(fmt::format("a crew of {}", 1 + purchases));
    const CrewRun run = Play(purchases);
    ASSERT_GE(run.flownInAt, 0);
    EXPECT_EQ(run.miners, 1 + purchases);
    ASSERT_GE(run.clearedAt, 0) << "the first map was not cleared before the time-out";
    EXPECT_EQ(run.moneyForMap, drops.at("Money"));
    EXPECT_EQ(run.subLevelAfter, 2);
    // the mining phase ends once, with the grid flown out
    EXPECT_EQ(run.timeOuts, 1u);
    EXPECT_EQ(run.bossCalls, 1u);
    EXPECT_TRUE(run.gridGone);
    for (const auto& [line, count] : run.errors) EXPECT_TRUE(kAbsentParts.count(line)) << line << " x" << count;
    std::cout << fmt::format("[ crew ] {} miner(s): grid in at {:.1f} s, map 1 ({} blocks) cleared at {:.1f} s, "
                             "timed out at {:.1f} s\n",
                             1 + purchases, run.flownInAt, blocks, run.clearedAt, run.timedOutAt);
  }
}

}  // namespace
