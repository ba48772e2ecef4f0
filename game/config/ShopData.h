// Shop tables: the soldier shop ("ShopSoliders") with its unlock costs, and one pickaxe row.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Reflect.h"

namespace DataLoader::Runtime {

// One cost: a resource id and an amount ("Land:30").
struct ItemUnLock {
  ENGINE_FIELDS(id, amount)
  std::string id;
  int amount = 0;
};

struct ElementShopData {
  ENGINE_FIELDS(id, name, rarity, levelUnlock, adsUnlock, itemsUnlock, level, tier, level1, level2)
  std::string id;
  std::string name;
  std::string rarity;
  int levelUnlock = 0;
  int adsUnlock = 0;
  std::vector<ItemUnLock> itemsUnlock;
  int level = 0;
  int tier = 0;
  std::vector<ItemUnLock> level1;
  std::vector<ItemUnLock> level2;
};

// "ShopSoliders".
struct ShopDataRemote {
  static constexpr std::string_view kKind = "soldier shop table";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<ShopDataRemote> Load(const Engine::AssetSource& source, Engine::Log& log);
  static const std::vector<std::string_view>& Columns();

  std::vector<ElementShopData> data;
  // The first entry whose name equals id or is contained in it ("Archer(copy)" finds "Archer").
  const ElementShopData* GetElementShopData(std::string_view id) const;
};

}  // namespace DataLoader::Runtime

namespace DataLoader::Runtime::Shop {

struct PickaxeShopData {
  std::string name;
  double damage = 0;
  int moneyUnlock = 0;
  int adsUnlock = 0;
  double damageBoss = 0;
  double levelUnlock = 0;  // a whole number held as a real
  std::optional<std::string> abilities;  // unset when the row has no cell 6
};

}  // namespace DataLoader::Runtime::Shop
