// A sub-level map is a grid table without a header: a blank line is an empty row.
#include "game/config/LevelData.h"

#include "game/config/AssetLoad.h"

namespace DataLoader::Runtime::Level {

std::span<const std::string_view> MapData::Extensions() { return TableExtensions(); }

std::shared_ptr<MapData> MapData::Load(const Engine::AssetSource& source, Engine::Log& log) {
  TableReport report;
  ParsedTable table = ParseAssetTable(source, TableShape::Grid, {}, report);
  if (!ReportTo(report, log)) return nullptr;
  auto map = std::make_shared<MapData>();
  map->name = source.Name();
  map->file = table.file;
  map->map.reserve(table.rows.size());
  for (auto& row : table.rows) map->map.push_back({std::move(row.cells), row.line});
  return map;
}

}  // namespace DataLoader::Runtime::Level
