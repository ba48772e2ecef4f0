// One of the three upgrade buttons (speed, miners, income): offers the step that follows the
// saved record at its price, buys it with money or, when money is short after the first
// level, for a rewarded advertisement, saves it and announces it.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Reflect.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/economy/ItemUpgrade.h"

class PowerUpPresenter : public ItemUpgrade {
 public:
  static constexpr int kMaxIdleMiners = 5;  // a miner purchase is refused with more saved
  static constexpr float kDisabledAlpha = 0.7f;  // a UiGroup on the button, while it cannot be pressed
  static constexpr std::string_view kMaxText = "MAX";  // the price label once every step is bought

  Engine::Ref<Engine::UiText> txtCoinUpgrade;  // the price
  Engine::Ref<Engine::UiText> txtLevel;
  Engine::Ref<Engine::Node> iconWatchAds;
  Engine::Ref<Engine::Node> iconMoney;
  Engine::Ref<Engine::Node> upgradeStatusObj;  // shown while the button is usable
  ENGINE_FIELDS_EXTEND(ItemUpgrade, txtCoinUpgrade, txtLevel, iconWatchAds, iconMoney, upgradeStatusObj)

  std::function<void(const PowerUpData&, DataType)> onClickUpgradeByAds;  // nothing in the game sets it
  PowerUpData nextPowerUpData;  // the row offered
  float skillMultiplier = 1;    // price factor from the collected cost skill

  // The price of the offered row: price x the cost skill's factor, cut toward zero.
  int32_t Price() const;
  // False once every step of the table is bought: the button shows the last one, disabled.
  bool HasNextStep() const { return _hasNext; }
  // The button takes presses: affordable, or an advert offer after the first level.
  bool IsUsable() const { return _usable; }
  // Buys with money when the balance covers the price, otherwise asks for a rewarded advert.
  void OnClickUpgrade() override;
  void SetInformation(const PowerUpData& dataUpgrade) override;
  // Usable state and icons from the balance and the level (also on every CHANGE_MONEY).
  void MoneyUpdate(const std::any& data = {});
  // Saves and announces the offered row; charges its price when paid with money.
  void OnPowerup(bool isUsingMoney);
  // On "Win" with the hub's clear switch on: this kind's record back to its default.
  void ResetSave(const std::any& data = {});
  // After the reward popup: the cost skill and the price again.
  void ChangeLevel(const std::any& data = {});
  // Shows the step that follows the saved record (or the last step, disabled, past the end).
  void ShowNextStep();

 protected:
  void OnFirstFrame() override;
  void OnDiscarded() override;

 private:
  void UpdateSkillMultiplier();
  int32_t Balance() const;
  int CurrentLevel() const;
  void SetUsable(bool usable);
  void ShowIcons(bool money, bool watchAds);

  double _costPercent = 100;  // the cost skill's value, exact (skillMultiplier x 100)
  bool _hasNext = true;
  bool _usable = false;
  bool _subscribed = false;
};
