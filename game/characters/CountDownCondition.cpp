// The time is looked up through the configuration hub's raw data and condition time tables.
#include "game/characters/CountDownCondition.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/characters/AbilityManager.h"
#include "game/config/DataConfigLoader.h"

// Runs a condition's time down after each frame and reports it met through OnSuitableCondition.
// The raw data entry names the time entry, and both flags are cleared before that lookup, so every
// early return leaves the countdown off and ResetCondition cannot start it.
void CountDownCondition::SetConditionInfo(const std::string& ability, const DataLoader::Runtime::RawDataParams* data,
                                          AbilityManager* abilityManager, SuitableCallBack suitable) {
  abilityId = ability;
  _abilityManager = abilityManager;
  suitableCondition = std::move(suitable);
  isRunning = false;
  _configured = false;
  const std::string rawId = data ? data->id : std::string();
  auto* config = DataLoader::Runtime::DataConfigLoader::Instance();
  if (!config) return;  // the accessor logged it; never met
  const auto* raw = config->GetRawData().GetDataById(rawId);
  const auto* time = raw ? config->GetConditionTimeData().GetDataById(raw->idResourcesData) : nullptr;
  if (!time) {
    Rt().GetLog().Error(fmt::format(
        "CountDownCondition of '{}' on '{}': no condition time for raw data '{}'{}; never met", ability,
        GetNode().Path(), rawId, raw ? fmt::format(" (condition time '{}')", raw->idResourcesData) : std::string()));
    return;
  }
  countdown = time->time;
  timeConfig = time->time;
  _configured = true;
  isRunning = true;
}

void CountDownCondition::ResetCondition() {
  countdown = timeConfig;
  OnSuitableCondition(false);
  isRunning = _configured;
}

void CountDownCondition::OnAfterFrame(float dt) {
  if (!isRunning) return;
  // Zero still counts down, so the answer comes one frame after the value falls below it: 1 s at
  // 0.5 s a frame goes 0.5, 0, -0.5, and the fourth frame reports.
  if (countdown >= 0) {
    countdown -= dt;
    return;
  }
  // Cleared before the report, so a reset made during that call stays in force.
  isRunning = false;
  OnSuitableCondition(true);
}
