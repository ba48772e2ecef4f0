// The generic row table: the header line and every data row with its line, as cell texts.
#include "game/config/DataReader.h"

#include "game/config/AssetLoad.h"

namespace DataLoader::Runtime::Base {

std::span<const std::string_view> RowContainerData::Extensions() { return TableExtensions(); }

std::shared_ptr<RowContainerData> RowContainerData::Load(const Engine::AssetSource& source, Engine::Log& log) {
  TableReport report;
  ParsedTable table = ParseAssetTable(source, TableShape::Keyed, {}, report);
  if (!ReportTo(report, log)) return nullptr;
  auto asset = std::make_shared<RowContainerData>();
  asset->file = table.file;
  if (table.header) asset->header = table.header->cells;
  asset->headerLine = table.header ? table.header->line : 0;
  asset->rowList.reserve(table.rows.size());
  for (auto& row : table.rows) asset->rowList.push_back({std::move(row.cells), row.line});
  return asset;
}

}  // namespace DataLoader::Runtime::Base
