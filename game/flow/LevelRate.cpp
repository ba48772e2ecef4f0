// Rates are read from the configuration hub's rate index at first run; lookups never fail.
#include "game/flow/LevelRate.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/config/DataConfigLoader.h"
#include "game/config/GlobalData.h"

namespace Level {

namespace {
// Answers how likely a resource is to drop at a level. Initialize stores one rate per resource for
// the level current at the first run, and GetLevelRate falls back to 100 for a level or resource
// without an entry.
constexpr double kMissingRate = 100;
}

void LevelRate::OnFirstFrame() { Initialize(); }

void LevelRate::Initialize() {
  auto* config = DataLoader::Runtime::DataConfigLoader::Instance();
  if (!config) return;
  const int level = DataLoader::Runtime::GlobalData::level;
  std::vector<LevelRateData> rates;
  for (const auto& [resourceId, list] : config->ResourceRateConfig()) {
    if (list.empty()) {
      Rt().GetLog().Warning(
          fmt::format("LevelRate: resource '{}' has no drop rates; its pieces always drop", resourceId));
      continue;
    }
    // At level 0 or below this wraps to a huge index, so it may be used only after the level >= 1
    // test.
    const size_t at = static_cast<size_t>(level - 1);
    const double rate = level >= 1 && list.size() > static_cast<size_t>(level) ? list[at] : list.front();
    rates.emplace_back(resourceId, rate);
  }
  AddLevelRate(level, rates);
}

void LevelRate::AddLevelRate(int level, const std::vector<LevelRateData>& levelRateDatas) {
  // Creates the level's table if needed; repeated calls replace the rates of the same resources
  // and keep the others.
  auto& byId = levelRates[level];
  for (const auto& data : levelRateDatas) byId.insert_or_assign(data.ResourceId(), data);
}

double LevelRate::GetLevelRate(int level, std::string_view resourceId) const {
  // Uses find because operator[] would insert an empty table and is not available in a const
  // method.
  auto atLevel = levelRates.find(level);
  if (atLevel == levelRates.end()) return kMissingRate;
  auto entry = atLevel->second.find(resourceId);
  return entry == atLevel->second.end() ? kMissingRate : entry->second.Rate();
}

}  // namespace Level
