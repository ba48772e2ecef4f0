// The level's drop chances: for each level, the chance in percent that a piece of each
// resource drops when a block state ends. Built from the resource rate table at first run.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SceneSingleton.h"
#include "game/flow/LevelRateData.h"

namespace Level {

class LevelRate : public Quillfen::DesignPattern::SceneSingleton<LevelRate> {
 public:
  // level -> resource id -> its rate
  std::map<int, std::map<std::string, LevelRateData, std::less<>>> levelRates;

  // For each resource of the rate table, the rate of the current level (GlobalData::level):
  // entry level - 1 when the list is longer than level, else the first entry. A resource with
  // no rates is skipped with a warning, so its lookups give 100.
  void Initialize();
  void AddLevelRate(int level, const std::vector<LevelRateData>& levelRateDatas);
  // The stored rate, or 100 when the level or the id is not stored.
  double GetLevelRate(int level, std::string_view resourceId) const;

 protected:
  void OnFirstFrame() override;
};

}  // namespace Level
