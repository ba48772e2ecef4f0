// The progress records' operations and the topics they publish.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <limits>
#include <regex>

#include "game/core/ObserverKey.h"
#include "game/save/AttemptLocalData.h"
#include "game/save/BossCollectionLocalData.h"
#include "game/save/LevelRecords.h"
#include "game/save/MinerInformationLocalData.h"
#include "game/save/MoneyLocalData.h"
#include "game/save/PickaxeUnlockedLocalData.h"
#include "game/save/ResourceLocalData.h"
#include "game/save/SoliderRecords.h"
#include "game/save/VersionLocalData.h"
#include "engine/core/AppInfo.h"
#include "tests/game/config/HubTest.h"

namespace {

namespace LocalData = DataLoader::Runtime::LocalData;
using Const::ObserverKey;
using Testing::TopicLog;

// Runs the operations of the progress records and checks their three effects: the value in memory,
// the text in the store and the topics sent to observers. A TopicLog counts the notices of one
// topic and keeps their payloads, so it is made before the change it should see. Tests on stored
// records call MakeHubs first; those on the crew value and on the miner ids work on plain values
// without hubs.
class ProgressRecordsTest : public Testing::HubTest {};

TEST_F(ProgressRecordsTest, SimpleCountersOnAnEmptyStore) {
  MakeHubs();
  TopicLog slots{ObserverKey::CHANGE_SOLIDER_SLOT_UNLOCKED};
  EXPECT_EQ(saves->MoneyLocalData()->GetMoney(), 0);
  EXPECT_EQ(saves->LevelSaveData()->GetCurrentLevel(), 1);
  // AddSlot returns the new total: the default 1 becomes 2, is stored at once and is announced
  // once.
  EXPECT_EQ(saves->SoliderSlotLocalData()->AddSlot(), 2);
  EXPECT_EQ(Stored("SlotUnlocked"), "2");
  EXPECT_EQ(slots.Count(), 1u);

  auto& attempts = *saves->AttemptLocalData();
  attempts.AddAttemptCount();
  // The reset stands between one add and three more, so the stored count has to be 3; without a
  // working reset it would be 4.
  attempts.ResetAttemptCount();
  for (int i = 0; i < 3; ++i) attempts.AddAttemptCount();
  EXPECT_EQ(Stored("AttemptCount"), "3");

  saves->SoliderLocalData()->Save({{"S1", "Knight", "Common", 2, 1}});
  // A soldier is saved first, so the empty list in the store can only come from Reset, which
  // writes a list and does not drop the key.
  saves->SoliderLocalData()->Reset();
  EXPECT_EQ(Stored("SaveSolider"), "[]");
}

TEST_F(ProgressRecordsTest, SavesPublishTheirTopics) {
  MakeHubs();
  TopicLog money{ObserverKey::CHANGE_MONEY};
  TopicLog level{ObserverKey::LEVEL_CHANGE};
  saves->MoneyLocalData()->AddMoney(3);
  saves->LevelSaveData()->Save({2, 1});
  EXPECT_EQ(money.Count(), 1u);
  EXPECT_EQ(level.Count(), 1u);
  // The money topic carries no payload, so a listener has to ask the record for the amount.
  EXPECT_FALSE(money.payloads[0].has_value());
}

TEST_F(ProgressRecordsTest, ResourcesCountAndPublishTheirId) {
  MakeHubs();
  TopicLog changes{ObserverKey::CHANGE_RESOURCE};
  auto& resources = *saves->ResourceLocalData();
  resources.AddResource("Gold", 5);
  resources.AddResource("Gold", 5);
  EXPECT_EQ(resources.GetResource("Gold"), 10);
  EXPECT_EQ(resources.GetResource("Land"), 0);
  ASSERT_EQ(changes.Count(), 2u);
  // The cast throws unless the payload is exactly a std::string; a character pointer with the same
  // letters would fail here.
  for (const auto& payload : changes.payloads) EXPECT_EQ(std::any_cast<std::string>(payload), "Gold");
  // Land goes from 0 to the int limit, and one more must leave it there. The notices were counted
  // above, so these two adds do not disturb that check.
  resources.AddResource("Land", std::numeric_limits<int>::max());
  resources.AddResource("Land", 1);
  EXPECT_EQ(resources.GetResource("Land"), std::numeric_limits<int>::max());
  EXPECT_EQ(Stored("Resource"), R"({"Resources":{"Gold":10,"Land":2147483647}})");
  // This table comes from the configuration hub; MakeHubs has made one, so the pointer is set.
  ASSERT_NE(resources.soliderData, nullptr);
  EXPECT_EQ(resources.soliderData->data[0].itemsUnlock[0].id, "Land");
}

TEST_F(ProgressRecordsTest, PickaxesOwnedAndSelected) {
  MakeHubs();
  TopicLog changes{ObserverKey::CHANGE_PICKAXE};
  auto& pickaxes = *saves->PickaxeUnlockedLocalData();
  // The optional can be read directly here because the default list holds Level_1 as selected.
  EXPECT_EQ(pickaxes.GetPickaxeSelected()->name, "Level_1");
  EXPECT_TRUE(Store().Has("MinerNumberKey"));
  EXPECT_FALSE(Store().Has("PickaxeUnlocked"));  // the default lives in memory until the first save
  pickaxes.AddPickaxeUnlockedData({"Level_2", 2.5, 4, false});
  // The whole second entry is ignored: the damage stays 2.5 instead of 9, and its selected flag
  // does not take the selection from Level_1.
  pickaxes.AddPickaxeUnlockedData({"Level_2", 9, 9, true});  // owned already: nothing
  EXPECT_DOUBLE_EQ(pickaxes.GetPickaxeData("Level_2")->damage, 2.5);
  pickaxes.SetPickaxeSelected("Level_2");
  EXPECT_EQ(pickaxes.GetPickaxeSelected()->name, "Level_2");
  EXPECT_FALSE(pickaxes.GetPickaxeData("Level_1")->isSelected);
  // An unknown name still clears the old choice: Level_2 loses its mark and nothing replaces it.
  // Callers therefore have to expect an empty optional.
  pickaxes.SetPickaxeSelected("nope");
  EXPECT_FALSE(pickaxes.GetPickaxeSelected().has_value());
  EXPECT_FALSE(pickaxes.CheckExistPickaxe("nope"));
  // Four changing calls were made above, but only two notices may be sent.
  EXPECT_EQ(changes.Count(), 2u);
}

TEST_F(ProgressRecordsTest, AnOwnedSoldierOnlyChangesItsLevel) {
  MakeHubs();
  auto& owned = *saves->SoliderUnlockedLocalData();
  owned.AddSoliderInfo({"Knight", 1, 2});
  owned.AddSoliderInfo({"Archer", 1, 0});
  // The second Knight brings level 5 and tier 9: the level is taken, the tier stays 2, and no
  // third entry appears.
  owned.AddSoliderInfo({"Knight", 5, 9});
  EXPECT_TRUE(owned.CheckExistSolider("Knight"));
  EXPECT_FALSE(owned.CheckExistSolider("knight"));
  EXPECT_EQ(owned.GetSoliderSaveData("Knight")->level, 5);
  EXPECT_EQ(owned.GetSoliderSaveData("Knight")->tier, 2);
  EXPECT_EQ(owned.GetData().size(), 2u);
}

TEST_F(ProgressRecordsTest, BossCollectionKeepsEachBossOnce) {
  MakeHubs({}, {{"BossCollectionUnlocked", R"([{"bossId":"Golem","skillId":"Up_TapDmg_01"}])"}});
  auto& bosses = *saves->BossCollectionLocalData();
  EXPECT_TRUE(bosses.IsCheckSkillExist("Up_TapDmg_01"));  // built from the saved bosses
  bosses.AddBossToCollection({"Yeti", "Up_SpdMine_01"});
  // A known boss is dropped together with its new skill, so Up_Other must not count as owned.
  // Golem and Yeti make the two entries.
  bosses.AddBossToCollection({"Yeti", "Up_Other"});
  EXPECT_EQ(bosses.GetData().size(), 2u);
  EXPECT_TRUE(bosses.IsCheckBossExist("Yeti"));
  EXPECT_TRUE(bosses.IsCheckSkillExist("Up_SpdMine_01"));
  EXPECT_FALSE(bosses.IsCheckSkillExist("Up_Other"));
}

TEST_F(ProgressRecordsTest, NewMinerIdsAreNotHeldByAnyMiner) {
  auto crew = [](std::vector<std::string> active, std::vector<std::string> idle) {
    LocalData::MinerInformations c;
    for (auto& id : active) c.minersActive.push_back({id, 1, std::nullopt});
    for (auto& id : idle) c.minersIdle.push_back({id, 1, std::nullopt});
    return c;
  };
  struct Case {
    LocalData::MinerInformations miners;
    const char* expected;
  };
  // While an id is held, 50 is appended: X, X50, X5050. Active and idle miners both count. In the
  // fourth case X50 stands before X, so a single forward pass would change X to X50 after passing
  // the miner that holds it; the list has to be searched again after each change.
  const Case cases[] = {
      {crew({}, {}), "X"},
      {crew({"X"}, {}), "X50"},
      {crew({"X"}, {"X50"}), "X5050"},
      {crew({"X50", "X"}, {}), "X5050"},  // a later miner's id already taken earlier in the list
      {crew({"Y"}, {"X"}), "X50"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.miners.GetIdMinerRandom("X"), c.expected);
}

TEST_F(ProgressRecordsTest, CrewOperationsPreferActiveMiners) {
  LocalData::MinerInformations c;
  // B is in both lists with different levels, 3 and 6, so each call below shows which of the two
  // it picked.
  c.minersActive = {{"A", 2, std::nullopt}, {"B", 3, std::nullopt}};
  c.minersIdle = {{"B", 6, std::nullopt}, {"C", 1, std::nullopt}};
  // The highest level is searched in both lists, and here the idle B has it. A crew without miners
  // gives 0.
  EXPECT_EQ(c.GetLevelMaxMiner(), 6);
  EXPECT_EQ(LocalData::MinerInformations{}.GetLevelMaxMiner(), 0);
  EXPECT_TRUE(c.IsActive("A"));
  EXPECT_FALSE(c.IsActive("C"));
  c.ChangeMinerInformation({"B", 4, std::nullopt});
  EXPECT_EQ(c.minersActive[1].level, 4);
  EXPECT_EQ(c.minersIdle[0].level, 6);
  // Despite its name this call also writes: it finds the miner by id, gives it the level 5 and
  // returns a pointer to the list's own element. The pointer is used only before the removals
  // below.
  auto* updated = c.GetMinerInformation({"C", 5, std::nullopt});
  ASSERT_NE(updated, nullptr);
  EXPECT_EQ(updated, &c.minersIdle[1]);
  EXPECT_EQ(updated->level, 5);
  EXPECT_EQ(c.GetMinerInformation({"Z", 1, std::nullopt}), nullptr);
  // Each call removes one miner. The first takes the active B and leaves the idle one, which only
  // the second call reaches.
  c.RemoveMinerInformation("B");
  EXPECT_EQ(c.minersActive.size(), 1u);
  EXPECT_EQ(c.minersIdle.size(), 2u);
  c.RemoveMinerInformation("B");
  EXPECT_EQ(c.minersIdle.size(), 1u);
}

TEST_F(ProgressRecordsTest, MinerIdsAreTicksAndAProduct) {
  const std::regex shape(R"(^\d+#-?\d+$)");
  EXPECT_EQ(LocalData::MinerInformationLocalData::MinerId(10, 10, 100), "10#1000");
  const int64_t big = std::numeric_limits<int64_t>::max();
  // The product does not fit 64 bits. Unsigned arithmetic makes the wrap well defined, where
  // signed overflow is not: (2^63 - 1) * 999 leaves 2^63 - 999, so this one stays positive.
  const std::string wrapped = LocalData::MinerInformationLocalData::MinerId(big, big, 999);
  EXPECT_TRUE(std::regex_match(wrapped, shape)) << wrapped;
  EXPECT_EQ(wrapped, fmt::format("{}#{}", big, static_cast<int64_t>(static_cast<uint64_t>(big) * 999u)));
  const std::string made = LocalData::MinerInformationLocalData::NewMinerId();
  EXPECT_TRUE(std::regex_match(made, shape)) << made;
  const auto ticks = Rt().GetClock().TicksSinceYear1();
  // This holds only if the clock gives the same ticks to both calls; no frame is run between them.
  EXPECT_EQ(made.substr(0, made.find('#')), std::to_string(ticks));
  // the product wraps for today's ticks: it is the id of some factor from 100 to 999
  bool found = false;
  // The factor used is not known, so all 900 are tried until one gives the same id.
  for (int factor = 100; factor <= 999 && !found; ++factor)
    found = LocalData::MinerInformationLocalData::MinerId(ticks, ticks, factor) == made;
  EXPECT_TRUE(found) << made;
}

TEST_F(ProgressRecordsTest, VersionIsComparedWithTheApplication) {
  MakeHubs();
  auto& version = *saves->VersionLocalData();
  EXPECT_EQ(version.GetData(), "0.0");
  // The default 0.0 must not pass for the running version; only after the save do the two agree.
  EXPECT_FALSE(version.CompareGameVersion());
  version.SaveCurrentVersion();
  EXPECT_TRUE(version.CompareGameVersion());
  // The version is stored as JSON text, hence the quotes around it.
  EXPECT_EQ(Stored("GameVersion"), "\"" + std::string(Engine::AppInfo::VersionText()) + "\"");
}

}  // namespace
