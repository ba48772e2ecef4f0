// The resource tables are kept as rows of cell texts; the hub converts them when it indexes them.
#include "game/config/ResourceData.h"

#include "game/config/AssetLoad.h"

namespace DataLoader::Runtime::Resource {
namespace {

// Loads two keyed tables without converting their cells. Rows parses the source against the given
// columns, reports the problems and sets ok from the result. Each Load builds its asset first but
// returns it only when ok is set, so a table with a failed report comes back as null.
std::vector<RowData> Rows(const Engine::AssetSource& source, const std::vector<std::string_view>& columns, Engine::Log& log,
                          bool& ok) {
  TableReport report;
  ParsedTable table = ParseAssetTable(source, TableShape::Keyed, columns, report);
  ok = ReportTo(report, log);
  std::vector<RowData> rows;
  rows.reserve(table.rows.size());
  // The cells are moved out, so table.rows must not be read after this loop. The line number goes
  // along with the texts.
  for (auto& row : table.rows) rows.push_back({std::move(row.cells), row.line});
  return rows;
}

}  // namespace

const std::vector<std::string_view>& ResourceData::Columns() {
  // CheckHeader takes a last entry of "…" as an open end: id and states must match, and further
  // columns may follow.
  static const std::vector<std::string_view> columns = {"id", "states", "…"};
  return columns;
}

std::span<const std::string_view> ResourceData::Extensions() { return TableExtensions(); }

std::shared_ptr<ResourceData> ResourceData::Load(const Engine::AssetSource& source, Engine::Log& log) {
  bool ok = false;
  auto asset = std::make_shared<ResourceData>();
  asset->file = source.Label();
  asset->data = Rows(source, Columns(), log, ok);
  return ok ? asset : nullptr;
}

const std::vector<std::string_view>& ResourceRateData::Columns() {
  static const std::vector<std::string_view> columns = {"id", "unlockLevel", "rates", "…"};
  return columns;
}

std::span<const std::string_view> ResourceRateData::Extensions() { return TableExtensions(); }

std::shared_ptr<ResourceRateData> ResourceRateData::Load(const Engine::AssetSource& source, Engine::Log& log) {
  bool ok = false;
  auto asset = std::make_shared<ResourceRateData>();
  asset->file = source.Label();
  asset->resource = Rows(source, Columns(), log, ok);
  return ok ? asset : nullptr;
}

}  // namespace DataLoader::Runtime::Resource
