// Level rows are parsed cell by cell; a repeated level or a bad cell fails the whole table.
#include "game/config/LevelConfigReader.h"

#include <fmt/format.h>

#include "engine/core/Text.h"
#include "game/config/AssetLoad.h"
#include "game/save/GameDataLoader.h"
#include "game/save/LevelRecords.h"

namespace DataLoader::Runtime::Level::LevelConfig {

// Positions in this list match the cell indexes Initial reads, 0 for level through 7 for
// offlineReward, so a column change must be made in both places.
const std::vector<std::string_view>& LevelConfigReader::Columns() {
  static const std::vector<std::string_view> columns = {"level", "bossId",       "bossLevel",    "money",
                                                         "time",  "unlockSkillId", "configWeapon", "offlineReward"};
  return columns;
}

// Dropping data along with the index makes a rejected table look like one that never loaded.
// _lastAdded points into configData, so it must be reset with it.
void LevelConfigReader::Clear() {
  data = nullptr;
  configData.clear();
  _lastAdded = nullptr;
}

void LevelConfigReader::OnLoad(std::string_view path) {
  DataReader::OnLoad(path);
  Initial();
}

bool LevelConfigReader::Initial() {
  configData.clear();
  _lastAdded = nullptr;
  if (!data) return false;
  TableReport report;
  CheckHeader(*data, Columns(), report);
  std::map<int, int> firstLine;
  for (const RowData& row : data->rowList) {
    TableLine line{row.line, row.data};
    CellReader cells(data->file, line, report);
    LevelConfigData config;
    auto level = cells.Whole(0, "level");
    auto bossId = cells.Text(1, "bossId");
    auto bossLevel = cells.Whole(2, "bossLevel");
    auto money = cells.Whole(3, "money");
    auto time = cells.Real(4, "time");
    if (cells.Count() > 5) config.unlockSkillId = row.data[5];
    auto weapons = cells.Text(6, "configWeapon");
    auto offlineReward = cells.Whole(7, "offlineReward");
    // A row with a bad cell is skipped but the loop goes on, so one load also reports the problems
    // of later rows.
    if (!level || !bossId || !bossLevel || !money || !time || !weapons || !offlineReward) continue;
    config.level = *level;
    config.bossId = *bossId;
    config.bossLevel = *bossLevel;
    config.money = *money;
    config.time = *time;
    config.configWeapon = *weapons;
    config.offlineReward = *offlineReward;
    auto [at, added] = configData.try_emplace(config.level, std::move(config));
    if (!added) {
      cells.Error(0, "level", fmt::format("duplicate key \"{}\" (first on line {})", *level, firstLine[*level]));
      continue;
    }
    firstLine[*level] = row.line;
    // Later insertions leave map nodes in place, so this pointer holds until configData is
    // cleared.
    _lastAdded = &at->second;
  }
  // Rows already indexed are dropped too, so no lookup works on half a table.
  if (!ReportTo(report, Engine::CurrentLog())) {
    Clear();
    return false;
  }
  return true;
}

// With rows added in the order 1, 2, 5, 3, levels 4 and 9 both get row 3: the fallback follows
// table order, not the highest number.
const LevelConfigData* LevelConfigReader::GetLevelConfig(int level) const {
  if (auto it = configData.find(level); it != configData.end()) return &it->second;
  if (!_lastAdded) Engine::CurrentLog().Error(fmt::format("No level config for level {}: the level table is empty", level));
  return _lastAdded;
}

const LevelConfigData* LevelConfigReader::GetCurrentLevelConfig() const {
  auto* saves = Controller::GameDataLoader::Instance();
  if (!saves || !saves->LevelSaveData()) return nullptr;
  return GetLevelConfig(saves->LevelSaveData()->GetCurrentLevel());
}

std::vector<std::string> LevelConfigReader::GetWeaponConfig() const {
  const LevelConfigData* config = GetCurrentLevelConfig();
  if (!config) return {};
  return SplitWeapons(config->configWeapon);
}

std::vector<std::string> LevelConfigReader::SplitWeapons(std::string_view configWeapon) {
  std::vector<std::string> pieces;
  // The text "a,,b" gives three pieces, the middle one empty.
  for (auto piece : Engine::Split(configWeapon, ',')) pieces.emplace_back(piece);
  return pieces;
}

}  // namespace DataLoader::Runtime::Level::LevelConfig
