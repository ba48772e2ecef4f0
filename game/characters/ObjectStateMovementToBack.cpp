// Same steps and thresholds as the path walk; only the path and the ending differ.
#include "game/characters/ObjectStateMovementToBack.h"

#include "game/characters/ObjectStateManager.h"

std::vector<Engine::Vec3> ObjectStateMovementToBack::BuildPath(ObjectStateManager& objectState,
                                                               const Engine::Vec3& point) const {
  const Engine::Vec3 own = objectState.GetNode().Position();
  return {{own.x, own.y, point.z + kLineLead}, point};
}

void ObjectStateMovementToBack::OnUpdateState(ObjectStateManager& objectState) {
  ResetPath();
  auto action = endUpdateAction;
  objectState.SwitchState(objectState.GetState(ObjectState::Idle), ObjectState::Idle, {}, true);
  ContinueAndTurn(objectState, action);
}
