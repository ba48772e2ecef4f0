// The three upgrade records: the step of the speed, miners and income upgrades the player
// holds, each a copy of that step's table row.
#pragma once

#include <string_view>

#include "game/config/PowerUpData.h"
#include "game/save/LocalDataKey.h"
#include "game/save/PlayerPrefData.h"

namespace DataLoader::Runtime::PowerUp {

class SpeedLocalData final : public QuillfenLocalData::PlayerPrefData<PowerUpData> {
 public:
  SpeedLocalData() { OnLoad({}); }
  PowerUpData DefaultData() override;  // "1", level 1, value 1, price 0
  std::string_view KeyData() const override { return QuillfenLocalData::LocalDataKey::SPEED_KEY; }
};

class MinersLocalData final : public QuillfenLocalData::PlayerPrefData<PowerUpData> {
 public:
  MinersLocalData() { OnLoad({}); }
  PowerUpData DefaultData() override;  // "1", level 1, value 0, price 0
  std::string_view KeyData() const override { return QuillfenLocalData::LocalDataKey::MINERS_KEY; }
};

class IncomeLocalData final : public QuillfenLocalData::PlayerPrefData<PowerUpData> {
 public:
  IncomeLocalData() { OnLoad({}); }
  PowerUpData DefaultData() override;  // "1", level 1, value 30, price 0
  std::string_view KeyData() const override { return QuillfenLocalData::LocalDataKey::INCOME_KEY; }
};

}  // namespace DataLoader::Runtime::PowerUp
