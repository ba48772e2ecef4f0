// The drop chances: built from the rate table for the current level, a resource without
// rates skipped (its lookups give 100), and every missing entry giving 100.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestRuntime.h"
#include "game/config/DataConfigLoader.h"
#include "game/config/GlobalData.h"
#include "game/flow/LevelRate.h"
#include "game/flow/LevelRateManager.h"

namespace {

using DataLoader::Runtime::GlobalData;
using Level::LevelRate;
using Level::LevelRateData;
using Level::LevelRateManager;

// The level is a static in GlobalData that outlives a restarted runtime, so each test sets it
// before the manager builds its rates, and TearDown puts it back.
class LevelRateTest : public Testing::RuntimeTest {
 protected:
  // The fixture table: Land 50 40 30, Stone 50 40, Gold with no rates.
  LevelRate& Start() {
    // Both components only get to work in the frame below: a manager that has run no frame holds
    // no rates, as the last test relies on.
    Rt().MakeNode("Config").Attach<DataLoader::Runtime::DataConfigLoader>();
    auto& rates = Rt().MakeNode("Rates").Attach<LevelRateManager>();
    game->Frames(1);
    return rates;
  }
  void TearDown() override {
    // Back to the starting level, or the next test would begin with the rates of whichever level
    // ran last.
    GlobalData::level = 1;
    RuntimeTest::TearDown();
  }
};

TEST_F(LevelRateTest, RatesOfTheCurrentLevelWithEmptyListsSkipped) {
  struct Case {
    int level;
    std::string id;
    double rate;
  };
  // level 1 (the game's): the first rate; level 2: the second where the list is longer than 2
  const std::vector<Case> cases = {
      {1, "Land", 50}, {1, "Stone", 50}, {1, "Gold", 100}, {1, "Nope", 100},
      {2, "Land", 40}, {2, "Stone", 50}, {2, "Gold", 100},
  };
  for (int level : {1, 2}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Restart({});
    // Set between Restart and Start, because the build in Start reads it once and stores that
    // level alone.
    GlobalData::level = level;
    LevelRate& rates = Start();
    EXPECT_EQ(LevelRate::Instance(), &rates);
    EXPECT_EQ(game->Log().CountContaining("resource 'Gold' has no drop rates", Engine::LogLevel::Warning), 1);
    // Checked before the indexing below, which would itself add an empty entry for a level that is
    // not there.
    EXPECT_EQ(rates.levelRates.size(), 1u);
    EXPECT_EQ(rates.levelRates[level].count("Gold"), 0u);
    for (const auto& c : cases) {
      if (c.level == level) {
        EXPECT_DOUBLE_EQ(rates.GetLevelRate(level, c.id), c.rate) << c.id;
      }
    }
    // Levels 6 and 7 here: an unknown level falls back to 100 just as an unknown id does, even for
    // Land, which has rates.
    EXPECT_DOUBLE_EQ(rates.GetLevelRate(level + 5, "Land"), 100);  // a level not stored
  }
}

TEST_F(LevelRateTest, AOneEntryListGivesThatEntryAtEveryLevel) {
  Testing::TempDir copy;
  // The whole Data folder is copied so that the loader still finds its other tables; just the rate
  // table is then replaced.
  std::filesystem::copy(Testing::FixtureAssets() / "Data", copy.Path() / "Data", std::filesystem::copy_options::recursive);
  copy.Write("Data/ResourceRate.tsv", "#id\tunlockLevel\trates\t\u2026\nIron\t1\t25\nGold\t2\nLand\t1\t50\t40\t30\n");
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    Restart(Testing::TestRuntimeOptions::WithAssets(copy.Path()));
    GlobalData::level = level;
    LevelRate& rates = Start();
    EXPECT_DOUBLE_EQ(rates.GetLevelRate(level, "Iron"), 25);
    EXPECT_DOUBLE_EQ(rates.GetLevelRate(level, "Gold"), 100);
    // The second entry is for level 2 alone: with 50 40 30, level 3 goes back to 50 and does not
    // take 30.
    EXPECT_DOUBLE_EQ(rates.GetLevelRate(level, "Land"), level == 2 ? 40 : 50);
  }
}

TEST_F(LevelRateTest, AddedRatesAreKeptByResourceId) {
  LevelRate& rates = Rt().MakeNode("Rates").Attach<LevelRateManager>();  // never run: empty
  EXPECT_DOUBLE_EQ(rates.GetLevelRate(1, "Land"), 100);
  // The second call replaces Land (12.5 becomes 20) and leaves Stone in place. Stone's 0 is a real
  // rate and must not be taken for a missing one, which would give 100.
  rates.AddLevelRate(3, {LevelRateData("Land", 12.5), LevelRateData("Stone", 0)});
  rates.AddLevelRate(3, {LevelRateData("Land", 20)});
  EXPECT_DOUBLE_EQ(rates.GetLevelRate(3, "Land"), 20);
  EXPECT_DOUBLE_EQ(rates.GetLevelRate(3, "Stone"), 0);
  EXPECT_DOUBLE_EQ(rates.GetLevelRate(1, "Stone"), 100);
}

}  // namespace
