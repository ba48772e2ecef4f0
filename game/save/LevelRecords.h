// The level being played and its sub-level ("LevelKey", publishing "LevelChange" on save),
// and the saved map state ("CurrentMapState", nothing by default; the game does not use it).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "game/save/LocalDataKey.h"
#include "game/save/PlayerPrefData.h"

namespace DataLoader::Runtime::Level {

struct LevelSaveInformation {
  ENGINE_FIELDS(level, subLevel)
  int level = 1;
  int subLevel = 1;
};

class LevelSaveData final : public QuillfenLocalData::PlayerPrefData<LevelSaveInformation> {
 public:
  LevelSaveData() { OnLoad({}); }
  LevelSaveInformation DefaultData() override { return {}; }
  std::string_view KeyData() const override { return QuillfenLocalData::LocalDataKey::LEVEL_KEY; }
  bool Save(const LevelSaveInformation& dataValue) override;

  // The level of a fresh read of the store.
  int GetCurrentLevel() { return GetData().level; }
};

struct PointInMapData {
  ENGINE_FIELDS(position, resourceId, stateIndex, nextResourceId, hp, enabled)
  Engine::Vec3 position;  // {"x":..,"y":..,"z":..}
  std::string resourceId;
  int stateIndex = 0;
  int nextResourceId = 0;
  int hp = 1;
  bool enabled = true;
};

struct SaveMapData {
  ENGINE_FIELDS(map, mapIndex)
  std::vector<PointInMapData> map;
  int mapIndex = 0;
};

class MapLocalData final : public QuillfenLocalData::PlayerPrefData<std::optional<SaveMapData>> {
 public:
  MapLocalData() { OnLoad({}); }
  std::optional<SaveMapData> DefaultData() override { return std::nullopt; }
  std::string_view KeyData() const override { return QuillfenLocalData::LocalDataKey::CURRENT_MAP_STATE_KEY; }
};

}  // namespace DataLoader::Runtime::Level
