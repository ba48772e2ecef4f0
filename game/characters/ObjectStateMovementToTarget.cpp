// A waypoint counts as reached by where the walker stood before the frame's step.
#include "game/characters/ObjectStateMovementToTarget.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/characters/ObjectStateManager.h"
#include "game/characters/StateMotion.h"
#include "game/config/CharacterData.h"

// Walks a list of waypoints built by the first update after entry and kept until the end, while
// the target info is renewed by each update. An empty list means "not built yet", which is why
// both entry and arrival reset it. Update advances at most one waypoint per frame and calls
// OnUpdateState once the last is reached; that picks the next state. A subclass can replace the
// path and the ending and keep the stepping.
void ObjectStateMovementToTarget::OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
                                          std::function<void()> continuation) {
  ObjectStateBase::OnEnter(objectState, input, std::move(continuation));
  _data = input;
  ResetPath();
}

// A walker at (2, 0, 5) with the start line at z 1 and a target at (6, 0, 9) gets (2, 0, 1), (6,
// 0, 1), (6, 0, 9): back to the line, across, then up the column.
std::vector<Engine::Vec3> ObjectStateMovementToTarget::BuildPath(ObjectStateManager& objectState,
                                                                 const Engine::Vec3& point) const {
  const Engine::Node& walker = objectState.GetNode();
  const Engine::Vec3 own = walker.Position();
  const float startZ = StateMotion::StartDepth(walker);
  return {{own.x, own.y, startZ}, {point.x, own.y, startZ}, point};
}

void ObjectStateMovementToTarget::Update(ObjectStateManager& objectState, const StateTarget& target) {
  const auto* info = std::get_if<TargetInfo>(&target);
  if (!info) {
    objectState.SwitchState(objectState.GetState(ObjectState::Idle), ObjectState::Idle, {}, true);
    return;
  }
  _targetInfo = *info;
  if (_targetPositions.empty()) {
    _targetPositions = BuildPath(objectState, StateMotion::PathPoint(_targetInfo));
    currentPosition = 0;
  }
  // Also covers a BuildPath that returns no waypoints: the walk ends at once instead of indexing
  // an empty list.
  if (currentPosition >= static_cast<int>(_targetPositions.size())) {
    OnUpdateState(objectState);
    return;
  }
  Engine::Node& walker = objectState.GetNode();
  const Engine::Vec3 waypoint = _targetPositions[static_cast<size_t>(currentPosition)];
  StateMotion::FaceFlat(walker, waypoint);
  const Engine::Vec3 before = walker.Position();
  const float step = StateMotion::StepLength(_data, kStepRate, objectState.Rt().GetClock().Dt());
  // The step may snap onto the aim point, 0.1 past the waypoint. The offset must therefore stay
  // below the reach tested further down, or a walker resting there would never count as arrived.
  StateMotion::StepToward(walker, {waypoint.x, 0, waypoint.z + offset}, step);

  const bool last = currentPosition + 1 == static_cast<int>(_targetPositions.size());
  const float reach = last && _targetInfo.type != TargetType::Hole && _data
                          ? static_cast<float>(_data->target.distance)
                          : kWaypointReach;
  if (Engine::Distance(before, StateMotion::Ground(waypoint)) > reach) return;
  ++currentPosition;
  if (currentPosition >= static_cast<int>(_targetPositions.size())) OnUpdateState(objectState);
}

void ObjectStateMovementToTarget::OnUpdateState(ObjectStateManager& objectState) {
  ResetPath();
  // Taken before the switch, since entering a state may store another continuation in its place.
  auto action = endUpdateAction;
  if (_targetInfo.type == TargetType::Hole) {
    objectState.SwitchState(objectState.GetState(ObjectState::Idle), ObjectState::Idle, {}, true);
  } else {
    objectState.Rt().GetLog().Info("object movement to target");
    if (!StateMotion::CheckTarget(objectState)) return;  // already looking for another target
    objectState.SwitchState(objectState.GetState(ObjectState::Attack), ObjectState::Attack, {}, true);
  }
  ContinueAndTurn(objectState, action);
}

void ObjectStateMovementToTarget::ContinueAndTurn(ObjectStateManager& objectState,
                                                  const std::function<void()>& action) const {
  if (action) action();
  Engine::Animate::Rotate(objectState.GetNode(), kTurnEuler, kTurnSeconds, Engine::Turn::Shortest).Owner(objectState);
}

void ObjectStateMovementToTarget::ResetPath() {
  _targetPositions.clear();
  currentPosition = 0;
}
