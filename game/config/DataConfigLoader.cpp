// Start-up runs the 18 load steps and the 3 index builds each inside its own guard: a step
// that fails is logged and leaves only its own reader or index empty.
#include "game/config/DataConfigLoader.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Failure.h"
#include "engine/runtime/Runtime.h"
#include "game/config/AssetLoad.h"
#include "game/config/GlobalData.h"
#include "game/core/GameFlowKey.h"
#include "game/core/Observer.h"
#include "game/core/Singleton.h"
#include "game/save/GameDataLoader.h"
#include "game/save/MinerInformationLocalData.h"
#include "game/save/PowerUpRecords.h"

namespace DataLoader::Runtime {
namespace {

using Quillfen::DesignPattern::CallBackObserver;
using Quillfen::DesignPattern::Observer;
using Quillfen::DesignPattern::Singleton;

// Runs one load step; a step that throws is logged and its reader put back to empty.
template <class Reader>
void LoadStep(int step, Reader& reader, std::string_view name) {
  // The label is built in a lambda handed to the guard along with the work, and it carries the
  // step number and the asset name.
  const bool finished = Engine::GuardedWith([&] { return fmt::format("Loading step {} ({})", step, name); },
                                            [&] { reader.OnLoad(name); });
  // OnLoad may have stopped halfway; assigning a new reader drops whatever it had stored, so
  // getters meet an empty table and not part of one.
  if (!finished) reader = Reader{};
}

// A build fails in two ways, by throwing or by returning false, and both end in clear. Entries
// added before the failure therefore do not stay behind as a partial index.
template <class Build, class Clear>
void BuildIndex(std::string_view name, Build&& build, Clear&& clear) {
  bool built = false;
  const bool finished = Engine::GuardedWith([&] { return fmt::format("Building the {} index", name); },
                                            [&] { built = build(); });
  if (!finished || !built) clear();
}

// Used for log text only, so a value without a name becomes "?" instead of failing.
std::string_view KindName(DataType type) { return Engine::EnumName(type).value_or("?"); }

}  // namespace

// Looks for another hub that has been created, is not itself a discarded second one and is not
// being removed. Inactive hubs are searched too; otherwise a switched-off first hub would be
// overlooked and the tables loaded twice. Leaving out discarded hubs keeps one of them from
// displacing the real one.
bool DataConfigLoader::IsSecondHub() const {
  std::vector<DataConfigLoader*> hubs;
  Rt().FindAll(hubs, Engine::Inactive::Include);
  return std::any_of(hubs.begin(), hubs.end(), [this](const DataConfigLoader* hub) {
    return hub != this && hub->Created() && !hub->_secondHub && !hub->Removing();
  });
}

void DataConfigLoader::OnCreated() {
  if (IsSecondHub()) {
    // the loading scene entered again: the tables are loaded already
    Rt().GetLog().Warning(fmt::format("A second DataConfigLoader on '{}' is discarded; the first one stays", GetNode().Path()));
    // Set before the discard because OnFirstFrame and the IsSecondHub test of other hubs read it.
    // This hub returns without creating readers or loading anything, and it never subscribes.
    _secondHub = true;
    GetNode().Discard();
    return;
  }
  Rt().KeepAcrossScenes(GetNode());
  GlobalData::RegisterReset();
  // The order matters from here: the readers are reset, then filled, and only then are the indexes
  // built, since each build reads from a loaded reader. Creating the readers after LoadTables
  // would wipe the tables.
  CreateReaders();
  LoadTables();
  BuildIndex("resource", [this] { return BuildResourceConfig(); }, [this] { resourceConfig.clear(); });
  // One build fills both maps, so both are emptied together; clearing one alone would leave unlock
  // levels without rates or the reverse.
  BuildIndex("resource rate", [this] { return BuildResourceRateConfig(); }, [this] {
    resourceRateConfig.clear();
    resourceUnlockConfig.clear();
  });
  BuildIndex("map", [this] { return BuildMapConfig(); }, [this] { mapConfigDict.clear(); });
}

// Puts each reader back to its empty state, so a repeated call also drops what was loaded before;
// LoadTables has to follow.
void DataConfigLoader::CreateReaders() {
  holdDataConfig = {};
  holePowerDataConfig = {};
  dataHoleInGame = {};
  _mapDataReader = {};
  _resourceDataReader = {};
  _resourceRateDataReader = {};
  _speedUpDataReader = {};
  _minersDataReader = {};
  _incomeDataReader = {};
  _spawnAbilityDataConfigReader = {};
  _spawnCharacterDataConfigReader = {};
  _rawDataConfigReader = {};
  _conditionTimeDataReader = {};
  _shopDataConfigReader = {};
  _levelConfigReader = {};
  _equipmentDataReader = {};
  // The equipment is loaded here, not in the numbered steps, and has its own guard so that a
  // failure does not keep the readers below from being reset.
  Engine::Guarded("Loading the equipment data", [this] { _equipmentDataReader.Load(); });
  _pickaxeShopReader = {};
  _itemDataConfigReader = {};
  _skillBossConfigReader = {};
}

// The number serves only the step's label in the guard, while the name is also what the reader is
// asked to load. A failed step does not stop the later ones, so code using a reader must cope with
// an empty one.
void DataConfigLoader::LoadTables() {
  LoadStep(1, holdDataConfig, "Data/hole");
  LoadStep(2, holePowerDataConfig, "Data/holePower");
  LoadStep(3, dataHoleInGame, Level::DataHoleInGame::KEY_DATA);
  LoadStep(4, _mapDataReader, Level::MapDataReader::kFolder);
  LoadStep(5, _resourceRateDataReader, "ResourceRate");
  LoadStep(6, _resourceDataReader, "Resource");
  LoadStep(7, _speedUpDataReader, "Speed");
  LoadStep(8, _minersDataReader, "miners");
  LoadStep(9, _incomeDataReader, "Income");
  LoadStep(10, _spawnAbilityDataConfigReader, "SpawnAbilityData");
  LoadStep(11, _spawnCharacterDataConfigReader, "SpawnCharacterData");
  LoadStep(12, _rawDataConfigReader, "RawData");
  LoadStep(13, _conditionTimeDataReader, "ConditionTimeData");
  LoadStep(14, _shopDataConfigReader, "ShopSoliders");
  LoadStep(15, _levelConfigReader, "LevelConfig");
  LoadStep(16, _pickaxeShopReader, "PickaxeShop");
  LoadStep(17, _itemDataConfigReader, "Item/DataItem");
  LoadStep(18, _skillBossConfigReader, "SKillBoss");
}

// Maps the id in cell 0 to the remaining cells as text. A row "a", "5", "10" is stored as "a" with
// {"5", "10"}, so index 0 of the stored list is cell 1 of the table.
bool DataConfigLoader::BuildResourceConfig() {
  resourceConfig.clear();
  auto table = _resourceDataReader.GetData();
  if (!table) return false;  // the missing or broken table was reported when it loaded
  TableReport report;
  // Remembers the line of each id's first row, so a duplicate can be reported with both places.
  // The first row is the one kept.
  std::map<std::string, int, std::less<>> firstLine;
  for (const RowData& row : table->data) {
    // Rows without an id are skipped silently, which also makes the access to cell 0 and the
    // begin() + 1 below valid.
    if (row.data.empty() || row.data[0].empty()) continue;
    const std::string& id = row.data[0];
    if (auto seen = firstLine.find(id); seen != firstLine.end()) {
      report.Error(table->file, row.line, "cell 0 (id)", fmt::format("duplicate key \"{}\" (first on line {})", id, seen->second));
      continue;
    }
    firstLine.emplace(id, row.line);
    resourceConfig.emplace(id, std::vector<std::string>(row.data.begin() + 1, row.data.end()));
  }
  // BuildIndex acts on this result: if it is false, the entries collected above are cleared.
  return ReportTo(report, Rt().GetLog());
}

// Cell 0 is the id, cell 1 the unlock level, and the cells from 2 on are the rates for level 1, 2
// and so on. GetResourceRate relies on that order.
bool DataConfigLoader::BuildResourceRateConfig() {
  resourceRateConfig.clear();
  resourceUnlockConfig.clear();
  auto table = _resourceRateDataReader.GetData();
  if (!table) return false;
  TableReport report;
  std::map<std::string, int, std::less<>> firstLine;
  for (const RowData& row : table->resource) {
    if (row.data.empty() || row.data[0].empty()) continue;
    const std::string& id = row.data[0];
    TableLine line{row.line, row.data};
    CellReader cells(table->file, line, report);
    if (auto seen = firstLine.find(id); seen != firstLine.end()) {
      cells.Error(0, "id", fmt::format("duplicate key \"{}\" (first on line {})", id, seen->second));
      continue;
    }
    // Registered before the numbers are read, so a second row with the same id is a duplicate even
    // when the first one had bad cells.
    firstLine.emplace(id, row.line);
    auto unlock = cells.Whole(1, "unlockLevel");
    std::vector<double> rates;
    bool ratesOk = true;
    // Goes on after a bad cell so that each wrong rate in the row is read and reported. The rates
    // may then have a gap, which is why ratesOk must be checked before they are stored.
    for (size_t cell = 2; cell < cells.Count(); ++cell) {
      auto rate = cells.Real(cell, "rate");
      ratesOk = ratesOk && rate.has_value();
      if (rate) rates.push_back(*rate);
    }
    // A row goes into both maps or into neither, so the two hold the same ids. A row without rate
    // cells passes with an empty list, and GetResourceRate then finds no valid level for it.
    if (!unlock || !ratesOk) continue;
    resourceRateConfig.emplace(id, std::move(rates));
    resourceUnlockConfig.emplace(id, *unlock);
  }
  return ReportTo(report, Rt().GetLog());
}

// Groups the maps by the first number in their name. The second number is not used for sorting:
// within a level the maps stay in the order the reader lists them, and GetMapData picks by that
// position.
bool DataConfigLoader::BuildMapConfig() {
  mapConfigDict.clear();
  const MapList& maps = _mapDataReader.GetData();
  TableReport report;
  // An empty list is an error, since the loop would otherwise finish with nothing to report.
  if (maps.empty()) report.Error(std::string(Level::MapDataReader::kFolder), 0, "", "no map assets found");
  for (const auto& map : maps) {
    auto numbers = Level::MapDataReader::MapNumbers(map->name);
    if (!numbers) {
      report.Error(map->file, 0, "", fmt::format("asset name \"{}\" must be <prefix>_<level>_<sub>", map->name));
      continue;
    }
    mapConfigDict[numbers->first].push_back(map);
  }
  return ReportTo(report, Rt().GetLog());
}

// ---------------------------------------------------------------- levels and maps

const DataConfigLoader::MapList* DataConfigLoader::MapsOfLevel(int level) const {
  // Levels past the last one start over, counted from 1. With 5 map levels, 7 gives 2, while 5 and
  // 0 both give 5. The count is the number of distinct keys, so the names must number the levels
  // from 1 without a gap: with 1, 2 and 4, level 3 finds nothing and key 4 is never asked for.
  const int count = static_cast<int>(mapConfigDict.size());
  if (count == 0 || level < 0) return nullptr;
  int mapLevel = level % count;
  if (mapLevel == 0) mapLevel = count;
  auto it = mapConfigDict.find(mapLevel);
  return it == mapConfigDict.end() || it->second.empty() ? nullptr : &it->second;
}

Engine::Handle<Level::MapData> DataConfigLoader::GetMapData(int level, int subLevel) const {
  const MapList* maps = MapsOfLevel(level);
  if (!maps || subLevel < 0) {
    Rt().GetLog().Error(fmt::format("Cannot load map data for level {0} with sub level {1}", level, subLevel));
    return nullptr;
  }
  // The same wrap as for levels, then shifted to a zero-based index. With 4 maps, sub level 1
  // takes index 0, 4 takes index 3, 5 takes index 0 again, and 0 takes the last.
  const int count = static_cast<int>(maps->size());
  int sub = subLevel % count;
  if (sub == 0) sub = count;
  return (*maps)[static_cast<size_t>(sub - 1)];
}

int DataConfigLoader::GetSubLevelSize(int level) const {
  const MapList* maps = MapsOfLevel(level);
  // MapsOfLevel never returns an empty list, so a result of 0 means that the level is negative or
  // has no maps.
  if (!maps) {
    Rt().GetLog().Error(fmt::format("Cannot load map data for level {0} with sub level {1}", level, 0));
    return 0;
  }
  return static_cast<int>(maps->size());
}

std::optional<PowerUp::PowerUpData> DataConfigLoader::GetDataHoleByType(DataType type, bool isGetNextElement) const {
  // Stays null when the table was not loaded. The count below is then 0, so the range check
  // returns before the pointer is used.
  const std::vector<PowerUp::PowerUpData>* steps = nullptr;
  if (type == DataType::Size) {
    if (auto table = holdDataConfig.GetData()) steps = &table->powerUpData;
  } else if (type == DataType::Power) {
    if (auto table = holePowerDataConfig.GetData()) steps = &table->data;
  } else {
    return std::nullopt;
  }
  // levelSize is used directly as a zero-based position, unlike the saved level in
  // GetPowerUpByType. A value of 2 gives the third step, or the fourth when the next one is asked
  // for.
  const int position = dataHoleInGame.GetData().levelSize + (isGetNextElement ? 1 : 0);
  const int count = steps ? static_cast<int>(steps->size()) : 0;
  if (position < 0 || position >= count) {
    Rt().GetLog().Error(fmt::format("Hole {} has no step at position {} ({} steps)", KindName(type), position, count));
    return std::nullopt;
  }
  return (*steps)[static_cast<size_t>(position)];
}

// ---------------------------------------------------------------- power-ups and resources

const PowerUp::PowerUpDataReader* DataConfigLoader::PowerUpReaderOf(DataType type) const {
  // The one place that says which types have a power-up table; null means the type has none, and
  // both methods below depend on that.
  switch (type) {
    case DataType::Speed: return &_speedUpDataReader;
    case DataType::Miners: return &_minersDataReader;
    case DataType::Income: return &_incomeDataReader;
    default: return nullptr;
  }
}

const PowerUp::PowerUpScriptData* DataConfigLoader::GetPowerUpTable(DataType type) const {
  const auto* reader = PowerUpReaderOf(type);
  // The plain pointer does not keep the table alive. It is good only while the reader holds that
  // table, so callers should not store it.
  return reader ? reader->GetData().get() : nullptr;
}

std::optional<PowerUp::PowerUpData> DataConfigLoader::GetPowerUpByType(DataType type, bool isGetNextElement) const {
  // Must come first: it lets through only the three types with a reader, so the last branch of the
  // record choice below can stand for Income.
  if (!PowerUpReaderOf(type)) return std::nullopt;
  auto* saves = Controller::GameDataLoader::Instance();
  if (!saves) return std::nullopt;
  using Record = QuillfenLocalData::PlayerPrefData<PowerUp::PowerUpData>;
  Record* record = type == DataType::Speed    ? static_cast<Record*>(saves->SpeedLocalData())
                   : type == DataType::Miners ? static_cast<Record*>(saves->MinersLocalData())
                                              : static_cast<Record*>(saves->IncomeLocalData());
  if (!record) return std::nullopt;
  const int savedLevel = record->GetData().level;
  const PowerUp::PowerUpScriptData* table = GetPowerUpTable(type);
  // Saved levels count from 1. Level 1 is position 0, and its next step is position 1. With 10
  // steps, asking for the next one at level 10 gives position 10, which is logged and returns
  // nothing, so callers must handle the top level.
  const int position = savedLevel - 1 + (isGetNextElement ? 1 : 0);
  const int count = table ? static_cast<int>(table->powerUpData.size()) : 0;
  if (position < 0 || position >= count) {
    Rt().GetLog().Error(fmt::format("Power-up {} has no step at position {} ({} steps)", KindName(type), position, count));
    return std::nullopt;
  }
  return table->powerUpData[static_cast<size_t>(position)];
}

const std::vector<std::string>* DataConfigLoader::GetResourceData(std::string_view resourceId) const {
  // The result points into the index and ends with the entry; an unknown id gives null without a
  // log line.
  auto it = resourceConfig.find(resourceId);
  return it == resourceConfig.end() ? nullptr : &it->second;
}

std::optional<double> DataConfigLoader::GetResourceRate(std::string_view resourceId, int level) const {
  auto it = resourceRateConfig.find(resourceId);
  // An id without a row has the rate 100 at any level, even one below 1, and this is not logged. A
  // known id with a level outside its list is an error instead: with two rates, level 2 gives the
  // second and level 3 gives nothing.
  if (it == resourceRateConfig.end()) return 100.0;
  const auto& rates = it->second;
  if (level < 1 || level > static_cast<int>(rates.size())) {
    Rt().GetLog().Error(fmt::format("Resource rate of '{}' has no level {} ({} levels)", resourceId, level, rates.size()));
    return std::nullopt;
  }
  return rates[static_cast<size_t>(level - 1)];
}

// ---------------------------------------------------------------- weapon items of the level

void DataConfigLoader::CollectItem(std::string_view nameItem) {
  // A list searched by name, not a map, so the items keep the order in which they were first
  // collected. GetDataFillItemOption returns them in that order.
  for (auto& [name, count] : _itemCollect) {
    if (name == nameItem) {
      ++count;
      return;
    }
  }
  _itemCollect.emplace_back(std::string(nameItem), 1);
}

int DataConfigLoader::GetAmountItemType(std::string_view type) const {
  for (const auto& [name, count] : _itemCollect)
    if (name == type) return count;
  return 0;
}

// After this each amount is 0 and the options come from the level configuration alone.
void DataConfigLoader::ClearDataItem() { _itemCollect.clear(); }

// Lists the weapons on offer: first those configured for the level and not yet collected, then the
// collected ones. With A and B configured and B collected twice, the result is A, B.
std::vector<std::shared_ptr<const ::ItemRuntime::DataItemElement>> DataConfigLoader::GetDataFillItemOption() {
  std::vector<std::shared_ptr<const ::ItemRuntime::DataItemElement>> items;
  const auto* config = _levelConfigReader.GetCurrentLevelConfig();
  // The level is used only in the warning; 0 stands for no current configuration, in which case
  // only collected items are offered.
  const int level = config ? config->level : 0;
  auto add = [&](const std::string& name, std::string_view which) {
    if (auto item = _itemDataConfigReader.GetItemById(name)) {
      items.push_back(std::move(item));
      return;
    }
    Rt().GetLog().Warning(fmt::format("Level {}: {} weapon \"{}\" is not an item id; skipped", level, which, name));
  };
  if (config) {
    // Collected names are left out here because the loop below adds them; without this test they
    // would appear twice.
    for (const auto& name : ::DataLoader::Runtime::Level::LevelConfig::LevelConfigReader::SplitWeapons(config->configWeapon))
      if (_itemCollect.empty() || GetAmountItemType(name) == 0) add(name, "configured");
  }
  for (const auto& [name, count] : _itemCollect) add(name, "collected");
  return items;
}

// Keeps the highest value seen so far; a block with fewer hit points does not lower it.
void DataConfigLoader::NoteBlockHitPoints(float hitPoints) { DmgBoomLevel = std::max(DmgBoomLevel, hitPoints); }

// ---------------------------------------------------------------- life cycle

void DataConfigLoader::OnFirstFrame() {
  // A discarded second hub must neither record the open-game event again nor listen for the win,
  // or the reset would run twice.
  if (_secondHub) return;
  // The target frame rate of 60 is the runtime's own pacing; there is no setting to change yet.
  // The open-game event goes into the run's trace; the analytics part will route it to the services.
  Rt().GetTrace().Record("analytics", "open_game");
  Singleton<Observer>::Instance().AddObserver(Quillfen::GameFlow::GameFlowKey::Win,
                                              CallBackObserver(this, &DataConfigLoader::ClearMinerAndUpgrade));
  _subscribed = true;
}

void DataConfigLoader::OnDiscarded() {
  // Covers a hub that goes away before its first frame, and the second hub, neither of which has
  // subscribed. The observer removed is built from the same object and method as the one added, so
  // the two calls must be changed together.
  if (!_subscribed) return;
  Singleton<Observer>::Instance().RemoveObserver(Quillfen::GameFlow::GameFlowKey::Win,
                                                 CallBackObserver(this, &DataConfigLoader::ClearMinerAndUpgrade));
  _subscribed = false;
}

void DataConfigLoader::ClearMinerAndUpgrade() {
  // Runs on the win event and does nothing unless this switch is on. The save objects may be
  // absent, so both are tested before the crew is reset.
  if (!_ClearMinerAndUpgrade) return;
  auto* saves = Controller::GameDataLoader::Instance();
  if (!saves || !saves->MinerInformationLocalData()) return;
  saves->MinerInformationLocalData()->DefaultData();  // making the default saves it over the crew
}

}  // namespace DataLoader::Runtime
