// Level rows ("LevelConfig"), sub-level maps ("Data/Map/<prefix>_<level>_<sub>") and the
// saved hole levels of the size upgrade ("holeData").
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Reflect.h"
#include "game/config/DataReader.h"

namespace DataLoader::Runtime::Level::LevelConfig {

struct LevelConfigData {
  int level = 0;
  std::string bossId;
  int bossLevel = 0;
  int money = 0;
  double time = 0;
  std::optional<std::string> unlockSkillId;  // unset when the row has no cell 5
  std::string configWeapon;
  int offlineReward = 0;
  std::string rewards;  // declared, never filled by a cell
};

}  // namespace DataLoader::Runtime::Level::LevelConfig

namespace DataLoader::Runtime::Level {

// One sub-level map: rows of cell texts from the front row back, cells left to right.
struct MapData {
  static constexpr std::string_view kKind = "map";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<MapData> Load(const Engine::AssetSource& source, Engine::Log& log);

  std::string name;  // "Map_3_2"
  std::string file;
  std::vector<RowData> map;
};

// The saved hole levels.
struct HoleInGame {
  ENGINE_FIELDS(levelSize, levelPower)
  int levelSize = 1;
  int levelPower = 1;
};

}  // namespace DataLoader::Runtime::Level
