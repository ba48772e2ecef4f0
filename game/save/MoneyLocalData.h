// The player's money: a whole number saved under "money"; every save publishes "ChangeMoney".
#pragma once

#include <string_view>

#include "engine/core/Reflect.h"
#include "game/save/LocalDataKey.h"
#include "game/save/PlayerPrefData.h"

namespace DataLoader::Runtime::LocalData {

struct Money {
  ENGINE_FIELDS(money)
  int money = 0;
};

class MoneyLocalData final : public QuillfenLocalData::PlayerPrefData<Money> {
 public:
  MoneyLocalData() { OnLoad({}); }
  Money DefaultData() override { return {}; }
  std::string_view KeyData() const override { return QuillfenLocalData::LocalDataKey::MONEY_KEY; }
  bool Save(const Money& dataValue) override;

  // On the value in memory, without reading the store.
  int GetMoney() const { return _data.money; }
  // Adds (saturating at the 32-bit limits) and saves; false when the save failed (the
  // amount in memory stays changed).
  bool AddMoney(int money);
  bool CheckMoney(double price) const { return _data.money >= price; }
};

}  // namespace DataLoader::Runtime::LocalData
