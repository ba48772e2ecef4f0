// The upgrade buttons: the price with the cost skill, buying with money, the advert offer after
// the first level, the miner limit, the reset after a won level, and which step is offered at
// first run, after a purchase, after a restart and past the end of the table.
#include "game/economy/PowerUpPresenter.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <any>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/config/GlobalData.h"
#include "game/core/GameFlowKey.h"
#include "game/core/ObserverKey.h"
#include "game/economy/MoneyPresenter.h"
#include "game/save/BossCollectionLocalData.h"
#include "game/save/LevelRecords.h"
#include "game/save/MinerInformationLocalData.h"
#include "game/save/MoneyLocalData.h"
#include "game/save/PowerUpRecords.h"
#include "tests/game/config/HubTest.h"

namespace {

using DataLoader::Runtime::DataType;
using DataLoader::Runtime::GlobalData;
using DataLoader::Runtime::PowerUp::PowerUpData;
using Engine::Node;
using Testing::TopicLog;

constexpr const char* kTutorial = "TutorialController == null";

// A speed table whose second row (the first upgrade) costs `price`.
std::string SpeedTable(double price) {
  return fmt::format("#name\tlevel\tvalue\tprice\n1\t1\t1\t0\n2\t2\t1.1\t{}\n3\t3\t1.2\t200\n", price);
}

class PowerUpPresenterTest : public Testing::HubTest {
 protected:
  struct Setup {
    int money = 0;
    int level = 1;
    std::string speedTable;  // empty: the fixture's
    bool costSkill = false;  // the collected cost skill (90 %)
    Prefs prefs;             // more saved records

    Setup& Money(int m) { return money = m, *this; }
    Setup& Level(int l) { return level = l, *this; }
    Setup& SpeedTable(std::string t) { return speedTable = std::move(t), *this; }
    Setup& CostSkill() { return costSkill = true, *this; }
    Setup& Saved(Prefs p) { return prefs = std::move(p), *this; }
  };

  void Start(DataType type, const Setup& setup) {
    Prefs prefs = setup.prefs;
    prefs["money"] = fmt::format(R"({{"money":{}}})", setup.money);
    prefs["LevelKey"] = fmt::format(R"({{"level":{},"subLevel":1}})", setup.level);
    const auto assets = setup.speedTable.empty() ? std::filesystem::path{} : FixtureCopy({{"Data/Speed.tsv", setup.speedTable}});
    MakeHubs(assets, std::move(prefs));
    if (setup.costSkill) saves->BossCollectionLocalData()->AddBossToCollection({"Boss_Troll", "Up_CostUpgrade_01"});

    Node& counter = Rt().MakeNode("MoneyCounter");
    counter.Attach<MoneyPresenter>().txtMoney = &counter.Attach<Engine::UiText>();

    Node& node = Rt().MakeNode("Upgrade");
    button = &node.Attach<Engine::UiButton>();
    presenter = &node.Attach<PowerUpPresenter>();
    presenter->type = type;
    presenter->btnCLick = button;
    presenter->info = &Rt().MakeNode("Value", &node).Attach<Engine::UiText>();
    presenter->txtCoinUpgrade = &Rt().MakeNode("Price", &node).Attach<Engine::UiText>();
    presenter->txtLevel = &Rt().MakeNode("Level", &node).Attach<Engine::UiText>();
    presenter->iconMoney = &Rt().MakeNode("Coin", &node);
    presenter->iconWatchAds = &Rt().MakeNode("Ads", &node);
    presenter->upgradeStatusObj = &Rt().MakeNode("Usable", &node);
    GlobalData::ResetParamLog();
    game->Frames(1);
  }
  // The same store in a new game, as after closing and opening it.
  void Reopen(DataType type) {
    Setup setup;
    for (const auto& key : Store().Keys()) setup.prefs[key] = *Store().Text(key);
    setup.money = saves->MoneyLocalData()->GetData().money;
    Start(type, setup);
  }
  int Money() { return saves->MoneyLocalData()->GetData().money; }
  PowerUpData Saved(DataType type) {
    if (type == DataType::Speed) return saves->SpeedLocalData()->GetData();
    if (type == DataType::Income) return saves->IncomeLocalData()->GetData();
    return saves->MinersLocalData()->GetData();
  }
  static Quillfen::DesignPattern::Observer& Bus() {
    return Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
  }
  std::string Price() const { return presenter->txtCoinUpgrade->Text(); }
  std::string Level() const { return presenter->txtLevel->Text(); }
  std::string Value() const { return presenter->info->Text(); }
  bool Usable() const { return button->Interactable(); }
  bool AdShown() const { return presenter->iconWatchAds->OnSelf(); }
  bool CoinShown() const { return presenter->iconMoney->OnSelf(); }

  Engine::UiButton* button = nullptr;
  PowerUpPresenter* presenter = nullptr;
};

TEST_F(PowerUpPresenterTest, PriceIsCutAfterTheCostSkill) {
  struct Case {
    double price;
    bool costSkill;
    int expected;
  };
  const std::vector<Case> cases = {{99.9, false, 99}, {99.9, true, 89}, {100, true, 90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{} with skill {}", c.price, c.costSkill));
    Setup setup = Setup().SpeedTable(SpeedTable(c.price));
    if (c.costSkill) setup.CostSkill();
    Start(DataType::Speed, setup);
    EXPECT_EQ(presenter->Price(), c.expected);
    EXPECT_EQ(Price(), std::to_string(c.expected));
  }
}

TEST_F(PowerUpPresenterTest, ExactBalanceBuysTheStepAndOffersTheNext) {
  Start(DataType::Speed, Setup().Money(100));  // the fixture's level-2 speed step costs 100
  EXPECT_EQ(Value(), "1.10");
  EXPECT_EQ(Level(), "2");
  ASSERT_TRUE(Usable());
  TopicLog speed(Const::ObserverKey::SPEED_KEY);

  button->Press();
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(saves->SpeedLocalData()->GetData().level, 2);
  ASSERT_EQ(speed.Count(), 1u);
  EXPECT_DOUBLE_EQ(std::any_cast<PowerUpData>(speed.payloads[0]).value, 1.1);
  EXPECT_DOUBLE_EQ(GlobalData::totalSpentSpeed, 100);
  EXPECT_EQ(Level(), "3");
  EXPECT_EQ(Price(), "200");
  EXPECT_FALSE(Usable());  // level 1, nothing left to pay with

  button->Press();  // not usable: nothing happens
  EXPECT_EQ(saves->SpeedLocalData()->GetData().level, 2);
}

TEST_F(PowerUpPresenterTest, ShortMoneyOffersTheAdvertOnlyAfterTheFirstLevel) {
  Start(DataType::Speed, Setup().Money(99));
  EXPECT_FALSE(Usable());  // level 1: disabled, no advert
  EXPECT_FALSE(AdShown());
  EXPECT_FALSE(presenter->upgradeStatusObj->OnSelf());
  button->Press();

  // the level won with the button disabled: after the reward popup it offers the advert, usable
  saves->LevelSaveData()->Save({2, 1});
  Bus().Notify(Const::ObserverKey::SOLIDERS_MOVE);
  EXPECT_TRUE(Usable());
  EXPECT_TRUE(AdShown());
  EXPECT_FALSE(CoinShown());
  EXPECT_TRUE(presenter->upgradeStatusObj->OnSelf());
  button->Press();
  ExpectError("AdsManager == null");  // the advert cannot be shown yet: no reward
  EXPECT_EQ(Saved(DataType::Speed).level, 1);
  EXPECT_EQ(Money(), 99);

  saves->MoneyLocalData()->Save({100});  // enough again: the coin is back
  EXPECT_TRUE(Usable());
  EXPECT_TRUE(CoinShown());
  EXPECT_FALSE(AdShown());
}

TEST_F(PowerUpPresenterTest, MinerPurchaseIsRefusedWithMoreThanFiveIdleMiners) {
  struct Case {
    int idle;
    bool bought;
  };
  for (const auto& c : {Case{6, false}, Case{5, true}}) {
    SCOPED_TRACE(c.idle);
    Start(DataType::Miners, Setup().Money(500));
    DataLoader::Runtime::LocalData::MinerInformations crew = saves->MinerInformationLocalData()->GetData();
    crew.minersIdle.assign(static_cast<size_t>(c.idle), {"idle", 1, std::nullopt});
    saves->MinerInformationLocalData()->Save(crew);
    TopicLog miners(Const::ObserverKey::MINERS_KEY);

    button->Press();
    EXPECT_EQ(miners.Count(), c.bought ? 1u : 0u);
    EXPECT_EQ(Money(), c.bought ? 350 : 500);
    EXPECT_EQ(saves->MinersLocalData()->GetData().level, c.bought ? 2 : 1);
    EXPECT_DOUBLE_EQ(GlobalData::totalSpentMinerInLevel, c.bought ? 150 : 0);
    // the add-miner hint at each affordable refresh, the step passed on a purchase
    ExpectError(kTutorial, c.bought ? 4 : 1);
  }
}

TEST_F(PowerUpPresenterTest, WinWithTheClearSwitchSavesTheDefaults) {
  struct Case {
    DataType type;
    std::string_view topic;
    double value;  // the default's value
    bool published;
  };
  const std::vector<Case> cases = {{DataType::Speed, Const::ObserverKey::SPEED_KEY, 1, true},
                                   {DataType::Income, Const::ObserverKey::INCOME_KEY, 30, true},
                                   {DataType::Miners, Const::ObserverKey::MINERS_KEY, 0, false}};
  const Prefs bought = {{"speed", R"({"name":"2","level":2,"value":1.1,"price":100})"},
                        {"income", R"({"name":"2","level":2,"value":40,"price":120})"},
                        {"miners", R"({"name":"2","level":2,"value":1,"price":150})"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.topic);
    Start(c.type, Setup().Saved(bought));
    EXPECT_EQ(Level(), "3");
    TopicLog topic(c.topic);
    Bus().Notify(Quillfen::GameFlow::GameFlowKey::Win);
    const PowerUpData saved = Saved(c.type);
    EXPECT_EQ(saved.level, 1);
    EXPECT_DOUBLE_EQ(saved.value, c.value);
    EXPECT_TRUE(Store().Text(c.type == DataType::Speed    ? "speed"
                             : c.type == DataType::Income ? "income"
                                                          : "miners")
                    ->find(R"("level":1)") != std::string::npos);
    ASSERT_EQ(topic.Count(), c.published ? 1u : 0u);
    if (c.published) {
      EXPECT_DOUBLE_EQ(std::any_cast<PowerUpData>(topic.payloads[0]).value, c.value);
    }
    EXPECT_EQ(Level(), "2");  // the first upgrade is on offer again
  }

  // with the switch off a win keeps what was bought
  Start(DataType::Speed, Setup().Saved(bought));
  config->_ClearMinerAndUpgrade = false;
  Bus().Notify(Quillfen::GameFlow::GameFlowKey::Win);
  EXPECT_EQ(Saved(DataType::Speed).level, 2);
}

TEST_F(PowerUpPresenterTest, TheStepAfterTheSavedRecordIsOfferedAtEveryMoment) {
  // first run of a fresh game: the first upgrade, never the free starting step
  Start(DataType::Miners, Setup().Money(150));
  EXPECT_EQ(Level(), "2");
  EXPECT_EQ(Price(), "150");
  button->Press();
  EXPECT_EQ(Level(), "3");  // after the purchase
  EXPECT_EQ(Price(), "300");
  ExpectError(kTutorial, 2);  // the hint at the first refresh, the pass on the purchase

  Reopen(DataType::Miners);  // a restart offers the same step, not the one already bought
  EXPECT_EQ(Level(), "3");
  EXPECT_EQ(Price(), "300");
  EXPECT_EQ(Money(), 0);

  // past the last step: the last one shown as the maximum, disabled
  Start(DataType::Miners, Setup().Money(1000).Saved({{"miners", R"({"name":"3","level":3,"value":2,"price":300})"}}));
  EXPECT_FALSE(presenter->HasNextStep());
  EXPECT_EQ(Level(), "3");
  EXPECT_EQ(Price(), "MAX");
  EXPECT_FALSE(Usable());
  EXPECT_FALSE(AdShown());
  presenter->OnClickUpgrade();
  EXPECT_EQ(Money(), 1000);
}

TEST_F(PowerUpPresenterTest, LabelsOfSpeedAndIncome) {
  Start(DataType::Speed, Setup().Saved({{"speed", R"({"name":"2","level":2,"value":1.1,"price":100})"}}));
  EXPECT_EQ(Value(), "1.20");  // two decimals
  Start(DataType::Income, Setup().Saved({{"BossCollectionUnlocked", R"([{"bossId":"Boss_Ogre","skillId":"Up_Income_01"}])"}}));
  EXPECT_EQ(Value(), "$50");  // the next step's 40 x the income multiplier 1.25
}

TEST_F(PowerUpPresenterTest, TheShippedTablesStartAtTheRecordDefault) {
  MakeHubs(ORECREW_SOURCE_ASSETS);
  for (DataType type : {DataType::Speed, DataType::Miners, DataType::Income}) {
    SCOPED_TRACE(static_cast<int>(type));
    const auto* table = config->GetPowerUpTable(type);
    ASSERT_NE(table, nullptr);
    ASSERT_GE(table->powerUpData.size(), 2u);
    const PowerUpData first = table->powerUpData.front();
    EXPECT_EQ(first.level, Saved(type).level);  // the record's default: held, not bought
    EXPECT_DOUBLE_EQ(first.value, Saved(type).value);
    EXPECT_DOUBLE_EQ(first.price, 0);
    for (size_t k = 1; k < table->powerUpData.size(); ++k) {
      EXPECT_EQ(table->powerUpData[k].level, static_cast<int>(k) + 1);
      EXPECT_GT(table->powerUpData[k].price, table->powerUpData[k - 1].price);  // nothing after it is free
    }
    EXPECT_EQ(config->GetPowerUpByType(type, true)->level, 2);  // a fresh game offers the first upgrade
  }
}

}  // namespace
