// The level table "LevelConfig": one row per level keyed by its number; a level past the
// table plays with the row added last.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/DataReader.h"
#include "game/config/LevelData.h"

namespace DataLoader::Runtime::Level::LevelConfig {

class LevelConfigReader : public DataReader<Base::RowContainerData> {
 public:
  // "#level	bossId	bossLevel	money	time	unlockSkillId	configWeapon	offlineReward"
  static const std::vector<std::string_view>& Columns();

  // Loads the row table, then indexes it; a table with any bad row is logged and left empty.
  void OnLoad(std::string_view path) override;
  // Indexes the loaded rows; false after logging every problem (nothing is kept then).
  bool Initial();

  // The row of that level, else the row added last; nothing (logged) when the table is empty.
  const LevelConfigData* GetLevelConfig(int level) const;
  // The row of the saved level (LevelSaveData).
  const LevelConfigData* GetCurrentLevelConfig() const;
  // The current level's weapon ids: the weapon cell split on ",", empty pieces kept.
  std::vector<std::string> GetWeaponConfig() const;

  const std::map<int, LevelConfigData>& ConfigData() const { return configData; }

  static std::vector<std::string> SplitWeapons(std::string_view configWeapon);

 private:
  void Clear();

  std::map<int, LevelConfigData> configData;
  const LevelConfigData* _lastAdded = nullptr;
};

}  // namespace DataLoader::Runtime::Level::LevelConfig
