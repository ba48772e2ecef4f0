// The map folder is loaded through the asset store, then sorted by the numbers in the names.
#include "game/config/MapDataReader.h"

#include <algorithm>
#include <climits>
#include <tuple>

#include "engine/core/Text.h"
#include "engine/runtime/Runtime.h"
#include "game/config/TableText.h"

namespace DataLoader::Runtime::Level {

std::optional<std::pair<int, int>> MapDataReader::MapNumbers(std::string_view name) {
  const auto pieces = Engine::Split(name, '_');
  if (pieces.size() < 3) return std::nullopt;
  auto level = ParseWhole(pieces[1]);
  auto sub = ParseWhole(pieces[2]);
  if (!level || !sub) return std::nullopt;
  return std::make_pair(*level, *sub);
}

void MapDataReader::OnLoad(std::string_view /*path*/) {
  Engine::Runtime* rt = Engine::CurrentRuntime();
  if (!rt) return;
  auto maps = rt->GetAssets().Folder<MapData>(kFolder);
  auto key = [](const Engine::Handle<MapData>& map) {
    auto numbers = MapNumbers(map->name).value_or(std::make_pair(INT_MAX, INT_MAX));  // badly named maps last
    return std::make_tuple(numbers.first, numbers.second, std::string_view(map->name));
  };
  std::stable_sort(maps.begin(), maps.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
  _mapData.insert(_mapData.end(), maps.begin(), maps.end());
}

}  // namespace DataLoader::Runtime::Level
