// The unit, shop, pickaxe, boss-skill and item tables: clamped level data, name lookups by
// containment, the optional pickaxe cell and the weapon-damage skill fixed at first lookup.
#include <gtest/gtest.h>

#include "HubTest.h"
#include "game/save/BossCollectionLocalData.h"

namespace {

using DataLoader::Runtime::CharacterData;
using DataLoader::Runtime::ObjectData;

// Checks lookups in the unit, equipment, shop, pickaxe, boss-skill and item tables, each of which
// treats a bad level or name in its own way. Most tests read the tables through config; the ones
// about boss skills also add bosses through saves, since a collected boss changes what later
// lookups return. Tests with a broken table call MakeHubs over an edited copy and then claim the
// logged errors.
class UnitAndShopTablesTest : public Testing::HubTest {};

TEST_F(UnitAndShopTablesTest, LevelDataIsClampedToTheList) {
  CharacterData unit;
  unit.name = "Solider_Test";
  for (double dmg : {1.0, 2.0, 3.0}) {
    ObjectData level;
    level.info.dmg = dmg;
    unit.data.push_back(level);
  }
  struct Case {
    int level;
    double dmg;
  };
  // The level is an index from zero here, and dmg is the index plus one. Numbers below 0 give the
  // first entry and numbers past the end the last, so 7 becomes index 2 with dmg 3.
  for (const Case& c : {Case{0, 1}, Case{-3, 1}, Case{1, 2}, Case{2, 3}, Case{7, 3}}) {
    SCOPED_TRACE(c.level);
    EXPECT_DOUBLE_EQ(unit.GetLevelData(c.level)->info.dmg, c.dmg);
  }
  unit.data.clear();
  EXPECT_EQ(unit.GetLevelData(0), nullptr);
  ExpectError("Unit data 'Solider_Test' has no levels");
}

TEST_F(UnitAndShopTablesTest, EquipmentLevelsCountFromOne) {
  MakeHubs();
  const auto* pickaxe = config->GetEquipmentDataReader().GetEquip("Pickaxe");
  ASSERT_NE(pickaxe, nullptr);
  EXPECT_DOUBLE_EQ(pickaxe->GetDataLevel(2)->dmg, 2);
  // Unlike unit levels, equipment levels are not clamped: with two levels, both 3 and 0 give null
  // and an error.
  EXPECT_EQ(pickaxe->GetDataLevel(3), nullptr);
  EXPECT_EQ(pickaxe->GetDataLevel(0), nullptr);
  ExpectError("Equipment 'Pickaxe' has no level 3 (2 levels)");
  ExpectError("Equipment 'Pickaxe' has no level 0 (2 levels)");
}

TEST_F(UnitAndShopTablesTest, UnitDataIsReadStrictly) {
  // The misspelt member dmgg rejects the whole file instead of being ignored, which would leave
  // dmg unset without notice.
  MakeHubs(FixtureCopy({{"Data/Soliders/Solider_Knight.json", R"({"data":[{"info":{"name":"Knight","dmgg":3}}]})"}}));
  ExpectError("Solider_Knight.json: data[0].info.dmgg: unknown member");
  ASSERT_EQ(saves->SoliderConfigData().size(), 1u);  // the archer still loads
  EXPECT_EQ(saves->SoliderConfigData()[0]->name, "Solider_Archer");
}

TEST_F(UnitAndShopTablesTest, SoldierShopFindsANameContainedInTheId) {
  MakeHubs();
  const auto& shop = *config->GetShopData().GetData();
  struct Case {
    const char* id;
    const char* name;  // nullptr: nothing
  };
  // The shop name must occur inside the id with the same letter case. "ArcherKnight" contains both
  // names, and Knight is the one returned.
  for (const Case& c : {Case{"Knight", "Knight"}, Case{"Archer(copy)", "Archer"}, Case{"ArcherKnight", "Knight"},
                        Case{"S2", nullptr}, Case{"knight", nullptr}}) {
    SCOPED_TRACE(c.id);
    const auto* entry = shop.GetElementShopData(c.id);
    if (!c.name) {
      EXPECT_EQ(entry, nullptr);
    } else {
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->name, c.name);
    }
  }
  EXPECT_EQ(shop.data[1].level1.size(), 1u);
  EXPECT_TRUE(shop.data[1].level2.empty());  // the row ends before its last cell
}

TEST_F(UnitAndShopTablesTest, PickaxeRowsInTableOrder) {
  MakeHubs();
  const auto& pickaxes = config->PickaxeShopReader();
  ASSERT_EQ(pickaxes.PickaxeShopData().size(), 2u);
  EXPECT_EQ(pickaxes.PickaxeShopData()[0].name, "Level_1");
  EXPECT_FALSE(pickaxes.GetPickaxeShopData("Level_1")->abilities.has_value());  // six cells
  EXPECT_EQ(pickaxes.GetPickaxeShopData("Level_2")->abilities, std::optional<std::string>("Spark"));
  EXPECT_DOUBLE_EQ(pickaxes.GetPickaxeShopData("Level_2")->levelUnlock, 2);
  EXPECT_EQ(pickaxes.GetPickaxeShopData("Level_3"), nullptr);

  // Both faulty rows are reported in one load, so reading goes on after the first error, yet no
  // row is kept. The missing "Level_1" error comes from a lookup made while the hubs start, as the
  // test makes none itself.
  MakeHubs(FixtureCopy({{"Data/PickaxeShop.tsv",
                         "#name\tdamage\tmoneyUnlock\tadsUnlock\tdamageBoss\tlevelUnlock\tabilities\n"
                         "Level_1\t1\t0\t0\t1\t1\nLevel_1\t2\t0\t0\t1\t2\nLevel_3\t2\t0\t0\t1\t2.5\n"}}));
  ExpectError("PickaxeShop.tsv:3: cell 0 (name): duplicate key \"Level_1\" (first on line 2)");
  ExpectError("PickaxeShop.tsv:4: cell 5 (levelUnlock): not a whole number: \"2.5\"");
  ExpectError("The pickaxe shop has no row \"Level_1\"");
  EXPECT_TRUE(config->PickaxeShopReader().PickaxeShopData().empty());
}

TEST_F(UnitAndShopTablesTest, BossSkillCountsOnlyOnceItsBossIsCollected) {
  MakeHubs();
  const auto& skills = config->SkillBossConfigReader();
  EXPECT_DOUBLE_EQ(skills.GetBossSkillConfig("Up_Income_01")->value, 25);
  EXPECT_EQ(skills.GetBossSkillConfig("Up_Nope"), nullptr);
  EXPECT_EQ(skills.GetBossSkillInCollection("Up_Income_01"), nullptr);
  // The second value names the skill that the boss brings; from here on the collection lookup
  // finds it.
  saves->BossCollectionLocalData()->AddBossToCollection({"Ogre", "Up_Income_01"});
  ASSERT_NE(skills.GetBossSkillInCollection("Up_Income_01"), nullptr);
  EXPECT_EQ(skills.GetBossSkillInCollection("Up_Income_01")->description, "Income +25%");
}

TEST_F(UnitAndShopTablesTest, ItemsKeepTheWeaponBonusOfTheirFirstLookup) {
  MakeHubs();
  auto& items = config->GetItemDataReader();
  auto laser = items.GetItemById("Item_W_Laser");  // before the skill: no bonus
  saves->BossCollectionLocalData()->AddBossToCollection({"Yeti", "Up_WeaponDmg_01"});  // value 20
  auto aka = items.GetItemById("Item_W_Aka");
  ASSERT_NE(aka, nullptr);
  EXPECT_DOUBLE_EQ(aka->element.dmg, 60);  // 50 + 20% of 50
  // A repeated lookup gives the same object, so the bonus is not added a second time.
  EXPECT_EQ(items.GetItemById("Item_W_Aka"), aka);
  // The skill is active by now, but the laser keeps its 2 from the first lookup; a new calculation
  // would give 2.4.
  EXPECT_DOUBLE_EQ(items.GetItemById("Item_W_Laser")->element.dmg, 2);
  EXPECT_EQ(items.GetItemById("Item_W_Laser"), laser);
  EXPECT_DOUBLE_EQ(items.Data()->data[0].element.dmg, 50);  // the table itself is unchanged
  EXPECT_EQ(items.GetItemById("Item_W_Nope"), nullptr);
}

}  // namespace
