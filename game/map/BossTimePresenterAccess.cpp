// The missing singleton's line, the way the scene singleton accessor writes it.
#include "game/map/BossTimePresenterAccess.h"

#include "engine/core/Log.h"

void BossTimePresenterAccess::Initialize(float /*maxValue*/, float /*minValue*/, float /*currentValue*/) {
  Engine::CurrentLog().Error("BossTimePresenter == null");
}
