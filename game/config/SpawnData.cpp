// The boss-skill plumbing tables, one entry per row.
#include "game/config/SpawnData.h"

#include "game/config/AssetLoad.h"

namespace DataLoader::Runtime {

// Loads four tables in the same way. Each Load gives LoadTable its column list and a callback that
// reads the cells of one row, returns early if one of them failed and otherwise appends an entry.
// The cells are read before that test, so a row with several bad cells gets several errors. When
// LoadTable yields a table, its source label is stored in file before the table is returned.
const std::vector<std::string_view>& SpawnAbilityDataRemote::Columns() {
  static const std::vector<std::string_view> columns = {"id", "name", "maxSpawn", "numberParallel", "spawnObjects"};
  return columns;
}

std::span<const std::string_view> SpawnAbilityDataRemote::Extensions() { return TableExtensions(); }

std::shared_ptr<SpawnAbilityDataRemote> SpawnAbilityDataRemote::Load(const Engine::AssetSource& source, Engine::Log& log) {
  auto table = LoadTable<SpawnAbilityDataRemote>(source, log, Columns(), [](SpawnAbilityDataRemote& t, CellReader& cells) {
    auto id = cells.Text(0, "id");
    auto name = cells.Text(1, "name");
    auto maxSpawn = cells.Whole(2, "maxSpawn");
    auto numberParallel = cells.Whole(3, "numberParallel");
    // The list needs at least one entry: an empty cell splits into one empty piece and is refused,
    // while "a,b" gives two entries.
    auto spawnObjects = cells.List(4, "spawnObjects");
    if (!id || !name || !maxSpawn || !numberParallel || !spawnObjects) return;
    // The values are matched to the fields of SpawnAbilityData by position. maxSpawn and
    // numberParallel are both whole numbers, so the compiler would not notice them swapped.
    t.data.push_back({*id, *name, *maxSpawn, *numberParallel, std::move(*spawnObjects)});
  });
  // The callback deals only with rows, so the label is set here, and only if there is a table to
  // hold it.
  if (table) table->file = source.Label();
  return table;
}

const std::vector<std::string_view>& SpawnCharacterDataRemote::Columns() {
  static const std::vector<std::string_view> columns = {"id", "level", "templatePath"};
  return columns;
}

std::span<const std::string_view> SpawnCharacterDataRemote::Extensions() { return TableExtensions(); }

std::shared_ptr<SpawnCharacterDataRemote> SpawnCharacterDataRemote::Load(const Engine::AssetSource& source, Engine::Log& log) {
  auto table = LoadTable<SpawnCharacterDataRemote>(source, log, Columns(), [](SpawnCharacterDataRemote& t, CellReader& cells) {
    auto id = cells.Text(0, "id");
    auto level = cells.Whole(1, "level");
    auto templatePath = cells.Text(2, "templatePath");
    if (!id || !level || !templatePath) return;
    t.data.push_back({*id, *level, *templatePath});
  });
  if (table) table->file = source.Label();
  return table;
}

const std::vector<std::string_view>& RawDataRemote::Columns() {
  static const std::vector<std::string_view> columns = {"id", "keyResourcesData", "idResourcesData"};
  return columns;
}

std::span<const std::string_view> RawDataRemote::Extensions() { return TableExtensions(); }

std::shared_ptr<RawDataRemote> RawDataRemote::Load(const Engine::AssetSource& source, Engine::Log& log) {
  auto table = LoadTable<RawDataRemote>(source, log, Columns(), [](RawDataRemote& t, CellReader& cells) {
    auto id = cells.Text(0, "id");
    auto key = cells.Text(1, "keyResourcesData");
    auto target = cells.Text(2, "idResourcesData");
    if (!id || !key || !target) return;
    // All three values are texts, so only their order ties them to id, keyResourcesData and
    // idResourcesData; keep it in step with RawData.
    t.data.push_back({*id, *key, *target});
  });
  if (table) table->file = source.Label();
  return table;
}

const std::vector<std::string_view>& ConditionTimeRemoteData::Columns() {
  static const std::vector<std::string_view> columns = {"id", "time"};
  return columns;
}

std::span<const std::string_view> ConditionTimeRemoteData::Extensions() { return TableExtensions(); }

std::shared_ptr<ConditionTimeRemoteData> ConditionTimeRemoteData::Load(const Engine::AssetSource& source, Engine::Log& log) {
  auto table = LoadTable<ConditionTimeRemoteData>(source, log, Columns(), [](ConditionTimeRemoteData& t, CellReader& cells) {
    auto id = cells.Text(0, "id");
    // The cell grammar accepts a fraction or a minus sign here, so both "1.5" and "-2" pass.
    auto time = cells.Real(1, "time");
    if (!id || !time) return;
    t.data.push_back({*id, *time});
  });
  if (table) table->file = source.Label();
  return table;
}

}  // namespace DataLoader::Runtime
