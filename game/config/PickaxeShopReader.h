// The pickaxe shop table "PickaxeShop": one row per pickaxe keyed by name, kept in table order.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/DataReader.h"
#include "game/config/ShopData.h"

namespace DataLoader::Runtime::Shop {

class PickaxeShopReader : public DataReader<Base::RowContainerData> {
 public:
  // "#name	damage	moneyUnlock	adsUnlock	damageBoss	levelUnlock	abilities"
  static const std::vector<std::string_view>& Columns();

  // Loads the row table, then indexes it; a table with any bad row is logged and left empty.
  void OnLoad(std::string_view path) override;
  bool Initial();

  // The row with that name, or nothing.
  const ::DataLoader::Runtime::Shop::PickaxeShopData* GetPickaxeShopData(std::string_view name) const;
  // Every row in table order.
  const std::vector<::DataLoader::Runtime::Shop::PickaxeShopData>& PickaxeShopData() const { return _rows; }

 private:
  std::vector<::DataLoader::Runtime::Shop::PickaxeShopData> _rows;
  std::map<std::string, size_t, std::less<>> _byName;
};

}  // namespace DataLoader::Runtime::Shop
