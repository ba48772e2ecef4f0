// Level rows: the row of a level or the last one, the optional skill cell, the weapon list.
#include <gtest/gtest.h>

#include "HubTest.h"
#include "game/save/LevelRecords.h"

namespace {

using DataLoader::Runtime::Level::LevelConfig::LevelConfigReader;

// Checks how a level number is turned into a row of the level table and how that row's weapon cell
// is split. Lookups by number ask the reader directly, while the current-level ones follow the
// level stored through the save hub, so they need both hubs.
class LevelConfigReaderTest : public Testing::HubTest {};

TEST_F(LevelConfigReaderTest, ALevelPastTheTablePlaysTheLastRow) {
  MakeHubs();
  const auto& levels = config->LevelConfigReader();
  struct Case {
    int level, row;
  };
  // A number without a row gives the last row, below the table as well as above it: -4 and 99 both
  // give row 3.
  for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{99, 3}, Case{-4, 3}}) {
    SCOPED_TRACE(c.level);
    ASSERT_NE(levels.GetLevelConfig(c.level), nullptr);
    EXPECT_EQ(levels.GetLevelConfig(c.level)->level, c.row);
  }
  const auto* two = levels.GetLevelConfig(2);
  EXPECT_EQ(two->bossId, "Yeti");
  EXPECT_DOUBLE_EQ(two->time, 165.5);
  EXPECT_EQ(two->offlineReward, 20);
  EXPECT_EQ(levels.GetLevelConfig(1)->unlockSkillId, std::optional<std::string>("Up_TapDmg_01"));
  EXPECT_EQ(levels.GetLevelConfig(3)->unlockSkillId, std::optional<std::string>(""));  // present but empty
}

TEST_F(LevelConfigReaderTest, WeaponsOfTheSavedLevel) {
  // Empty pieces are kept, so an empty cell gives one empty name and not an empty list.
  EXPECT_EQ(LevelConfigReader::SplitWeapons("A,,B"), (std::vector<std::string>{"A", "", "B"}));
  EXPECT_EQ(LevelConfigReader::SplitWeapons(""), (std::vector<std::string>{""}));
  MakeHubs();
  EXPECT_EQ(config->LevelConfigReader().GetWeaponConfig(), (std::vector<std::string>{"Item_W_Aka", "Item_W_Laser"}));
  saves->LevelSaveData()->Save({3, 1});
  EXPECT_EQ(config->LevelConfigReader().GetCurrentLevelConfig()->bossLevel, 2);
  EXPECT_EQ(config->LevelConfigReader().GetWeaponConfig(), (std::vector<std::string>{"Item_W_Meteorite"}));
}

TEST_F(LevelConfigReaderTest, AnEmptyTableHasNoRowForAnyLevel) {
  MakeHubs(FixtureCopy(
      {{"Data/LevelConfig.tsv", "#level\tbossId\tbossLevel\tmoney\ttime\tunlockSkillId\tconfigWeapon\tofflineReward\n"}}));
  EXPECT_EQ(config->LevelConfigReader().GetLevelConfig(1), nullptr);
  ExpectError("No level config for level 1: the level table is empty");
  // The fight options meet the same missing row; they come back empty and log an error of their
  // own.
  EXPECT_TRUE(config->GetDataFillItemOption().empty());
  ExpectError("No level config for level 1");
}

}  // namespace
