// Unit, equipment and bomb data read from JSON (unit data strictly: an unknown member is an
// error), and the clamped and checked level lookups.
#include "game/config/CharacterData.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/config/AssetLoad.h"

namespace DataLoader::Runtime {

// The three loaders share the JSON path and return null when reading reports an error. The lookups
// differ in how they count: unit levels start at 0 and are clamped, equipment levels start at 1
// and are refused when out of range.
std::span<const std::string_view> CharacterData::Extensions() { return JsonExtensions(); }

std::shared_ptr<CharacterData> CharacterData::Load(const Engine::AssetSource& source, Engine::Log& log) {
  auto unit = LoadJson<CharacterData>(source, log, Engine::Json::ReadPolicy{true});
  // The name is not a reflected field, so it is filled in here; GetLevelData needs it for its
  // error line.
  if (unit) unit->name = source.Name();
  return unit;
}

const ObjectData* CharacterData::GetLevelData(int level) const {
  if (data.empty()) {
    Engine::CurrentLog().Error(fmt::format("Unit data '{}' has no levels (asked for level {})", name, level));
    return nullptr;
  }
  // The empty case must be handled first, or last would be -1 and the clamp range invalid. With
  // three entries, level -1 gives entry 0 and level 5 gives entry 2.
  const int last = static_cast<int>(data.size()) - 1;
  return &data[static_cast<size_t>(std::clamp(level, 0, last))];
}

std::span<const std::string_view> EquipmentData::Extensions() { return JsonExtensions(); }

std::shared_ptr<EquipmentData> EquipmentData::Load(const Engine::AssetSource& source, Engine::Log& log) {
  return LoadJson<EquipmentData>(source, log);
}

const ObjectInfo* EquipmentData::GetDataLevel(int level) const {
  // With three entries, levels 1 to 3 map to indices 0 to 2, while 0 and 4 are logged and give
  // null.
  if (level < 1 || level > static_cast<int>(data.size())) {
    Engine::CurrentLog().Error(fmt::format("Equipment '{}' has no level {} ({} levels)", id, level, data.size()));
    return nullptr;
  }
  return &data[static_cast<size_t>(level - 1)];
}

std::span<const std::string_view> BoomData::Extensions() { return JsonExtensions(); }

std::shared_ptr<BoomData> BoomData::Load(const Engine::AssetSource& source, Engine::Log& log) {
  return LoadJson<BoomData>(source, log);
}

}  // namespace DataLoader::Runtime
