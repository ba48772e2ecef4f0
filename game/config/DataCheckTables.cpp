// Data check of the row tables: boss skills, the boss-skill plumbing, the soldier and pickaxe
// shops, the upgrade steps and the level table.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/Text.h"
#include "game/config/DataCheckContext.h"
#include "game/config/LevelConfigReader.h"
#include "game/config/PickaxeShopReader.h"
#include "game/config/PowerUpData.h"
#include "game/config/ShopData.h"
#include "game/config/SkillBossConfigReader.h"
#include "game/config/SkillBossData.h"
#include "game/config/SpawnData.h"

namespace DataLoader::Runtime {

namespace {

using Columns = std::vector<std::string_view>;

constexpr int kOptionSlots = 4;       // weapon option buttons in the boss fight
constexpr int kSoliderMaxLevel = 20;  // the last level the soldier collection offers
constexpr int kMinerMaxLevel = 7;     // merging stops at level 7

// Numbers with a lower bound; the message quotes the cell as written.
template <class T>
bool AtLeast(CellReader& cells, size_t cell, std::string_view field, const std::optional<T>& value, T least,
             const std::string& text) {
  if (!value || *value >= least) return true;
  cells.Error(cell, field, fmt::format("out of range: {} (must be >= {})", text, least));
  return false;
}

bool Above(CellReader& cells, size_t cell, std::string_view field, const std::optional<double>& value, double bound,
           const std::string& text) {
  if (!value || *value > bound) return true;
  cells.Error(cell, field, fmt::format("out of range: {} (must be > {})", text, bound));
  return false;
}

// ---- "SKillBoss" ----
void CheckSkillValue(CellReader& cells, const std::string& id, double value, const std::string& text) {
  if (id == SkillBossId::BUY_HIGHER_MINER) {  // the level of bought miners
    if (value < 1 || value > kMinerMaxLevel || value != std::floor(value))
      cells.Error(1, "value", fmt::format("out of range: {} (a miner level: a whole number from 1 to {})", text, kMinerMaxLevel));
  } else if (id == SkillBossId::COST_UPGRADE) {  // a price factor in percent
    if (value <= 0 || value > 100) cells.Error(1, "value", fmt::format("out of range: {} (must be above 0, at most 100)", text));
  } else if (value < 0) {
    cells.Error(1, "value", fmt::format("out of range: {} (must be >= 0)", text));
  }
}

}  // namespace

void CheckSkillTable(DataCheckContext& ctx) {
  const Columns& columns = SkillBossConfigReader::Columns();
  auto table = ctx.Table("SKillBoss", columns);
  if (!table) return;
  static const std::array<std::string_view, 8> wanted = {
      SkillBossId::SPEED_MINE,   SkillBossId::MINE_DAMAGE,      SkillBossId::INCOME,        SkillBossId::SOLIDER_DAMAGE,
      SkillBossId::TAP_DAMAGE,   SkillBossId::BUY_HIGHER_MINER, SkillBossId::COST_UPGRADE, SkillBossId::WEAPON_DAMAGE};
  std::map<std::string, int> seen;
  ctx.skills.emplace();
  for (const auto& row : table->rows) {
    CellReader cells(table->file, row, ctx.report);
    if (!ctx.RowSize(cells, columns, 3, 3)) continue;
    const std::string id = row.cells[0];
    if (!PlainId(cells, 0, "id", id) || !ctx.UniqueKey(seen, id, cells, 0, "id")) continue;
    ctx.skills->insert(id);
    if (std::find(wanted.begin(), wanted.end(), id) == wanted.end())
      cells.Warning(0, "id", fmt::format("skill \"{}\" has no effect: the game looks up only the eight skill ids", id));
    if (auto value = cells.Real(1, "value")) CheckSkillValue(cells, id, *value, row.cells[1]);
  }
  for (auto id : wanted)
    if (!ctx.skills->count(std::string(id))) ctx.report.Error(table->file, 0, "", fmt::format("missing skill \"{}\"", id));
}

void CheckSpawnTables(DataCheckContext& ctx) {
  const Columns& characterColumns = SpawnCharacterDataRemote::Columns();
  if (auto table = ctx.Table("SpawnCharacterData", characterColumns)) {
    std::map<std::string, int> seen;
    ctx.spawnCharacters.emplace();
    for (const auto& row : table->rows) {
      CellReader cells(table->file, row, ctx.report);
      if (!ctx.RowSize(cells, characterColumns, 3, 3)) continue;
      if (!PlainId(cells, 0, "id", row.cells[0]) || !ctx.UniqueKey(seen, row.cells[0], cells, 0, "id")) continue;
      ctx.spawnCharacters->insert(row.cells[0]);
      cells.Whole(1, "level");
      if (!Engine::Assets::ValidPath(row.cells[2]))
        cells.Error(2, "templatePath", fmt::format("not an asset path: \"{}\"", row.cells[2]));
    }
  }

  const Columns& timeColumns = ConditionTimeRemoteData::Columns();
  if (auto table = ctx.Table("ConditionTimeData", timeColumns)) {
    std::map<std::string, int> seen;
    ctx.conditionTimes.emplace();
    for (const auto& row : table->rows) {
      CellReader cells(table->file, row, ctx.report);
      if (!ctx.RowSize(cells, timeColumns, 2, 2)) continue;
      if (!PlainId(cells, 0, "id", row.cells[0]) || !ctx.UniqueKey(seen, row.cells[0], cells, 0, "id")) continue;
      ctx.conditionTimes->insert(row.cells[0]);
      Above(cells, 1, "time", cells.Real(1, "time"), 0, row.cells[1]);
    }
  }

  const Columns& spawnColumns = SpawnAbilityDataRemote::Columns();
  if (auto table = ctx.Table("SpawnAbilityData", spawnColumns)) {
    std::map<std::string, int> seen;
    ctx.spawnAbilities.emplace();
    for (const auto& row : table->rows) {
      CellReader cells(table->file, row, ctx.report);
      if (!ctx.RowSize(cells, spawnColumns, 5, 5)) continue;
      if (!PlainId(cells, 0, "id", row.cells[0]) || !ctx.UniqueKey(seen, row.cells[0], cells, 0, "id")) continue;
      ctx.spawnAbilities->insert(row.cells[0]);
      AtLeast(cells, 2, "maxSpawn", cells.Whole(2, "maxSpawn"), 1, row.cells[2]);
      auto parallel = cells.Whole(3, "numberParallel");
      auto objects = cells.List(4, "spawnObjects");
      if (AtLeast(cells, 3, "numberParallel", parallel, 1, row.cells[3]) && parallel && objects &&
          static_cast<size_t>(*parallel) > objects->size()) {
        cells.Error(3, "numberParallel",
                    fmt::format("out of range: {} (only {} spawn objects)", row.cells[3], objects->size()));
      }
      if (!objects || !ctx.spawnCharacters) continue;
      for (const auto& o : *objects)
        if (!ctx.spawnCharacters->count(o))
          cells.Error(4, "spawnObjects", fmt::format("unknown spawn object \"{}\" (not in Data/SpawnCharacterData.tsv)", o));
    }
  }

  const Columns& rawColumns = RawDataRemote::Columns();
  if (auto table = ctx.Table("RawData", rawColumns)) {
    std::map<std::string, int> seen;
    ctx.rawData.emplace();
    for (const auto& row : table->rows) {
      CellReader cells(table->file, row, ctx.report);
      if (!ctx.RowSize(cells, rawColumns, 3, 3)) continue;
      if (!PlainId(cells, 0, "id", row.cells[0]) || !ctx.UniqueKey(seen, row.cells[0], cells, 0, "id")) continue;
      const std::string& key = row.cells[1];
      const std::string& target = row.cells[2];
      const std::optional<std::set<std::string>>* pointed = nullptr;
      if (key == "SpawnAbilityData") pointed = &ctx.spawnAbilities;
      else if (key == "ConditionTimeData") pointed = &ctx.conditionTimes;
      if (!pointed) {
        cells.Error(1, "keyResourcesData",
                    fmt::format("must be \"SpawnAbilityData\" or \"ConditionTimeData\", got \"{}\"", key));
        continue;
      }
      (*ctx.rawData)[row.cells[0]] = key;
      if (*pointed && !(*pointed)->count(target))
        cells.Error(2, "idResourcesData", fmt::format("unknown id \"{}\" (not in Data/{}.tsv)", target, key));
    }
  }
}

void CheckShopTable(DataCheckContext& ctx) {
  const Columns& columns = ShopDataRemote::Columns();
  auto table = ctx.Table("ShopSoliders", columns);
  if (!table) return;
  std::map<std::string, int> ids, names;
  ctx.soliders.emplace();
  auto costs = [&](CellReader& cells, size_t cell, std::string_view field, bool required) {
    if (!required && cells.Has(cell) && cells.Text(cell, field)->empty()) return std::optional<std::vector<IdAmount>>();
    auto list = cells.IdAmounts(cell, field);
    if (list && ctx.rateIds) {
      for (const auto& cost : *list)
        if (!ctx.rateIds->count(cost.id) || cost.id == "Money")
          cells.Error(cell, field, fmt::format("unknown resource \"{}\" (not a resource of Data/ResourceRate.tsv)", cost.id));
    }
    return list;
  };
  for (const auto& row : table->rows) {
    CellReader cells(table->file, row, ctx.report);
    if (!ctx.RowSize(cells, columns, 10, 10)) continue;
    if (PlainId(cells, 0, "id", row.cells[0])) ctx.UniqueKey(ids, row.cells[0], cells, 0, "id");
    const std::string& name = row.cells[1];
    const bool nameOk = PlainId(cells, 1, "name", name) && ctx.UniqueKey(names, name, cells, 1, "name");
    if (nameOk && name.find('_') != std::string::npos)
      cells.Error(1, "name", fmt::format("\"{}\" has a '_': a soldier name is the third part of its cage cell", name));
    if (row.cells[2].empty()) cells.Error(2, "rarity", "empty");
    auto levelUnlock = cells.Whole(3, "levelUnlock");
    AtLeast(cells, 3, "levelUnlock", levelUnlock, 1, row.cells[3]);
    AtLeast(cells, 4, "adsUnlock", cells.Whole(4, "adsUnlock"), 0, row.cells[4]);
    auto items = costs(cells, 5, "itemsUnlock", true);
    auto level = cells.Whole(6, "level");
    if (level && (*level < 1 || *level > kSoliderMaxLevel))
      cells.Error(6, "level", fmt::format("out of range: {} (must be 1 to {})", row.cells[6], kSoliderMaxLevel));
    AtLeast(cells, 7, "tier", cells.Whole(7, "tier"), 0, row.cells[7]);
    costs(cells, 8, "level1", false);
    costs(cells, 9, "level2", false);
    if (&row == &table->rows.front() && items && !items->empty() && items->front().id != "Land") {
      cells.Warning(5, "itemsUnlock",
                    fmt::format("the first soldier's first cost should be \"Land\" (the collection hint counts Land), got \"{}\"",
                                items->front().id));
    }
    if (!nameOk) continue;
    ctx.soliders->push_back({name, row.line, levelUnlock.value_or(0)});
    // A bonus cell is built only while the soldier its third part names is locked.
    for (const auto& item : ctx.items.value_or(std::set<std::string>{})) {
      const auto parts = Engine::Split(item, '_');
      if (parts.size() >= 3 && parts[2] == name)
        cells.Error(1, "name", fmt::format("\"{}\" is the third part of the weapon pickup \"{}\": unlocking the soldier "
                                           "would hide the pickup", name, item));
    }

    std::vector<std::string> assets;
    for (const auto& a : ctx.soliderAssets)
      if (a.find(name) != std::string::npos) assets.push_back(a);
    if (assets.empty()) {
      cells.Error(1, "name", fmt::format("no unit data in Data/Soliders has \"{}\" in its name", name));
    } else if (assets.size() > 1) {
      std::string list;
      for (const auto& a : assets) list += (list.empty() ? "" : ", ") + a;
      cells.Error(1, "name", fmt::format("{} assets in Data/Soliders have \"{}\" in their names ({}): the first one wins",
                                         assets.size(), name, list));
    }
  }
  // The shop and the soldier data are found by a name contained in another: no name may hold another.
  for (const auto& a : *ctx.soliders) {
    for (const auto& b : *ctx.soliders) {
      if (&a == &b || b.name.find(a.name) == std::string::npos) continue;
      ctx.report.Error(table->file, b.line, "cell 1 (name)",
                       fmt::format("\"{}\" contains the soldier name \"{}\" (line {}): lookups by name would mix them up",
                                   b.name, a.name, a.line));
    }
  }
}

void CheckPickaxeTable(DataCheckContext& ctx) {
  const Columns& columns = Shop::PickaxeShopReader::Columns();
  auto table = ctx.Table("PickaxeShop", columns);
  if (!table) return;
  std::map<std::string, int> seen;
  std::optional<double> lastUnlock;
  int lastLine = 0;
  for (const auto& row : table->rows) {
    CellReader cells(table->file, row, ctx.report);
    if (!ctx.RowSize(cells, columns, 6, 7)) continue;
    const std::string& name = row.cells[0];
    if (PlainId(cells, 0, "name", name)) ctx.UniqueKey(seen, name, cells, 0, "name");
    if (&row == &table->rows.front() && name != "Level_1")
      cells.Error(0, "name", fmt::format("the first pickaxe must be \"Level_1\" (the one every player owns), got \"{}\"", name));
    Above(cells, 1, "damage", cells.Real(1, "damage"), 0, row.cells[1]);
    AtLeast(cells, 2, "moneyUnlock", cells.Whole(2, "moneyUnlock"), 0, row.cells[2]);
    AtLeast(cells, 3, "adsUnlock", cells.Whole(3, "adsUnlock"), 0, row.cells[3]);
    Above(cells, 4, "damageBoss", cells.Real(4, "damageBoss"), 0, row.cells[4]);
    auto unlock = cells.IntegralReal(5, "levelUnlock");
    if (!AtLeast(cells, 5, "levelUnlock", unlock, 1.0, row.cells[5]) || !unlock) continue;
    // The shop lists pickaxes up to the first locked one and the popup shows the first match.
    if (lastUnlock && *unlock <= *lastUnlock) {
      cells.Error(5, "levelUnlock",
                  fmt::format("must rise from row to row: {} is not above {} (line {})", row.cells[5], *lastUnlock, lastLine));
    }
    lastUnlock = unlock;
    lastLine = row.line;
  }
}

void CheckPowerUpTables(DataCheckContext& ctx) {
  const Columns& columns = PowerUp::PowerUpScriptData::Columns();
  struct Steps {
    std::string_view name;
    double defaultValue;  // the saved record's default, which the first row must repeat
    bool upgrade;         // a bought upgrade (rising prices and values) or a shown hole step
    size_t leastRows;
  };
  static const std::array<Steps, 5> tables = {{{"Speed", 1, true, 2},
                                               {"miners", 0, true, 2},
                                               {"Income", 30, true, 2},
                                               {"hole", 0, false, 3},
                                               {"holePower", 0, false, 2}}};
  for (const auto& steps : tables) {
    auto table = ctx.Table(steps.name, columns);
    if (!table) continue;
    if (table->rows.size() < steps.leastRows)
      ctx.report.Error(table->file, 0, "", fmt::format("{} rows, needs at least {}", table->rows.size(), steps.leastRows));
    std::optional<double> lastValue, lastPrice;
    int lastLine = 0, position = 0;
    for (const auto& row : table->rows) {
      ++position;
      CellReader cells(table->file, row, ctx.report);
      if (!ctx.RowSize(cells, columns, 4, 4)) continue;
      auto level = cells.Whole(1, "level");
      auto value = cells.Real(2, "value");
      auto price = cells.Real(3, "price");
      if (!level || !value || !price) continue;
      if (!steps.upgrade) continue;
      if (*level != position)  // the lookups go by position: step k sits on row k
        cells.Error(1, "level", fmt::format("steps must be 1..N in order: expected {}, got {}", position, row.cells[1]));
      if (position == 1 && (row.cells[0] != "1" || *level != 1 || *value != steps.defaultValue || *price != 0)) {
        cells.RowError(fmt::format("the first row must be the saved default: name \"1\", level 1, value {}, price 0",
                                   steps.defaultValue));
      }
      if (*price >= 2147483648.0) cells.Error(3, "price", fmt::format("out of range: {} (must be < 2147483648)", row.cells[3]));
      if (lastPrice && *price <= *lastPrice)
        cells.Error(3, "price", fmt::format("prices must rise: {} is not above {} (line {})", row.cells[3], *lastPrice, lastLine));
      if (lastValue && *value < *lastValue)
        cells.Error(2, "value", fmt::format("values must not fall: {} is below {} (line {})", row.cells[2], *lastValue, lastLine));
      if (steps.name == "Income" && std::fmod(*value, 10) != 0)
        cells.Warning(2, "value", fmt::format("{} is not a multiple of 10 (income is paid in tenths)", row.cells[2]));
      lastValue = value;
      lastPrice = price;
      lastLine = row.line;
    }
  }
}

void CheckLevelTable(DataCheckContext& ctx) {
  const Columns& columns = Level::LevelConfig::LevelConfigReader::Columns();
  auto table = ctx.Table("LevelConfig", columns);
  if (!table) return;
  std::map<std::string, int> seen;
  std::set<std::string> bossesMet;
  ctx.levels.emplace();
  int position = 0;
  for (const auto& row : table->rows) {
    ++position;
    CellReader cells(table->file, row, ctx.report);
    if (!ctx.RowSize(cells, columns, 8, 8)) {
      if (cells.Count() > 1) bossesMet.insert(row.cells[1]);
      continue;
    }
    auto level = cells.Whole(0, "level");
    bool inOrder = false;
    if (level && ctx.UniqueKey(seen, row.cells[0], cells, 0, "level")) {
      inOrder = *level == position;
      if (!inOrder)
        cells.Error(0, "level", fmt::format("levels must be 1..N in order: expected {}, got {}", position, row.cells[0]));
    }

    const std::string& boss = row.cells[1];
    std::optional<int> bossEntries;
    if (PlainId(cells, 1, "bossId", boss)) {
      auto it = ctx.bossLevels.find(boss);
      if (it == ctx.bossLevels.end()) cells.Error(1, "bossId", fmt::format("no unit data Data/Units/Boss_{}.json", boss));
      else if (it->second >= 0) bossEntries = it->second;
    }
    auto bossLevel = cells.Whole(2, "bossLevel");
    if (AtLeast(cells, 2, "bossLevel", bossLevel, 1, row.cells[2]) && bossLevel && bossEntries && *bossLevel > *bossEntries) {
      cells.Error(2, "bossLevel", fmt::format("out of range: {} (Data/Units/Boss_{}.json has {} levels)", row.cells[2], boss,
                                              *bossEntries));
    }
    AtLeast(cells, 3, "money", cells.Whole(3, "money"), 0, row.cells[3]);
    auto time = cells.Real(4, "time");
    if (Above(cells, 4, "time", time, 0, row.cells[4]) && time && *time < 10)
      cells.Warning(4, "time", fmt::format("{} seconds is a very short mining phase", row.cells[4]));

    const std::string& skill = row.cells[5];
    if (skill.empty()) {
      // An empty skill is only safe on a rematch: the boss is in the collection already.
      if (!bossesMet.count(boss))
        cells.Error(5, "unlockSkillId", fmt::format("empty, but this is the first fight against \"{}\"", boss));
    } else if (ctx.skills && !ctx.skills->count(skill)) {
      cells.Error(5, "unlockSkillId", fmt::format("unknown skill id \"{}\" (not in Data/SKillBoss.tsv)", skill));
    }
    bossesMet.insert(boss);

    std::optional<std::vector<std::string>> weapons;
    if (row.cells[6].empty()) cells.Error(6, "configWeapon", "no weapons (the fight offers at least one)");
    else weapons = cells.List(6, "configWeapon");
    DataCheckContext::Level entry{level.value_or(0), row.line, {}};
    if (weapons) {
      std::set<std::string> listed;
      for (const auto& w : *weapons) {
        if (ctx.items && !ctx.items->count(w)) {
          cells.Error(6, "configWeapon", fmt::format("unknown item id \"{}\" (not in Data/Item/DataItem.json)", w));
        } else if (!listed.insert(w).second) {
          cells.Error(6, "configWeapon", fmt::format("\"{}\" is listed twice", w));
        } else {
          entry.weapons.push_back(w);
        }
      }
      if (weapons->size() > static_cast<size_t>(kOptionSlots))
        cells.Error(6, "configWeapon", fmt::format("{} weapons, but the fight has {} option slots", weapons->size(), kOptionSlots));
    }
    cells.Whole(7, "offlineReward");
    if (inOrder && weapons) ctx.levels->push_back(std::move(entry));
  }
}

}  // namespace DataLoader::Runtime
