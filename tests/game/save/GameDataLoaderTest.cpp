// The saved-progress hub: soldier unit data by contained name, the income multiplier of the
// collected income skill, and creation when the tables or the configuration hub are missing.
#include <gtest/gtest.h>

#include "game/core/ObserverKey.h"
#include "game/save/BossCollectionLocalData.h"
#include "game/save/MoneyLocalData.h"
#include "game/save/PickaxeUnlockedLocalData.h"
#include "game/save/ResourceLocalData.h"
#include "tests/game/config/HubTest.h"

namespace {

class GameDataLoaderTest : public Testing::HubTest {};

TEST_F(GameDataLoaderTest, SoldierUnitDataByContainedName) {
  MakeHubs();
  ASSERT_EQ(saves->SoliderConfigData().size(), 2u);
  struct Case {
    const char* id;
    int level;
    double dmg;  // < 0: nothing
  };
  for (const Case& c : {Case{"Knight", 0, 10}, Case{"Knight", 2, 30}, Case{"Arch", 7, 21},
                        Case{"Solider", 1, 14},  // contained in both names: the first in load order
                        Case{"Ninja", 0, -1}}) {
    SCOPED_TRACE(c.id);
    const auto* data = saves->GetSoliderConfigData(c.id, c.level);
    if (c.dmg < 0) {
      EXPECT_EQ(data, nullptr);
    } else {
      ASSERT_NE(data, nullptr);
      EXPECT_DOUBLE_EQ(data->info.dmg, c.dmg);
    }
  }
}

TEST_F(GameDataLoaderTest, IncomeMultiplierFollowsTheIncomeTopic) {
  MakeHubs();
  EXPECT_DOUBLE_EQ(saves->GetIncomeMultiplier(), 1);
  saves->BossCollectionLocalData()->AddBossToCollection({"Ogre", "Up_Income_01"});
  EXPECT_DOUBLE_EQ(saves->GetIncomeMultiplier(), 1);  // only recomputed on "Income"
  Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance().Notify(Const::ObserverKey::INCOME_KEY);
  EXPECT_DOUBLE_EQ(saves->GetIncomeMultiplier(), 1.25);

  MakeHubs({}, {{"BossCollectionUnlocked", R"([{"bossId":"Ogre","skillId":"Up_Income_01"}])"}});
  EXPECT_DOUBLE_EQ(saves->GetIncomeMultiplier(), 1.25);
}

TEST_F(GameDataLoaderTest, WithoutPickaxeShopTheOwnedListStartsEmpty) {
  MakeHubs(FixtureCopy({{"Data/PickaxeShop.tsv", std::nullopt}}));
  ExpectError("'Data/PickaxeShop' not found");
  ExpectError("The pickaxe shop has no row \"Level_1\": the owned pickaxes start empty");
  ASSERT_NE(saves->PickaxeUnlockedLocalData(), nullptr);
  EXPECT_TRUE(saves->PickaxeUnlockedLocalData()->GetData().empty());  // reported once only
  EXPECT_FALSE(saves->PickaxeUnlockedLocalData()->GetPickaxeSelected().has_value());
  EXPECT_NE(saves->AttemptLocalData(), nullptr);
}

TEST_F(GameDataLoaderTest, RecordsAreMadeEvenWithoutTheConfigurationHub) {
  Restart();
  saves = &MakeSaves();
  ExpectError("DataConfigLoader == null", 3);  // the resource and pickaxe records, the income multiplier
  EXPECT_EQ(saves->ResourceLocalData()->soliderData, nullptr);
  EXPECT_TRUE(saves->PickaxeUnlockedLocalData()->GetData().empty());
  ExpectError("DataConfigLoader == null");
  EXPECT_TRUE(saves->MoneyLocalData()->AddMoney(1));
}

}  // namespace
