// The single state lives in the block's state queue like any state, so the block's hit and
// CanTakeDamage work unchanged.
#include "game/map/ItemCollectStateManager.h"

#include <limits>
#include <memory>

#include "engine/core/Numbers.h"

namespace ResourceStateMachine {

void ItemCollectState::SetResource(int newHp, std::vector<ResourceStateData> /*resourceStateDatas*/,
                                   std::function<void(int)> /*nextState*/, ResourceStateManager& /*block*/) {
  hp = newHp;
}

void ItemCollectState::AddDamage(int damage, ObjectStateManager* /*objectDependence*/, bool /*playEffect*/) {
  const int32_t taken = damage == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -damage;
  hp = Engine::SaturatingAdd(hp, taken);
}

void ItemCollectStateManager::OnFirstFrame() {
  ReadResourceId();
  Initialize({});
}

void ItemCollectStateManager::Initialize(const std::any& /*data*/) {
  stateQueue.clear();
  auto state = std::make_unique<ItemCollectState>();
  state->SetResource(Hp, {}, {}, *this);
  _soliderCollectState = state.get();
  stateQueue.push_back(std::move(state));
}

}  // namespace ResourceStateMachine
