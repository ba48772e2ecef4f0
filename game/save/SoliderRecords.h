// The soldier records: the soldiers picked for a fight ("SaveSolider"), the soldiers owned
// with their level and tier ("SoliderUnlocked"), and the number of fight slots ("SlotUnlocked").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "game/save/LocalDataKey.h"
#include "game/save/PlayerPrefData.h"

namespace DataLoader::Runtime::LocalData {

struct ElementMerge {
  ENGINE_FIELDS(id, name, rarity, level, tier)
  std::string id;
  std::string name;
  std::string rarity;
  int level = 0;
  int tier = 0;
};

struct SoliderSaveData {
  ENGINE_FIELDS(name, level, tier)
  std::string name;
  int level = 0;
  int tier = 0;
};

class SoliderLocalData final : public QuillfenLocalData::PlayerPrefData<std::vector<ElementMerge>> {
 public:
  SoliderLocalData() { OnLoad({}); }
  std::vector<ElementMerge> DefaultData() override { return {}; }
  std::string_view KeyData() const override { return QuillfenLocalData::LocalDataKey::SAVE_SOLIDER; }
  // Saves an empty list (the next level starts).
  void Reset() { Save({}); }
};

// All on the value in memory.
class SoliderUnlockedLocalData final : public QuillfenLocalData::PlayerPrefData<std::vector<SoliderSaveData>> {
 public:
  SoliderUnlockedLocalData() { OnLoad({}); }
  std::vector<SoliderSaveData> DefaultData() override { return {}; }
  std::string_view KeyData() const override { return QuillfenLocalData::LocalDataKey::SOLIDER_UNLOCKED; }

  bool CheckExistSolider(std::string_view name) const;
  std::optional<SoliderSaveData> GetSoliderSaveData(std::string_view name) const;
  // An owned soldier takes the new level (its tier stays); a new one is appended. Saves.
  void AddSoliderInfo(const SoliderSaveData& saveData);
};

class SoliderSlotLocalData final : public QuillfenLocalData::PlayerPrefData<int> {
 public:
  SoliderSlotLocalData() { OnLoad({}); }
  int DefaultData() override { return 1; }
  std::string_view KeyData() const override { return QuillfenLocalData::LocalDataKey::SLOT_UNLOCKED; }
  // One more slot: saves, publishes "ChangeSoliderSlotUnlocked", returns the new count.
  int AddSlot();
  int GetSlot() const { return _data; }
};

}  // namespace DataLoader::Runtime::LocalData
