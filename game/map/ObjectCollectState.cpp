// Plain hit points.
#include "game/map/ObjectCollectState.h"

#include <algorithm>
#include <utility>

namespace ResourceStateMachine {

// Starts the state with fresh hit points and takes over the effects list and the callback.
void ObjectCollectState::SetResource(int newHp, std::vector<ResourceStateData> resourceStateDatas,
                                     std::function<void(int)> nextState, ResourceStateManager& /*block*/) {
  hp = newHp;
  _effects = std::move(resourceStateDatas);
  _nextState = std::move(nextState);
}

// Negative damage counts as 0, so a hit cannot heal: 5 hit points struck for 8 become 0, and
// struck for -3 stay 5.
void ObjectCollectState::AddDamage(int damage, ObjectStateManager* /*objectDependence*/, bool /*playEffect*/) {
  hp = std::max(0, hp - std::max(0, damage));
}

}  // namespace ResourceStateMachine
