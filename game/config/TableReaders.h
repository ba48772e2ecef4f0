// The plain table readers of the hub: each holds one loaded asset and answers its first-match
// lookups; the hole tables are read from their fixed paths ("Data/hole", "Data/holePower").
#pragma once

#include <string_view>

#include "game/config/DataReader.h"
#include "game/config/PowerUpData.h"
#include "game/config/ResourceData.h"
#include "game/config/ShopData.h"
#include "game/config/SpawnData.h"

namespace DataLoader::Runtime {

// A reader given the whole asset path instead of a name under "Data/".
template <class T>
class PathReader : public DataReader<T> {
 public:
  void OnLoad(std::string_view path) override {
    this->data = nullptr;
    if (Engine::Runtime* rt = Engine::CurrentRuntime()) this->data = rt->GetAssets().template Get<T>(path);
  }
};

// A reader of an id table with the first entry of an id.
template <class Table, class Entry>
class IdTableReader : public DataReader<Table> {
 protected:
  const Entry* Find(std::string_view id) const { return this->data ? this->data->ById(id) : nullptr; }
};

class SpawnAbilityDataConfigReader : public IdTableReader<SpawnAbilityDataRemote, SpawnAbilityData> {
 public:
  const SpawnAbilityData* GetDataByName(std::string_view id) const { return Find(id); }
};

class SpawnCharacterDataConfigReader : public IdTableReader<SpawnCharacterDataRemote, SpawnCharacterData> {
 public:
  const SpawnCharacterData* GetDataById(std::string_view id) const { return Find(id); }
};

class RawDataConfigReader : public IdTableReader<RawDataRemote, RawData> {
 public:
  const RawData* GetDataById(std::string_view id) const { return Find(id); }
};

class ConditionTimeDataReader : public IdTableReader<ConditionTimeRemoteData, CountDownInfo> {
 public:
  const CountDownInfo* GetDataById(std::string_view id) const { return Find(id); }
};

// "ShopSoliders"; the asset answers GetElementShopData.
class ShopDataConfigReader : public DataReader<ShopDataRemote> {};

}  // namespace DataLoader::Runtime

namespace DataLoader::Runtime::PowerUp {

class PowerUpDataReader : public DataReader<PowerUpScriptData> {};

}  // namespace DataLoader::Runtime::PowerUp

namespace DataLoader::Runtime::Resource {

class ResourceDataReader : public DataReader<ResourceData> {};
class ResourceRateDataReader : public DataReader<ResourceRateData> {};

}  // namespace DataLoader::Runtime::Resource

namespace DataLoader::Runtime::Level {

// The size steps of the hole ("Data/hole") and its power steps ("Data/holePower").
class HoleDataConfig : public PathReader<PowerUp::PowerUpScriptData> {};
class HolePowerDataConfig : public PathReader<PowerUp::HolePowerData> {};

}  // namespace DataLoader::Runtime::Level
