// The counters reset per level, and back to their initial values at the process reset.
#include "game/config/GlobalData.h"

#include "engine/core/ProcessState.h"

namespace DataLoader::Runtime {

void GlobalData::ResetParamLog() {
  timeSpentPlay = 0;
  totalSpentSpeed = 0;
  totalSpentMinerInLevel = 0;
  totalSpentInCome = 0;
  totalTapCubeInLevel = 0;
}

void GlobalData::RegisterReset() {
  Engine::ProcessState::OnReset("GlobalData", [] {
    ResetParamLog();
    level = 1;
    levelCurrentPlay = 0;
  });
}

}  // namespace DataLoader::Runtime
