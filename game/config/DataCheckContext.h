// What the data check knows while it runs: the assets, the problems found, the files read,
// and the keys each table holds so later tables can check their references to it.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "game/config/TableText.h"

namespace Engine {
class Assets;
}

namespace DataLoader::Runtime {

class DataCheckContext {
 public:
  explicit DataCheckContext(Engine::Assets& assets) : _assets(assets) {}

  Engine::Assets& GetAssets() { return _assets; }
  TableReport report;
  std::set<std::string> filesRead;  // "Data/LevelConfig.tsv"

  // Keys of the tables read so far; unset when the table could not be read, so references
  // into it are not reported again.
  std::optional<std::set<std::string>> skills, items, resourceRows, rateIds, spawnCharacters, spawnAbilities,
      conditionTimes;
  std::optional<std::map<std::string, std::string>> rawData;  // raw id -> the table it points into
  std::map<std::string, int> bossLevels;                       // boss id -> entries of its unit data (-1: unreadable)
  std::vector<std::string> soliderAssets;                       // names in "Data/Soliders"

  struct Solider {
    std::string name;
    int line = 0;
    int levelUnlock = 0;
  };
  std::optional<std::vector<Solider>> soliders;

  struct Level {
    int level = 0;
    int line = 0;
    std::vector<std::string> weapons;  // the known item ids it offers
  };
  std::optional<std::vector<Level>> levels;

  // "Data/<name>.tsv" as a keyed table with its header checked; nothing (reported) when the
  // file is missing or its header does not name the expected columns.
  std::optional<ParsedTable> Table(std::string_view name, const std::vector<std::string_view>& columns);
  // A JSON file by asset path ("Data/Item/DataItem"); nothing (reported) when missing or unreadable.
  std::optional<Engine::Json::Value> JsonFile(std::string_view path);

  // The row must have `least` to `most` cells; the first missing one is named after its column.
  bool RowSize(CellReader& cells, const std::vector<std::string_view>& columns, size_t least, size_t most);
  // Reports a key seen before ("duplicate key "3" (first on line 4)"); remembers it otherwise.
  bool UniqueKey(std::map<std::string, int>& seen, const std::string& key, CellReader& cells, size_t cell,
                 std::string_view field);
  // The first cell of a keyed row as an "id": empty is a warning, anything but a plain id or a
  // repeated one is an error; false when the row is to be skipped.
  bool KeyId(std::map<std::string, int>& seen, const std::string& id, CellReader& cells);

 private:
  Engine::Assets& _assets;
};

// A plain id: a letter, then letters, digits and '_' (no spaces, '-', ',', ':', '(').
bool IsPlainId(std::string_view text);
// The same for a key cell, reported once when it is not.
bool PlainId(CellReader& cells, size_t cell, std::string_view field, const std::string& text);

// The checks, in the order they run (each reads what the earlier ones collected).
void CheckSkillTable(DataCheckContext& ctx);
void CheckItemTable(DataCheckContext& ctx);
void CheckResourceRateTable(DataCheckContext& ctx);
void CheckSpawnTables(DataCheckContext& ctx);  // SpawnCharacterData, ConditionTimeData, SpawnAbilityData, RawData
void CheckUnitData(DataCheckContext& ctx);     // soldiers, miner, bosses, bomb, equipment
void CheckShopTable(DataCheckContext& ctx);
void CheckResourceTable(DataCheckContext& ctx);
void CheckPickaxeTable(DataCheckContext& ctx);
void CheckPowerUpTables(DataCheckContext& ctx);  // Speed, miners, Income, hole, holePower
void CheckLevelTable(DataCheckContext& ctx);
void CheckMaps(DataCheckContext& ctx);  // the map folder, each map, and the weapons and cages the levels expect

}  // namespace DataLoader::Runtime
