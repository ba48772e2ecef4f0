// The pickaxes the player owns and which one is selected, saved under "PickaxeUnlocked".
// The default is the shop's first pickaxe "Level_1", selected.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "game/save/LocalDataKey.h"
#include "game/save/PlayerPrefData.h"

namespace DataLoader::Runtime::LocalData {

struct PickaxeUnlockedData {
  ENGINE_FIELDS(name, damage, damageBoss, isSelected)
  std::string name;
  double damage = 0;
  double damageBoss = 0;
  bool isSelected = false;
};

// All on the value in memory.
class PickaxeUnlockedLocalData final : public QuillfenLocalData::PlayerPrefData<std::vector<PickaxeUnlockedData>> {
 public:
  static constexpr std::string_view kFirstPickaxe = "Level_1";

  PickaxeUnlockedLocalData() { OnLoad({}); }
  // The shop row "Level_1", selected; an empty list (logged) when the shop has no such row.
  std::vector<PickaxeUnlockedData> DefaultData() override;
  std::string_view KeyData() const override { return QuillfenLocalData::LocalDataKey::PICKAXE_UNLOCKED; }

  // Appends and saves, unless a pickaxe of that name is owned already.
  void AddPickaxeUnlockedData(const PickaxeUnlockedData& pickaxeUnlockedData);
  bool CheckExistPickaxe(std::string_view name) const;
  std::optional<PickaxeUnlockedData> GetPickaxeData(std::string_view name) const;
  std::optional<PickaxeUnlockedData> GetPickaxeSelected() const;
  // Selects exactly the pickaxes of that name (none for an unknown name), saves, publishes "ChangePickaxe".
  void SetPickaxeSelected(std::string_view name);
};

}  // namespace DataLoader::Runtime::LocalData
