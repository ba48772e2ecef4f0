// The boss-skill plumbing tables: spawn abilities, spawned characters, raw indirections and
// countdown times.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"

namespace DataLoader::Runtime {

// Defines the row types of four tables and the table assets that hold them. Each asset inherits
// its rows, its source label and the id lookup from IdTable and adds the static functions that
// describe and load it. Load fills the rows through positional initializers, so the order of the
// fields in a row type matters: reordering them means changing the matching Load too.
struct SpawnAbilityData {
  std::string id;
  std::string name;
  int maxSpawn = 0;
  int numberParallel = 0;
  std::vector<std::string> spawnObjects;
};

struct SpawnCharacterData {
  std::string id;
  int level = 0;
  std::string templatePath;
};

struct RawData {
  std::string id;
  std::string keyResourcesData;
  std::string idResourcesData;
};

struct CountDownInfo {
  std::string id;
  double time = 0;
};

// Each table asset: its rows in order and the first-match lookup by id.
template <class Entry>
struct IdTable {
  // The label of the source, set by Load once the rows are read.
  std::string file;
  // Rows with a repeated id are all kept; nothing here removes them.
  std::vector<Entry> data;
  // Scans from the front, so the cost grows with the table and the earlier of two equal ids wins.
  // The pointer refers into data and is valid only while the table lives and data is not changed.
  const Entry* ById(std::string_view id) const {
    for (const auto& e : data)
      if (e.id == id) return &e;
    return nullptr;
  }
};

struct SpawnAbilityDataRemote : IdTable<SpawnAbilityData> {
  static constexpr std::string_view kKind = "spawn ability table";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<SpawnAbilityDataRemote> Load(const Engine::AssetSource& source, Engine::Log& log);
  static const std::vector<std::string_view>& Columns();
};

struct SpawnCharacterDataRemote : IdTable<SpawnCharacterData> {
  static constexpr std::string_view kKind = "spawn character table";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<SpawnCharacterDataRemote> Load(const Engine::AssetSource& source, Engine::Log& log);
  static const std::vector<std::string_view>& Columns();
};

struct RawDataRemote : IdTable<RawData> {
  static constexpr std::string_view kKind = "raw data table";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<RawDataRemote> Load(const Engine::AssetSource& source, Engine::Log& log);
  static const std::vector<std::string_view>& Columns();
};

struct ConditionTimeRemoteData : IdTable<CountDownInfo> {
  static constexpr std::string_view kKind = "condition time table";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<ConditionTimeRemoteData> Load(const Engine::AssetSource& source, Engine::Log& log);
  static const std::vector<std::string_view>& Columns();
};

}  // namespace DataLoader::Runtime
