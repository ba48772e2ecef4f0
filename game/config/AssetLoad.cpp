// Table and JSON asset loading: header checks, problem lines and the two extension lists.
#include "game/config/AssetLoad.h"

#include "game/config/DataReader.h"

namespace DataLoader::Runtime {

// Supplies the common steps behind the asset loaders: parse the text, check the header, then log
// the collected problems and turn them into pass or fail. The extension arrays are static, so the
// returned spans stay valid after the call.
std::span<const std::string_view> TableExtensions() {
  static constexpr std::string_view extensions[] = {".tsv"};
  return extensions;
}

std::span<const std::string_view> JsonExtensions() {
  static constexpr std::string_view extensions[] = {".json"};
  return extensions;
}

ParsedTable ParseAssetTable(const Engine::AssetSource& source, TableShape shape,
                            const std::vector<std::string_view>& columns, TableReport& report) {
  ParsedTable table = ParseTable(source.text, source.Label(), shape, report);
  if (!columns.empty()) CheckHeader(table, columns, report);
  return table;
}

// Copies just the file name and header into a temporary ParsedTable so both table kinds share one
// check; a headerLine of 0 leaves the header unset.
bool CheckHeader(const Base::RowContainerData& table, const std::vector<std::string_view>& columns, TableReport& report) {
  ParsedTable shape;
  shape.file = table.file;
  if (table.headerLine > 0) shape.header = TableLine{table.headerLine, table.header};
  return CheckHeader(shape, columns, report);
}

bool ReportTo(const TableReport& report, Engine::Log& log) {
  report.LogTo(log);
  return report.Errors() == 0;
}

}  // namespace DataLoader::Runtime
