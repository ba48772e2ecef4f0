// Data check: runs the table, unit data and map checks in dependency order, then reports the
// files under "Data/" that nothing reads.
//
// Left to `--check-assets` (they need the templates, sprites, sounds and animations):
// boss templates and "UI/Boss UI/" sprites of the level table; pickaxe sprites and models;
// the "Prefabs/Resource/" template of every drop and each block template's look count
// (states - 1); "SpawnCharacterData" template paths (existing, not a block); soldier templates
// and sprites; "Prefabs/Cube/" templates of map cells; item option, icon and bullet assets;
// registered ability and condition classes; effect names on character templates; sound keys
// and effect paths of unit data; the cube counts of boss templates.
#include "game/config/DataCheck.h"

#include <fmt/format.h>

#include <cstdio>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/config/DataCheckContext.h"

namespace DataLoader::Runtime {

namespace {
constexpr std::string_view kTsv[] = {".tsv"};
constexpr std::string_view kJson[] = {".json"};
constexpr std::string_view kDataExtensions[] = {".tsv", ".json", ".txt"};

// Every file under "Data/" that no check read: a misspelt name, or a table the game never loads.
void ReportUnread(DataCheckContext& ctx) {
  for (const auto& path : ctx.GetAssets().PathsIn("Data", kDataExtensions, true)) {
    for (auto extension : kDataExtensions) {
      const std::string_view one[] = {extension};
      if (!ctx.GetAssets().Exists(path, one)) continue;
      const std::string label = path + std::string(extension);
      if (!ctx.filesRead.count(label)) ctx.report.Warning(label, 0, "", "not read by the game (names are case-sensitive)");
    }
  }
}
}  // namespace

bool IsPlainId(std::string_view text) {
  if (text.empty() || !((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'))) return false;
  for (char c : text) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool PlainId(CellReader& cells, size_t cell, std::string_view field, const std::string& text) {
  if (IsPlainId(text)) return true;
  cells.Error(cell, field, fmt::format("not a plain id: \"{}\" (a letter, then letters, digits or '_')", text));
  return false;
}

std::optional<ParsedTable> DataCheckContext::Table(std::string_view name, const std::vector<std::string_view>& columns) {
  const std::string path = "Data/" + std::string(name);
  const std::string label = path + ".tsv";
  auto source = _assets.Read(path, kTsv);
  if (!source) {
    report.Error(label, 0, "", "missing asset");
    return std::nullopt;
  }
  filesRead.insert(label);
  ParsedTable table = ParseTable(source->text, label, TableShape::Keyed, report);
  if (!CheckHeader(table, columns, report)) return std::nullopt;
  if (table.rows.empty()) report.Error(label, 0, "", "no rows");
  return table;
}

std::optional<Engine::Json::Value> DataCheckContext::JsonFile(std::string_view path) {
  const std::string label = std::string(path) + ".json";
  auto source = _assets.Read(path, kJson);
  if (!source) {
    report.Error(label, 0, "", "missing asset");
    return std::nullopt;
  }
  filesRead.insert(label);
  std::string error;
  auto json = Engine::Json::Parse(source->text, &error);
  if (!json) report.Error(label, 0, "", "bad JSON: " + error);
  return json;
}

bool DataCheckContext::RowSize(CellReader& cells, const std::vector<std::string_view>& columns, size_t least,
                               size_t most) {
  auto column = [&](size_t cell) { return cell < columns.size() ? columns[cell] : std::string_view(); };
  if (cells.Count() < least) return cells.Needs(least, cells.Count(), column(cells.Count()));
  if (cells.Count() > most) {
    cells.Error(most, "", fmt::format("too many cells (row has {}, at most {})", cells.Count(), most));
    return false;
  }
  return true;
}

bool DataCheckContext::UniqueKey(std::map<std::string, int>& seen, const std::string& key, CellReader& cells,
                                 size_t cell, std::string_view field) {
  auto [it, added] = seen.emplace(key, cells.Line());
  if (!added) cells.Error(cell, field, fmt::format("duplicate key \"{}\" (first on line {})", key, it->second));
  return added;
}

bool DataCheckContext::KeyId(std::map<std::string, int>& seen, const std::string& id, CellReader& cells) {
  if (id.empty()) {
    cells.Warning(0, "id", "empty: the row is skipped");
    return false;
  }
  return PlainId(cells, 0, "id", id) && UniqueKey(seen, id, cells, 0, "id");
}

DataCheckResult DataCheck::CheckAll(Engine::Assets& assets) {
  DataCheckContext ctx(assets);
  CheckSkillTable(ctx);
  CheckItemTable(ctx);
  CheckResourceRateTable(ctx);
  CheckSpawnTables(ctx);
  CheckUnitData(ctx);
  CheckShopTable(ctx);
  CheckResourceTable(ctx);
  CheckPickaxeTable(ctx);
  CheckPowerUpTables(ctx);
  CheckLevelTable(ctx);
  CheckMaps(ctx);
  ReportUnread(ctx);
  return {std::move(ctx.report), static_cast<int>(ctx.filesRead.size())};
}

int RunDataCheck(Engine::Runtime& runtime) {
  const DataCheckResult result = DataCheck::CheckAll(runtime.GetAssets());
  result.report.LogTo(runtime.GetLog());
  runtime.GetLog().Flush();
  std::fputs(fmt::format("check-data: {} files, {} errors, {} warnings\n", result.files, result.report.Errors(),
                         result.report.Warnings())
                 .c_str(),
             stdout);
  return result.report.Errors() == 0 ? 0 : 1;
}

}  // namespace DataLoader::Runtime
