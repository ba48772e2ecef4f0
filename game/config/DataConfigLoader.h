// The configuration hub: the scene singleton that creates every table reader, loads every
// table once at start-up in a fixed order, builds the lookup indexes, and keeps the count of
// weapon items collected in the level. It survives scene changes.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Reflect.h"
#include "game/config/DataHoleInGame.h"
#include "game/config/EquipmentDataReader.h"
#include "game/config/ItemDataConfigReader.h"
#include "game/config/LevelConfigReader.h"
#include "game/config/MapDataReader.h"
#include "game/config/PickaxeShopReader.h"
#include "game/config/SkillBossConfigReader.h"
#include "game/config/TableReaders.h"
#include "game/core/SceneSingleton.h"

namespace DataLoader::Runtime {

class DataConfigLoader : public Quillfen::DesignPattern::SceneSingleton<DataConfigLoader> {
 public:
  using MapList = std::vector<Engine::Handle<Level::MapData>>;

  // Set in the scene.
  bool _ClearMinerAndUpgrade = true;  // winning a level resets the saved miner crew
  float DmgBoomLevel = 0;             // a bomb's damage: raised to the largest block hit points seen
  ENGINE_FIELDS(_ClearMinerAndUpgrade, DmgBoomLevel)

  // ---- indexes and readers ----
  // resource id -> the row's state cells after the id
  const std::map<std::string, std::vector<std::string>, std::less<>>& ResourceConfig() const { return resourceConfig; }
  // resource id -> drop rate per level (entry k is level k + 1)
  const std::map<std::string, std::vector<double>, std::less<>>& ResourceRateConfig() const { return resourceRateConfig; }
  // resource id -> level from which it is unlocked
  const std::map<std::string, int, std::less<>>& ResourceUnlockConfig() const { return resourceUnlockConfig; }
  // map level -> its sub-level maps in order
  const std::map<int, MapList>& MapConfigDict() const { return mapConfigDict; }

  const ::DataLoader::Runtime::Level::LevelConfig::LevelConfigReader& LevelConfigReader() const { return _levelConfigReader; }
  const ::DataLoader::Runtime::Shop::PickaxeShopReader& PickaxeShopReader() const { return _pickaxeShopReader; }
  const ::DataLoader::Runtime::SkillBossConfigReader& SkillBossConfigReader() const { return _skillBossConfigReader; }
  const SpawnAbilityDataConfigReader& GetSpawnAbilityData() const { return _spawnAbilityDataConfigReader; }
  const SpawnCharacterDataConfigReader& GetSpawnCharacterData() const { return _spawnCharacterDataConfigReader; }
  const RawDataConfigReader& GetRawData() const { return _rawDataConfigReader; }
  const ConditionTimeDataReader& GetConditionTimeData() const { return _conditionTimeDataReader; }
  const ShopDataConfigReader& GetShopData() const { return _shopDataConfigReader; }
  const EquipmentDataReader& GetEquipmentDataReader() const { return _equipmentDataReader; }
  ItemDataConfigReader& GetItemDataReader() { return _itemDataConfigReader; }

  // ---- levels and maps ----
  // The map of sub-level subLevel of the map level that level falls on (both wrap around);
  // nothing, logged, when there is no such map.
  Engine::Handle<Level::MapData> GetMapData(int level, int subLevel) const;
  // The number of maps of the map level that level falls on; 0, logged, when there is none.
  int GetSubLevelSize(int level) const;
  // Size: the hole table entry at position levelSize (+1 for the next); Power: the hole power
  // entry at the same position. Nothing for other kinds, or (logged) past the table.
  std::optional<PowerUp::PowerUpData> GetDataHoleByType(DataType type, bool isGetNextElement) const;

  // ---- power-ups and resources ----
  // The step the player holds (saved level - 1) or the next one; nothing for other kinds,
  // or (logged) outside the table.
  std::optional<PowerUp::PowerUpData> GetPowerUpByType(DataType type, bool isGetNextElement) const;
  // The step table of Speed, Miners or Income; nothing for other kinds or when it did not load.
  const PowerUp::PowerUpScriptData* GetPowerUpTable(DataType type) const;
  // The resource's state cells, or nothing.
  const std::vector<std::string>* GetResourceData(std::string_view resourceId) const;
  // The rate at level (counting from 1); 100 for an unknown id; nothing (logged) past the list.
  std::optional<double> GetResourceRate(std::string_view resourceId, int level) const;

  // ---- weapon items of the level ----
  void CollectItem(std::string_view nameItem);
  int GetAmountItemType(std::string_view type) const;
  void ClearDataItem();
  // The level's configured weapons not collected, then every collected weapon once in the
  // order first collected. Names that are not item ids are skipped with a warning.
  std::vector<std::shared_ptr<const ::ItemRuntime::DataItemElement>> GetDataFillItemOption();
  void UpgradeDataNextLevel() {}

  // A block state with these hit points exists: the bomb's damage rises to the largest seen.
  void NoteBlockHitPoints(float hitPoints);
  // On "Win": when _ClearMinerAndUpgrade is set, the saved crew goes back to its default.
  void ClearMinerAndUpgrade();

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnDiscarded() override;

 private:
  bool IsSecondHub() const;
  void CreateReaders();
  void LoadTables();
  bool BuildResourceConfig();
  bool BuildResourceRateConfig();
  bool BuildMapConfig();
  const MapList* MapsOfLevel(int level) const;
  const ::DataLoader::Runtime::PowerUp::PowerUpDataReader* PowerUpReaderOf(DataType type) const;

  Level::HoleDataConfig holdDataConfig;
  Level::HolePowerDataConfig holePowerDataConfig;
  Level::DataHoleInGame dataHoleInGame;
  Level::MapDataReader _mapDataReader;
  Resource::ResourceDataReader _resourceDataReader;
  Resource::ResourceRateDataReader _resourceRateDataReader;
  PowerUp::PowerUpDataReader _speedUpDataReader, _minersDataReader, _incomeDataReader;
  SpawnAbilityDataConfigReader _spawnAbilityDataConfigReader;
  SpawnCharacterDataConfigReader _spawnCharacterDataConfigReader;
  RawDataConfigReader _rawDataConfigReader;
  ConditionTimeDataReader _conditionTimeDataReader;
  ShopDataConfigReader _shopDataConfigReader;
  EquipmentDataReader _equipmentDataReader;
  ::DataLoader::Runtime::Level::LevelConfig::LevelConfigReader _levelConfigReader;
  ::DataLoader::Runtime::Shop::PickaxeShopReader _pickaxeShopReader;
  ::DataLoader::Runtime::SkillBossConfigReader _skillBossConfigReader;
  ItemDataConfigReader _itemDataConfigReader;
  std::map<std::string, std::vector<std::string>, std::less<>> resourceConfig;
  std::map<std::string, std::vector<double>, std::less<>> resourceRateConfig;
  std::map<std::string, int, std::less<>> resourceUnlockConfig;
  std::vector<std::pair<std::string, int>> _itemCollect;  // in the order first collected
  std::map<int, MapList> mapConfigDict;

  bool _secondHub = false;
  bool _subscribed = false;
};

}  // namespace DataLoader::Runtime
