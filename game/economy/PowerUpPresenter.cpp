// The offered step is always the one after the saved record (row 0 of a table is the record's
// default); the balance is read from the saved money record, charges go through the counter.
#include "game/economy/PowerUpPresenter.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiGroup.h"
#include "game/config/DataConfigLoader.h"
#include "game/config/GlobalData.h"
#include "game/config/SkillBossData.h"
#include "game/core/CallBackObserver.h"
#include "game/core/GameFlowKey.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Percent.h"
#include "game/core/Singleton.h"
#include "game/core/Utils.h"
#include "game/economy/AdsManagerAccess.h"
#include "game/economy/MoneyPresenter.h"
#include "game/flow/TutorialAccess.h"
#include "game/save/GameDataLoader.h"
#include "game/save/LevelRecords.h"
#include "game/save/MinerInformationLocalData.h"
#include "game/save/MoneyLocalData.h"
#include "game/save/PowerUpRecords.h"

namespace {

using DataLoader::Runtime::DataConfigLoader;
using DataLoader::Runtime::DataType;
using DataLoader::Runtime::GlobalData;
using DataLoader::Runtime::PowerUp::PowerUpData;
using Record = DataLoader::Runtime::QuillfenLocalData::PlayerPrefData<PowerUpData>;

Quillfen::DesignPattern::Observer& Bus() {
  return Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
}

// Null means that there is no save hub, that the hub has no such record, or that the kind is not a
// power-up. Each caller tests for it before use.
Record* RecordOf(DataType type) {
  auto* saves = Controller::GameDataLoader::Instance();
  if (!saves) return nullptr;
  switch (type) {
    case DataType::Speed: return saves->SpeedLocalData();
    case DataType::Miners: return saves->MinersLocalData();
    case DataType::Income: return saves->IncomeLocalData();
    default: return nullptr;
  }
}

// "{0:N2}" in the invariant culture: two decimals, a point, commas between thousands.
std::string GroupedTwoDecimals(double value) {
  std::string text = Engine::FixedText(value, 2);
  // A leading minus must not count as a digit: "-123.00" would otherwise become "-,123.00".
  const size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
  const size_t point = text.find('.');
  // Works leftward from the point, so an insertion does not shift the places still to come.
  // "1234567.50" has its point at 7: a comma goes in at 4, then at 1, giving "1,234,567.50".
  for (size_t at = point == std::string::npos ? text.size() : point; at > sign + 3; at -= 3) text.insert(at - 3, ",");
  return text;
}

}  // namespace

void PowerUpPresenter::OnFirstFrame() {
  ItemUpgrade::OnFirstFrame();
  // Fills the labels straight away, since the notifications subscribed to below may not come for
  // some time.
  ShowNextStep();
  using Quillfen::DesignPattern::CallBackObserver;
  Bus().AddObserver(Const::ObserverKey::CHANGE_MONEY, CallBackObserver(this, &PowerUpPresenter::MoneyUpdate));
  Bus().AddObserver(Const::ObserverKey::SOLIDERS_MOVE, CallBackObserver(this, &PowerUpPresenter::ChangeLevel));
  Bus().AddObserver(Quillfen::GameFlow::GameFlowKey::Win, CallBackObserver(this, &PowerUpPresenter::ResetSave));
  _subscribed = true;
}

void PowerUpPresenter::OnDiscarded() {
  // A button discarded before its first frame has added no observers, so there is nothing to
  // remove.
  if (_subscribed) {
    using Quillfen::DesignPattern::CallBackObserver;
    Bus().RemoveObserver(Const::ObserverKey::CHANGE_MONEY, CallBackObserver(this, &PowerUpPresenter::MoneyUpdate));
    Bus().RemoveObserver(Const::ObserverKey::SOLIDERS_MOVE, CallBackObserver(this, &PowerUpPresenter::ChangeLevel));
    Bus().RemoveObserver(Quillfen::GameFlow::GameFlowKey::Win, CallBackObserver(this, &PowerUpPresenter::ResetSave));
    _subscribed = false;
  }
  ItemUpgrade::OnDiscarded();
}

int32_t PowerUpPresenter::Price() const { return Percent::CutOfFactor(nextPowerUpData.price, _costPercent); }

void PowerUpPresenter::UpdateSkillMultiplier() {
  auto* config = DataConfigLoader::Instance();
  if (!config) return;
  const auto* skill = config->SkillBossConfigReader().GetBossSkillInCollection(DataLoader::Runtime::SkillBossId::COST_UPGRADE);
  if (!skill) return;  // without the skill the factor stays as it was
  _costPercent = skill->value;
  skillMultiplier = static_cast<float>(skill->value / 100.0);
}

void PowerUpPresenter::ShowNextStep() {
  auto* config = DataConfigLoader::Instance();
  Record* record = RecordOf(type);
  if (!config || !record) return;
  const auto* table = config->GetPowerUpTable(type);
  if (!table || table->powerUpData.empty()) {
    Rt().GetLog().Error(fmt::format("PowerUpPresenter on '{}': no step table for {}", GetNode().Path(),
                                    Engine::EnumName(type).value_or("?")));
    return;
  }
  const int held = record->GetData().level;
  const int steps = static_cast<int>(table->powerUpData.size());
  // Set before SetInformation, which reads it to choose between a price and the maximum text. With
  // ten rows, a held level of 0 to 9 leaves a step to offer and 10 does not.
  _hasNext = held >= 0 && held < steps;
  if (_hasNext) {
    if (auto next = config->GetPowerUpByType(type, true)) SetInformation(*next);
    return;
  }
  // every step bought (or a record the table does not know): the last step, as the maximum
  SetInformation(table->powerUpData.back());
}

void PowerUpPresenter::SetInformation(const PowerUpData& dataUpgrade) {
  ItemUpgrade::SetInformation(dataUpgrade);
  // The base call has already written the plain value into info; speed and income replace that
  // text with their own form.
  if (info && type == DataType::Speed) info->SetText(GroupedTwoDecimals(dataUpgrade.value));
  if (info && type == DataType::Income) {
    auto* saves = Controller::GameDataLoader::Instance();
    const float multiplier = saves ? static_cast<float>(saves->GetIncomeMultiplier()) : 1.0f;
    // Shows the income with the bonus included: a row value of 5 and a multiplier of 1.5 read
    // "$7.5".
    info->SetText(fmt::format("${}", static_cast<float>(dataUpgrade.value) * multiplier));
  }
  // The percent and nextPowerUpData must both be current before Price() is called for the label,
  // and MoneyUpdate comes last because it compares the balance with that same price.
  UpdateSkillMultiplier();
  nextPowerUpData = dataUpgrade;
  if (txtCoinUpgrade) txtCoinUpgrade->SetText(_hasNext ? Utils::IntToString(Price()) : std::string(kMaxText));
  if (txtLevel) txtLevel->SetText(Utils::IntToString(dataUpgrade.level));
  MoneyUpdate();
}

int32_t PowerUpPresenter::Balance() const {
  auto* saves = Controller::GameDataLoader::Instance();
  // Without a money record the balance counts as 0, so a step with a price above 0 is treated as
  // too expensive.
  if (!saves || !saves->MoneyLocalData()) return 0;
  return saves->MoneyLocalData()->GetData().money;
}

int PowerUpPresenter::CurrentLevel() const {
  auto* saves = Controller::GameDataLoader::Instance();
  // Without a level record this is level 1, where a short balance disables the button instead of
  // offering an advert.
  if (!saves || !saves->LevelSaveData()) return 1;
  return saves->LevelSaveData()->GetCurrentLevel();
}

void PowerUpPresenter::SetUsable(bool usable) {
  // Kept apart from the button's own flag because OnClickUpgrade tests it again.
  _usable = usable;
  if (btnCLick) {
    btnCLick->interactive = usable;
    // a group on the button dims it while it cannot be pressed
    if (auto* group = btnCLick->GetNode().Get<Engine::UiGroup>()) group->alpha = usable ? 1.0f : kDisabledAlpha;
  }
  if (upgradeStatusObj) upgradeStatusObj->SetOn(usable);
}

void PowerUpPresenter::ShowIcons(bool money, bool watchAds) {
  if (iconMoney) iconMoney->SetOn(money);
  if (iconWatchAds) iconWatchAds->SetOn(watchAds);
}

void PowerUpPresenter::MoneyUpdate(const std::any& /*data*/) {
  // At the maximum nextPowerUpData is a row already held, so its price must not be compared with
  // the balance.
  if (!_hasNext) {
    SetUsable(false);
    ShowIcons(false, false);
    return;
  }
  if (Balance() >= Price()) {
    SetUsable(true);
    ShowIcons(true, false);
    // Called at each refresh that finds the miner step affordable, not just at the first.
    if (type == DataType::Miners) TutorialAccess::ShowAddMiner();
  } else if (CurrentLevel() == 1) {
    SetUsable(false);
    ShowIcons(true, false);
  } else {
    // after the first level a short balance offers the upgrade for an advert, so it can be pressed
    SetUsable(true);
    ShowIcons(false, true);
  }
}

void PowerUpPresenter::OnClickUpgrade() {
  ItemUpgrade::OnClickUpgrade();
  // OnClickUpgrade is also registered by name, so a call can arrive without passing through the
  // button's interactive flag.
  if (!_usable) return;
  // The balance is read again at the press, as it may have changed since the last refresh. An
  // exact match is enough to buy.
  if (Balance() >= Price()) {
    OnPowerup(true);
    return;
  }
  // The reward callback may outlive this button, so it holds a Ref and does nothing once the
  // button is gone.
  Engine::Ref<PowerUpPresenter> self(this);
  AdsManagerAccess::OnShowRewardAds(
      [self] {
        if (PowerUpPresenter* presenter = self.Get()) presenter->OnPowerup(false);
      },
      {}, "");
}

void PowerUpPresenter::OnPowerup(bool isUsingMoney) {
  Record* record = RecordOf(type);
  if (!record || !_hasNext) return;
  // Taken before anything changes: ShowNextStep replaces nextPowerUpData, after which Price()
  // would give the cost of the following step.
  const int32_t cost = Price();
  switch (type) {
    case DataType::Income:
      // Saved before the notification because IncomeTimer ignores the data sent and reads the
      // saved record again; the other way round it would keep paying the old income.
      record->Save(nextPowerUpData);
      Bus().Notify(Const::ObserverKey::INCOME_KEY, std::any(nextPowerUpData));
      GlobalData::totalSpentInCome += cost;
      break;
    case DataType::Miners: {
      auto* saves = Controller::GameDataLoader::Instance();
      auto* crew = saves ? saves->MinerInformationLocalData() : nullptr;
      // Leaves before anything is saved, counted or charged, so a refused miner costs nothing.
      // Without a crew record the limit is not applied.
      if (crew && crew->GetData().minersIdle.size() > static_cast<size_t>(kMaxIdleMiners)) return;
      record->Save(nextPowerUpData);
      GlobalData::totalSpentMinerInLevel += cost;
      Bus().Notify(Const::ObserverKey::MINERS_KEY, std::any(nextPowerUpData));
      TutorialAccess::PassAddMiner();
      break;
    }
    case DataType::Speed:
      record->Save(nextPowerUpData);
      GlobalData::totalSpentSpeed += cost;
      Bus().Notify(Const::ObserverKey::SPEED_KEY, std::any(nextPowerUpData));
      break;
    default: return;
  }
  if (isUsingMoney) {
    // Must come before ShowNextStep: SetMoney saves the reduced total at once, and the refresh
    // reads that saved balance. In the other order the next step would be judged by the money just
    // spent.
    if (MoneyPresenter* money = MoneyPresenter::Instance()) money->SetMoney(-cost);
  }
  ShowNextStep();
}

void PowerUpPresenter::ResetSave(const std::any& /*data*/) {
  auto* config = DataConfigLoader::Instance();
  Record* record = RecordOf(type);
  // The upgrades go back only when the config asks for it; otherwise they carry over after a win.
  if (!config || !config->_ClearMinerAndUpgrade || !record) return;
  const PowerUpData first = record->DefaultData();
  // As with a purchase, the record is saved before observers are told, so those that read it find
  // the first step.
  record->Save(first);
  if (type == DataType::Income) Bus().Notify(Const::ObserverKey::INCOME_KEY, std::any(first));
  if (type == DataType::Speed) Bus().Notify(Const::ObserverKey::SPEED_KEY, std::any(first));
  ShowNextStep();
}

void PowerUpPresenter::ChangeLevel(const std::any& /*data*/) {
  UpdateSkillMultiplier();
  // Only the cost factor can have changed, so the value and level labels are left alone. The
  // _hasNext test keeps a price from overwriting the maximum text.
  if (txtCoinUpgrade && _hasNext) txtCoinUpgrade->SetText(Utils::IntToString(Price()));
  MoneyUpdate();
}
