// The shared shape of a data asset's Load: a tab-separated table with its header checked and
// each row handed to the asset's reader, or a JSON record read through the reflected fields.
// Every problem is logged as "<file>:<line>: <where>: <problem>"; a failed asset is nothing.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/config/TableText.h"

namespace DataLoader::Runtime::Base {
struct RowContainerData;
}

namespace DataLoader::Runtime {

// The extensions of the two storage forms.
std::span<const std::string_view> TableExtensions();
std::span<const std::string_view> JsonExtensions();

// Parses the source as a keyed table and checks its header (nothing to check when columns is empty).
ParsedTable ParseAssetTable(const Engine::AssetSource& source, TableShape shape,
                            const std::vector<std::string_view>& columns, TableReport& report);

// Checks the header of a generic row table that a reader indexes.
bool CheckHeader(const Base::RowContainerData& table, const std::vector<std::string_view>& columns, TableReport& report);

// Logs the report; true when it holds no error.
bool ReportTo(const TableReport& report, Engine::Log& log);

// A table asset T: readRow(T&, CellReader&) fills one entry per row, reporting bad cells.
template <class T, class ReadRow>
std::shared_ptr<T> LoadTable(const Engine::AssetSource& source, Engine::Log& log,
                             const std::vector<std::string_view>& columns, ReadRow&& readRow) {
  TableReport report;
  ParsedTable table = ParseAssetTable(source, TableShape::Keyed, columns, report);
  auto asset = std::make_shared<T>();
  if (report.Errors() == 0) {
    for (const TableLine& row : table.rows) {
      CellReader cells(table.file, row, report);
      readRow(*asset, cells);
    }
  }
  if (!ReportTo(report, log)) return nullptr;
  return asset;
}

// A JSON asset T read through its fields; strict policies make unknown members errors.
template <class T>
std::shared_ptr<T> LoadJson(const Engine::AssetSource& source, Engine::Log& log, const Engine::Json::ReadPolicy& policy = {}) {
  TableReport report;
  std::string parseError;
  auto json = Engine::Json::Parse(source.text, &parseError);
  auto asset = std::make_shared<T>();
  if (!json) {
    report.Error(source.Label(), 0, "", parseError);
  } else {
    Engine::Json::Error error;
    if (!Engine::Json::Read(*json, *asset, error, policy)) report.Error(source.Label(), 0, error.where, error.what);
  }
  if (!ReportTo(report, log)) return nullptr;
  return asset;
}

}  // namespace DataLoader::Runtime
