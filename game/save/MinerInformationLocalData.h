// The miner crew: active miners (on the field) and idle ones (waiting to be placed), each with
// its id and level, saved under "MinerNumberKey". The default crew is one new level-1 miner,
// saved as soon as it is made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "game/save/LocalDataKey.h"
#include "game/save/PlayerPrefData.h"

namespace DataLoader::Runtime::LocalData {

struct Item {
  ENGINE_FIELDS(id, dataLevel)
  std::string id;
  int dataLevel = 0;
};

struct MinerInformation {
  ENGINE_FIELDS(id, level, items)
  std::string id;
  int level = 0;
  std::optional<std::vector<Item>> items;  // null unless set
};

struct MinerInformations {
  ENGINE_FIELDS(minersActive, minersIdle)
  std::vector<MinerInformation> minersActive;
  std::vector<MinerInformation> minersIdle;

  // The id with "50" appended until no active or idle miner holds it.
  std::string GetIdMinerRandom(std::string id) const;
  // The highest level among all miners; 0 when there are none.
  int GetLevelMaxMiner() const;
  // Removes the first active miner with the id, else the first idle one.
  void RemoveMinerInformation(std::string_view id);
  bool IsActive(std::string_view id) const;
  // Sets the level of the first active miner with information's id, else of the first idle one.
  void ChangeMinerInformation(const MinerInformation& information);
  // Like ChangeMinerInformation, returning the entry it updated; nothing when none matches.
  MinerInformation* GetMinerInformation(const MinerInformation& information);
};

class MinerInformationLocalData final : public QuillfenLocalData::PlayerPrefData<MinerInformations> {
 public:
  MinerInformationLocalData() { OnLoad({}); }
  // One active level-1 miner with a new id and no idle miner; saved at once.
  MinerInformations DefaultData() override;
  std::string_view KeyData() const override { return QuillfenLocalData::LocalDataKey::MINER_NUMBER_KEY; }

  // "<ticks>#<product>": the local time in 100 ns ticks since year 1, and the ticks read again
  // times a whole number drawn from 100 to 999 (wrapping in 64 bits, so it may be negative).
  static std::string NewMinerId();
  static std::string MinerId(int64_t ticks, int64_t ticksAgain, int factor);
};

}  // namespace DataLoader::Runtime::LocalData
