// Level 1 from an empty store, played by the autoplay bot through the real input path until
// the level timer runs out: the money adds up (earned = spent + held), every purchase is the
// saved record of its kind, the bot merged at least once, the mining phase ended once and the
// boss fight was called once, and the only error lines are those of the parts not built yet.
// The same seed plays the same game: the reports are identical to the byte.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "apps/bot/BotRun.h"
#include "apps/sandbox/SandboxTypes.h"
#include "engine/storage/MemoryPrefStore.h"
#include "game/save/GameDataLoader.h"
#include "game/save/MinerInformationLocalData.h"
#include "game/save/MoneyLocalData.h"
#include "game/save/PowerUpRecords.h"

namespace {

// The parts of the game reached through absent scene singletons in a mining phase and at its end.
const std::set<std::string> kAbsentParts = {
    "TutorialController == null", "WeaponItemManager == null", "BossAppearController == null",
    "AdsManager == null",         "BossTimePresenter == null",
};
// Error lines the game writes in ordinary play: a miner picked up or merged onto while it has
// no block to strike (waiting in the spawn zone, or between blocks).
const std::vector<std::string> kPlayLines = {"Drag Object: ", "On Up Miner Level"};

bool Expected(const std::string& line) {
  if (kAbsentParts.count(line)) return true;
  for (const auto& start : kPlayLines)
    if (line.rfind(start, 0) == 0) return true;
  return false;
}

struct Played {
  Bot::PacingReport report;
  bool finished = false;
  std::map<std::string, int> savedSteps;  // the saved power-up level by kind
  int crew = 0;                           // miners in the saved crew
  int money = 0;
  std::map<std::string, int> errors;
};

Played Play(uint64_t seed) {
  Sandbox::RegisterSandboxTypes();
  auto options = Testing::TestRuntimeOptions::WithAssets(ORECREW_SOURCE_ASSETS);
  options.seed = seed;
  options.prefs = std::make_unique<Engine::MemoryPrefStore>();
  Testing::TestRuntime game(std::move(options));
  Played played;
  if (!game->LoadSceneNow(Sandbox::kGameSceneName)) return played;
  Bot::BotOptions bot;
  const auto result = Bot::RunBot(game.Rt(), bot, 600);
  played.report = result.report;
  played.finished = result.finished;
  auto* records = Controller::GameDataLoader::Instance();
  if (!records) return played;
  played.savedSteps["Speed"] = records->SpeedLocalData()->GetData().level;
  played.savedSteps["Miners"] = records->MinersLocalData()->GetData().level;
  played.savedSteps["Income"] = records->IncomeLocalData()->GetData().level;
  const auto crew = records->MinerInformationLocalData()->GetData();
  played.crew = static_cast<int>(crew.minersActive.size() + crew.minersIdle.size());
  played.money = records->MoneyLocalData()->GetMoney();
  for (const auto& line : game.Errors()) ++played.errors[line];
  return played;
}

TEST(BotPlaythrough, LevelOneToTheTimeOut) {
  const Played run = Play(3);
  ASSERT_TRUE(run.finished) << "the mining phase of level 1 ended";
  ASSERT_EQ(run.report.levels.size(), 1u);
  const Bot::LevelPacing& level = run.report.levels.front();
  std::cout << run.report.Table();

  EXPECT_EQ(run.report.timeOutTopics, 1) << "the mining phase ended once";
  EXPECT_EQ(run.report.fightBossTopics, 1) << "the boss fight was called once";
  EXPECT_GT(level.timeOut, 0);

  // money: what came in is what was spent plus what is held, and what was spent is the prices paid
  EXPECT_EQ(level.earned, level.spent + level.held);
  EXPECT_EQ(level.held, run.money);
  int64_t prices = 0;
  std::map<std::string, int> lastStep;
  int minersBought = 0;
  for (const auto& p : level.purchases) {
    prices += p.price;
    lastStep[p.type] = p.step;
    minersBought += p.type == "Miners";
  }
  EXPECT_EQ(level.spent, prices);
  ASSERT_FALSE(level.purchases.empty());
  for (const auto& [type, step] : lastStep) EXPECT_EQ(run.savedSteps.at(type), step) << type << " is saved as bought";
  EXPECT_GE(level.merges.size(), 1u) << "the bot merged two miners";
  EXPECT_EQ(run.crew, 1 + minersBought - static_cast<int>(level.merges.size())) << "the saved crew";

  for (const auto& [line, count] : run.errors) EXPECT_TRUE(Expected(line)) << line << " x" << count;
}

TEST(BotPlaythrough, TheSameSeedGivesTheSameReport) {
  const Played a = Play(5);
  const Played b = Play(5);
  ASSERT_TRUE(a.finished && b.finished);
  EXPECT_EQ(a.report.JsonLines(), b.report.JsonLines());
}

}  // namespace
