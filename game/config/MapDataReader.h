// Every sub-level map of the folder "Data/Map", ordered by map level and sub-level number
// (then name), whatever order the folder lists them in.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/config/DataReader.h"
#include "game/config/LevelData.h"

namespace DataLoader::Runtime::Level {

class MapDataReader : public ILoad, public IGet {
 public:
  static constexpr std::string_view kFolder = "Data/Map";

  // Appends every map of "Data/Map" (the argument is not used).
  void OnLoad(std::string_view path) override;
  const std::vector<Engine::Handle<MapData>>& GetData() const { return _mapData; }

  // The map level and sub-level number of a name "<prefix>_<level>_<sub>", or nothing.
  static std::optional<std::pair<int, int>> MapNumbers(std::string_view name);

 private:
  std::vector<Engine::Handle<MapData>> _mapData;
};

}  // namespace DataLoader::Runtime::Level
