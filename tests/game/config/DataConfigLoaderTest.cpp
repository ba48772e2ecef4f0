// The configuration hub: start-up over the fixture tables, failure isolation of each load
// step, the resource and power-up lookups, weapon item counts and the fight options.
#include <gtest/gtest.h>

#include <functional>

#include "HubTest.h"
#include "game/config/GlobalData.h"
#include "game/core/GameFlowKey.h"
#include "game/save/BossCollectionLocalData.h"
#include "game/save/LevelRecords.h"
#include "game/save/MinerInformationLocalData.h"
#include "game/save/PickaxeUnlockedLocalData.h"
#include "game/save/PowerUpRecords.h"

namespace {

using DataLoader::Runtime::DataConfigLoader;
using DataLoader::Runtime::DataType;
using Testing::HubTest;

// Starts the configuration hub over small sets of tables and checks what it holds, what it logs
// and how its lookups combine the tables with saved progress. Tests build the hubs with MakeHubs,
// or with Restart followed by MakeConfig when they need their own preferences or scene fields.
// MakeHubs points config and saves at the new hubs, while a bare Restart leaves both pointers as
// they were, so such tests work through the reference that MakeConfig returns. Expected error
// lines are claimed with ExpectError or compared with the log directly.
class DataConfigLoaderTest : public HubTest {};

TEST_F(DataConfigLoaderTest, LoadsEveryTableOfTheFixtureSet) {
  MakeHubs();
  EXPECT_EQ(config->ResourceConfig().size(), 3u);  // Dirt, Rock, TNT; the row without an id is skipped
  // Each cell after the id becomes one state string; the commas and dashes inside a cell are not
  // split at this stage.
  EXPECT_EQ(config->ResourceConfig().at("Rock"), (std::vector<std::string>{"20-Money,Stone-20,2", "10-Money-10"}));
  EXPECT_TRUE(config->ResourceConfig().at("TNT").empty());
  EXPECT_EQ(config->ResourceUnlockConfig().at("Stone"), 3);
  EXPECT_EQ(config->ResourceRateConfig().at("Stone"), (std::vector<double>{50, 40}));
  EXPECT_TRUE(config->ResourceRateConfig().at("Gold").empty());  // only an id and an unlock level
  EXPECT_EQ(config->ResourceUnlockConfig().at("Gold"), 2);
  // A row stored without its id would show up under the empty key.
  EXPECT_EQ(config->ResourceRateConfig().count(""), 0u);
  std::map<int, size_t> maps;
  // Reduces each map level to its number of maps, so that one comparison covers both the levels
  // present and the size of each.
  for (const auto& [level, list] : config->MapConfigDict()) maps[level] = list.size();
  EXPECT_EQ(maps, (std::map<int, size_t>{{1, 2}, {2, 1}, {3, 4}}));
  EXPECT_EQ(config->LevelConfigReader().ConfigData().size(), 3u);
  EXPECT_EQ(config->PickaxeShopReader().PickaxeShopData().size(), 2u);
  EXPECT_EQ(config->SkillBossConfigReader().SkillBossConfig().size(), 8u);
  ASSERT_NE(config->GetItemDataReader().Data(), nullptr);
  EXPECT_EQ(config->GetItemDataReader().Data()->data.size(), 3u);
  ASSERT_NE(config->GetShopData().GetData(), nullptr);
  EXPECT_EQ(config->GetShopData().GetData()->data[0].itemsUnlock[1].amount, 5);
  // the raw-data indirection reaches both tables
  const auto* spawn = config->GetSpawnAbilityData().GetDataByName(config->GetRawData().GetDataById("Raw_Spawn")->idResourcesData);
  // The name searched for is the idResourcesData of the raw row, so a null here means the keys of
  // the two tables no longer agree.
  ASSERT_NE(spawn, nullptr);
  EXPECT_EQ(spawn->spawnObjects, (std::vector<std::string>{"Minion_A", "Minion_B"}));
  EXPECT_EQ(config->GetSpawnCharacterData().GetDataById("Minion_B")->level, 2);
  EXPECT_DOUBLE_EQ(config->GetConditionTimeData().GetDataById("Wait_2")->time, 2.5);
  EXPECT_EQ(config->GetRawData().GetDataById("Nope"), nullptr);
  ASSERT_NE(config->GetEquipmentDataReader().GetEquip("Pickaxe"), nullptr);
  EXPECT_EQ(config->GetEquipmentDataReader().GetEquip("Sword"), nullptr);
  EXPECT_EQ(DataConfigLoader::Instance(), config);
}

// Each broken table gives exactly its own error lines and leaves only its own reader or
// index empty: the maps and the tables loaded after it are still there.
TEST_F(DataConfigLoaderTest, AFailingStepLeavesOnlyItsOwnPartEmpty) {
  using Check = std::function<void(DataConfigLoader&)>;
  // One start-up with a damaged input: changes edits a copy of the tables, prefs fills the
  // preference store, errors holds a fragment of each expected log line in order, and check looks
  // at the affected part.
  struct Case {
    const char* name;
    Changes changes;
    Prefs prefs;
    std::vector<const char*> errors;
    Check check;
  };
  const std::string levelHeader = "#level\tbossId\tbossLevel\tmoney\ttime\tunlockSkillId\tconfigWeapon\tofflineReward\n";
  const std::vector<Case> cases = {
      {"bad cell in LevelConfig",
       {{"Data/LevelConfig.tsv", levelHeader + "1\tGolem\t1\t1,500\t150\tUp_TapDmg_01\tItem_W_Aka\t10\n"}},
       {},
       {"LevelConfig.tsv:2: cell 3 (money): not a whole number: \"1,500\""},
       [](DataConfigLoader& c) { EXPECT_TRUE(c.LevelConfigReader().ConfigData().empty()); }},
      {"repeated level",
       {{"Data/LevelConfig.tsv", levelHeader + "1\tGolem\t1\t5\t150\t\tItem_W_Aka\t10\n1\tYeti\t1\t5\t150\t\tItem_W_Aka\t10\n"}},
       {},
       {"LevelConfig.tsv:3: cell 0 (level): duplicate key \"1\" (first on line 2)"},
       [](DataConfigLoader& c) { EXPECT_TRUE(c.LevelConfigReader().ConfigData().empty()); }},
      {"duplicate resource id",
       {{"Data/Resource.tsv", "#id\tstates\t…\nDirt\t5-Money-5\nDirt\t6-Money-6\n"}},
       {},
       {"Resource.tsv:3: cell 0 (id): duplicate key \"Dirt\" (first on line 2)"},
       [](DataConfigLoader& c) {
         // A repeated id drops the whole resource table, the first Dirt row included, while the
         // rates read from the other file stay.
         EXPECT_TRUE(c.ResourceConfig().empty());
         EXPECT_FALSE(c.ResourceRateConfig().empty());
       }},
      {"blank rate in ResourceRate",
       {{"Data/ResourceRate.tsv", "#id\tunlockLevel\trates\t…\nLand\t1\t50\t\t30\n"}},
       {},
       {"ResourceRate.tsv:2: cell 3 (rate): not a number: \"\""},
       [](DataConfigLoader& c) {
         // Rates and unlock levels come from the same file, so one bad rate empties both indexes.
         // The blank cell stands between 50 and 30, which is an error, unlike the fixture's Gold
         // row that simply has no rates.
         EXPECT_TRUE(c.ResourceRateConfig().empty());
         EXPECT_TRUE(c.ResourceUnlockConfig().empty());
         EXPECT_FALSE(c.ResourceConfig().empty());
       }},
      {"missing PickaxeShop",
       {{"Data/PickaxeShop.tsv", std::nullopt}},
       {},
       {"'Data/PickaxeShop' not found"},
       [](DataConfigLoader& c) { EXPECT_TRUE(c.PickaxeShopReader().PickaxeShopData().empty()); }},
      {"shifted Speed header",
       {{"Data/Speed.tsv", "#level\tname\tvalue\tprice\n1\t1\t1\t0\n"}},
       {},
       {"Speed.tsv:1: header mismatch"},
       [](DataConfigLoader& c) {
         // Each power-up kind has its own table, and a null pointer marks the one that failed to
         // load.
         EXPECT_EQ(c.GetPowerUpTable(DataType::Speed), nullptr);
         EXPECT_NE(c.GetPowerUpTable(DataType::Miners), nullptr);
       }},
      {"badly named map",
       {{"Data/Map/Map1_4.tsv", "Dirt\n"}},
       {},
       {"asset name \"Map1_4\" must be <prefix>_<level>_<sub>"},
       [](DataConfigLoader& c) { EXPECT_TRUE(c.MapConfigDict().empty()); }},
      {"corrupt holeData",
       {},
       {{"holeData", "{levelSize:"}},
       {"Saved \"holeData\" is unreadable"},
       [](DataConfigLoader& c) { EXPECT_EQ(c.GetDataHoleByType(DataType::Size, false)->level, 2); }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // Without table changes the path stays empty, which Restart takes as the fixture folder.
    // Otherwise FixtureCopy replaces its previous temporary folder with a fresh copy, so the edits
    // of one case do not reach the next.
    Restart(test.changes.empty() ? std::filesystem::path() : FixtureCopy(test.changes), test.prefs);
    // The save hub is not made here, so the checks below cover what the configuration hub loads by
    // itself.
    auto& hub = MakeConfig();
    test.check(hub);
    // One bad map name empties the whole map index, so this case alone is excused from the count
    // of three map levels.
    const bool mapsBroken = std::string(test.name) == "badly named map";
    if (!mapsBroken) {
      EXPECT_EQ(hub.MapConfigDict().size(), 3u);
    }
    EXPECT_EQ(hub.SkillBossConfigReader().SkillBossConfig().size(), 8u);  // the last step
    EXPECT_NE(hub.GetItemDataReader().Data(), nullptr);
    if (std::string(test.name) == "corrupt holeData") {
      EXPECT_EQ(Stored("holeData"), "{levelSize:");  // left as it is
    }
    const auto errors = game->Errors();
    // Errors are matched by position and their number must agree, so a follow-up error caused by
    // the first fault fails the case too. The assertion also ends the test before the loop could
    // index past test.errors.
    ASSERT_EQ(errors.size(), test.errors.size()) << (errors.empty() ? "" : errors[0]);
    for (size_t i = 0; i < errors.size(); ++i) EXPECT_NE(errors[i].find(test.errors[i]), std::string::npos) << errors[i];
    // These errors were compared by hand and not through ExpectError, so they are dropped from the
    // log before the next case.
    game->Log().Clear();
  }
}

TEST_F(DataConfigLoaderTest, ResourceLookups) {
  MakeHubs();
  EXPECT_DOUBLE_EQ(*config->GetResourceRate("Land", 1), 50);
  EXPECT_DOUBLE_EQ(*config->GetResourceRate("Land", 2), 40);
  // A resource with no row in the rate table counts as 100 at whatever level is asked.
  for (int level : {1, 7, 1000}) EXPECT_DOUBLE_EQ(*config->GetResourceRate("Unobtainium", level), 100);
  EXPECT_FALSE(config->GetResourceRate("Stone", 3).has_value());
  // Gold does have a rate row, but with no rates in it, so even level 1 is out of range and the
  // default of 100 does not apply.
  EXPECT_FALSE(config->GetResourceRate("Gold", 1).has_value());
  ExpectError("Resource rate of 'Stone' has no level 3 (2 levels)");
  ExpectError("Resource rate of 'Gold' has no level 1 (0 levels)");
  ASSERT_NE(config->GetResourceData("Dirt"), nullptr);
  EXPECT_EQ(config->GetResourceData("Dirt")->size(), 2u);
  // The rate row of Gold does not help here: this lookup goes by the resource table, which lists
  // only Dirt, Rock and TNT.
  EXPECT_EQ(config->GetResourceData("Gold"), nullptr);
}

TEST_F(DataConfigLoaderTest, PowerUpSteps) {
  MakeHubs();
  // with no saved upgrades the player holds step 1
  EXPECT_EQ(config->GetPowerUpByType(DataType::Income, false)->level, 1);
  EXPECT_EQ(config->GetPowerUpByType(DataType::Income, true)->level, 2);
  EXPECT_FALSE(config->GetPowerUpByType(DataType::Size, false).has_value());  // not a power-up kind
  struct Case {
    int savedLevel;
    bool next;
    int expectedLevel;  // 0: nothing
  };
  // Saved level n reads position n - 1, and the next step reads position n. With five steps, saved
  // level 5 still finds position 4, but its next step asks for position 5 and fails; saved level 0
  // asks for position -1.
  for (const Case& c : {Case{3, false, 3}, Case{3, true, 4}, Case{5, false, 5}, Case{5, true, 0}, Case{0, false, 0}}) {
    SCOPED_TRACE(testing::Message() << "saved " << c.savedLevel << (c.next ? " next" : ""));
    auto step = saves->SpeedLocalData()->GetData();
    step.level = c.savedLevel;
    // The saved level is read at each lookup, so the same hub serves all the cases without a
    // restart.
    saves->SpeedLocalData()->Save(step);
    auto found = config->GetPowerUpByType(DataType::Speed, c.next);
    if (c.expectedLevel == 0) {
      EXPECT_FALSE(found.has_value());
    } else {
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(found->level, c.expectedLevel);
    }
  }
  ExpectError("Power-up Speed has no step at position 5 (5 steps)");
  ExpectError("Power-up Speed has no step at position -1 (5 steps)");
}

TEST_F(DataConfigLoaderTest, HoleSteps) {
  MakeHubs();
  // For holes the saved level is itself the position, counted from zero. With nothing saved it is
  // 1, which gives the row of level 2, and the next step gives level 3.
  EXPECT_EQ(config->GetDataHoleByType(DataType::Size, false)->level, 2);
  EXPECT_EQ(config->GetDataHoleByType(DataType::Size, true)->level, 3);
  EXPECT_EQ(config->GetDataHoleByType(DataType::Power, false)->level, 2);
  EXPECT_FALSE(config->GetDataHoleByType(DataType::Speed, false).has_value());

  Restart({}, {{"holeData", R"({"levelSize":4,"levelPower":1})"}});
  auto& hub = MakeConfig();
  // Position 4 is the last of five steps and holds level 5, so the next step would need position
  // 5.
  EXPECT_EQ(hub.GetDataHoleByType(DataType::Size, false)->level, 5);
  EXPECT_FALSE(hub.GetDataHoleByType(DataType::Size, true).has_value());
  ExpectError("Hole Size has no step at position 5 (5 steps)");

  DataLoader::Runtime::Level::DataHoleInGame hole;
  // A default record is written with both levels at 1, which is why an empty store gave the level
  // 2 rows above.
  ASSERT_TRUE(hole.Save({}));
  EXPECT_EQ(Stored("holeData"), R"({"levelSize":1,"levelPower":1})");
}

// Counts are kept per exact id, letter case included. An id that was not collected reads as 0, and
// ClearDataItem drops the counts of both weapons.
TEST_F(DataConfigLoaderTest, WeaponItemCounts) {
  MakeHubs();
  EXPECT_EQ(config->GetAmountItemType("Item_W_Aka"), 0);
  config->CollectItem("Item_W_Aka");
  config->CollectItem("Item_W_Aka");
  config->CollectItem("Item_W_Laser");
  EXPECT_EQ(config->GetAmountItemType("Item_W_Aka"), 2);
  EXPECT_EQ(config->GetAmountItemType("item_w_aka"), 0);
  config->ClearDataItem();
  EXPECT_EQ(config->GetAmountItemType("Item_W_Aka"), 0);
  EXPECT_EQ(config->GetAmountItemType("Item_W_Laser"), 0);
}

// The list starts with the configured weapons that were not collected, in table order, followed by
// the collected ones, each once. Collecting Item_W_Aka twice therefore moves it behind
// Item_W_Laser instead of listing it twice. A name that is empty or unknown is left out with one
// warning.
TEST_F(DataConfigLoaderTest, FightOptionsListConfiguredThenCollectedWeapons) {
  struct Case {
    const char* name;
    int level;
    std::vector<const char*> collected;
    std::vector<std::string> expected;
    int warnings;
  };
  const std::vector<Case> cases = {
      {"nothing collected", 1, {}, {"Item_W_Aka", "Item_W_Laser"}, 0},
      {"a configured weapon collected twice", 1, {"Item_W_Aka", "Item_W_Aka"}, {"Item_W_Laser", "Item_W_Aka"}, 0},
      {"another weapon collected", 1, {"Item_W_Meteorite"}, {"Item_W_Aka", "Item_W_Laser", "Item_W_Meteorite"}, 0},
      {"collected in first-collected order", 1, {"Item_W_Meteorite", "Item_W_Aka"}, {"Item_W_Laser", "Item_W_Meteorite", "Item_W_Aka"}, 0},
      {"an empty name in the weapon cell", 2, {}, {"Item_W_Aka", "Item_W_Laser"}, 1},
      {"a collected name that is no item", 1, {"Item_W_Nope"}, {"Item_W_Aka", "Item_W_Laser"}, 1},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // Fresh hubs for each case keep collected weapons and logged warnings from carrying over.
    MakeHubs();
    // The saved level selects the row whose weapon cell supplies the configured weapons.
    saves->LevelSaveData()->Save({test.level, 1});
    for (const char* name : test.collected) config->CollectItem(name);
    std::vector<std::string> ids;
    for (const auto& item : config->GetDataFillItemOption()) ids.push_back(item->id);
    EXPECT_EQ(ids, test.expected);
    EXPECT_EQ(game->Log().Count(Engine::LogLevel::Warning), test.warnings);
  }
  // The log belongs to the runtime of the last iteration, so the case with the unknown name has to
  // stay last in the list.
  EXPECT_TRUE(game->Log().Contains("Level 1: collected weapon \"Item_W_Nope\" is not an item id; skipped"));
}

// The bomb damage starts from the scene value 5 and only moves up: 3 leaves it at 5, 12 raises it,
// and the later 8 leaves it at 12.
TEST_F(DataConfigLoaderTest, BombDamageRisesToTheLargestHitPoints) {
  Restart();
  auto& hub = MakeConfig(5);
  hub.NoteBlockHitPoints(3);
  EXPECT_FLOAT_EQ(hub.DmgBoomLevel, 5);
  hub.NoteBlockHitPoints(12);
  hub.NoteBlockHitPoints(8);
  EXPECT_FLOAT_EQ(hub.DmgBoomLevel, 12);
}

TEST_F(DataConfigLoaderTest, ASecondHubIsDiscardedAndTheFirstStays) {
  Restart();
  auto& first = MakeConfig();
  // Held through a Ref, which turns false once the node is gone; a plain reference could not be
  // tested after that.
  Engine::Ref<Engine::Node> second = &Rt().MakeNode("Config again");
  second->Attach<DataConfigLoader>();
  game->Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(DataConfigLoader::Instance(), &first);
  EXPECT_EQ(game->Log().CountContaining("A second DataConfigLoader", Engine::LogLevel::Warning), 1);
}

TEST_F(DataConfigLoaderTest, FirstFrameRecordsOpenGameAndWinResetsTheCrew) {
  for (bool clear : {true, false}) {
    SCOPED_TRACE(clear ? "cleared on win" : "kept on win");
    Restart();
    // Switched on before the hubs exist and the first frame runs, so that the analytics line is
    // among those kept.
    Rt().GetTrace().KeepLines(50);
    // MakeHubs would leave the clear flag at its default of true, so the hubs are made by hand, in
    // the same order.
    config = &MakeConfig(0, clear);
    saves = &MakeSaves();
    auto crew = saves->MinerInformationLocalData()->GetData();
    // The loaded crew already has one active miner, so adding B makes two. Clearing on a win goes
    // back to one active miner and no idle ones.
    crew.minersActive.push_back({"B", 4, std::nullopt});
    crew.minersIdle.push_back({"C", 2, std::nullopt});
    saves->MinerInformationLocalData()->Save(crew);
    game->Frames(1);
    const auto& lines = Rt().GetTrace().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "analytics open_game"), lines.end());
    // The reset is set off by a notice on the shared observer, not by a call on the hub.
    Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance().Notify(Quillfen::GameFlow::GameFlowKey::Win);
    const auto after = saves->MinerInformationLocalData()->GetData();
    EXPECT_EQ(after.minersActive.size(), clear ? 1u : 2u);
    EXPECT_EQ(after.minersIdle.size(), clear ? 0u : 1u);
  }
}

TEST_F(DataConfigLoaderTest, GlobalDataCountersResetPerLevel) {
  Restart();
  MakeConfig();
  using DataLoader::Runtime::GlobalData;
  // These are static values that do not belong to a hub, so they keep what a test writes until
  // something resets them.
  GlobalData::timeSpentPlay = 12;
  GlobalData::totalTapCubeInLevel = 40;
  GlobalData::levelCurrentPlay = 3;
  GlobalData::ResetParamLog();
  EXPECT_EQ(GlobalData::timeSpentPlay, 0);
  EXPECT_EQ(GlobalData::totalTapCubeInLevel, 0);
  EXPECT_EQ(GlobalData::levelCurrentPlay, 3);  // kept by the per-level reset
  EXPECT_EQ(GlobalData::level, 1);
  Restart();  // the process reset puts everything back
  EXPECT_EQ(GlobalData::levelCurrentPlay, 0);
}

// The shipped tables load through the game's own readers without a single problem line.
TEST_F(DataConfigLoaderTest, TheShippedTablesLoadCleanly) {
  // Most checks below ask for parts that are not empty instead of exact sizes, so adding rows to a
  // shipped table does not break them; the boss skills must still number eight.
  MakeHubs(ORECREW_SOURCE_ASSETS);
  EXPECT_EQ(game->Log().Count(Engine::LogLevel::Warning), 0);
  EXPECT_FALSE(config->MapConfigDict().empty());
  EXPECT_FALSE(config->LevelConfigReader().ConfigData().empty());
  EXPECT_FALSE(config->ResourceConfig().empty());
  EXPECT_FALSE(config->ResourceRateConfig().empty());
  EXPECT_FALSE(config->PickaxeShopReader().PickaxeShopData().empty());
  EXPECT_EQ(config->SkillBossConfigReader().SkillBossConfig().size(), 8u);
  for (auto type : {DataType::Speed, DataType::Miners, DataType::Income}) EXPECT_NE(config->GetPowerUpTable(type), nullptr);
  // With nothing saved the next step is position 2, so the shipped Size table needs at least three
  // steps.
  EXPECT_TRUE(config->GetDataHoleByType(DataType::Size, true).has_value());
  EXPECT_FALSE(saves->SoliderConfigData().empty());
  EXPECT_TRUE(saves->PickaxeUnlockedLocalData()->GetPickaxeSelected().has_value());
}

}  // namespace
