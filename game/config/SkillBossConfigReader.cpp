// Skill rows are parsed cell by cell; a repeated id or a bad cell fails the whole table. The
// collection check asks the saved-progress hub.
#include "game/config/SkillBossConfigReader.h"

#include <fmt/format.h>

#include "game/config/AssetLoad.h"
#include "game/save/BossCollectionLocalData.h"
#include "game/save/GameDataLoader.h"

namespace DataLoader::Runtime {

// Indexes the loaded boss skill rows by id and answers lookups from that map. OnLoad has the base
// reader set data before Initial checks the header and parses the rows; a failed report empties
// the map and drops data. The collection lookup builds on the plain one and then asks the saved
// progress whether the skill is granted. Returned pointers refer to map entries and last until the
// next Initial.
const std::vector<std::string_view>& SkillBossConfigReader::Columns() {
  static const std::vector<std::string_view> columns = {"id", "value", "description"};
  return columns;
}

void SkillBossConfigReader::OnLoad(std::string_view path) {
  DataReader::OnLoad(path);
  Initial();
}

bool SkillBossConfigReader::Initial() {
  _skills.clear();
  if (!data) return false;
  TableReport report;
  CheckHeader(*data, Columns(), report);
  std::map<std::string, int, std::less<>> firstLine;
  for (const RowData& row : data->rowList) {
    TableLine line{row.line, row.data};
    CellReader cells(data->file, line, report);
    auto id = cells.Text(0, "id");
    auto value = cells.Real(1, "value");
    auto description = cells.Text(2, "description");
    if (!id || !value || !description) continue;
    if (auto seen = firstLine.find(*id); seen != firstLine.end()) {
      cells.Error(0, "id", fmt::format("duplicate key \"{}\" (first on line {})", *id, seen->second));
      continue;
    }
    // Remembers the line of each accepted id for the duplicate message, as _skills does not keep
    // line numbers.
    firstLine.emplace(*id, row.line);
    _skills.emplace(*id, SkillBossConfigData{*id, *value, *description});
  }
  if (!ReportTo(report, Engine::CurrentLog())) {
    // Dropping data as well keeps the raw rows of a refused table from being used through this
    // reader.
    data = nullptr;
    _skills.clear();
    return false;
  }
  return true;
}

const SkillBossConfigData* SkillBossConfigReader::GetBossSkillConfig(std::string_view id) const {
  auto it = _skills.find(id);
  return it == _skills.end() ? nullptr : &it->second;
}

const SkillBossConfigData* SkillBossConfigReader::GetBossSkillInCollection(std::string_view id) const {
  const SkillBossConfigData* skill = GetBossSkillConfig(id);
  if (!skill) return nullptr;
  auto* saves = Controller::GameDataLoader::Instance();
  // With no hub or no collection data, the skill counts as not granted even though the table has
  // it.
  if (!saves || !saves->BossCollectionLocalData()) return nullptr;
  return saves->BossCollectionLocalData()->IsCheckSkillExist(id) ? skill : nullptr;
}

}  // namespace DataLoader::Runtime
