// The reach is measured on the ground; the step aims past the target so it is met from the front.
#include "game/characters/ObjectStateMovement.h"

#include <utility>

#include "engine/runtime/Runtime.h"
#include "game/characters/ObjectStateManager.h"
#include "game/characters/StateMotion.h"
#include "game/config/CharacterData.h"

void ObjectStateMovement::OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
                                  std::function<void()> continuation) {
  ObjectStateBase::OnEnter(objectState, input, std::move(continuation));
  _data = input;
}

void ObjectStateMovement::Update(ObjectStateManager& objectState, const StateTarget& target) {
  const auto* info = std::get_if<TargetInfo>(&target);
  if (!info) {
    objectState.SwitchState(objectState.GetState(ObjectState::Idle), ObjectState::Idle, {}, true);
    return;
  }
  _targetInfo = *info;
  Engine::Node& walker = objectState.GetNode();
  const Engine::Vec3 point = StateMotion::TargetPoint(_targetInfo);
  StateMotion::FaceFlat(walker, point);
  const float reach = _data ? static_cast<float>(_data->target.distance) : 0;
  if (Engine::Distance(walker.Position(), StateMotion::Ground(point)) <= reach) {
    OnUpdateState(objectState);
    return;
  }
  const float step = StateMotion::StepLength(_data, kStepRate, objectState.Rt().GetClock().Dt());
  StateMotion::StepToward(walker, {point.x, 0, point.z + offset}, step);
}

void ObjectStateMovement::OnUpdateState(ObjectStateManager& objectState) {
  auto action = endUpdateAction;  // the next state's entry may replace ours
  if (_targetInfo.type == TargetType::Hole) {
    objectState.SwitchState(objectState.GetState(ObjectState::Idle), ObjectState::Idle);
  } else if (StateMotion::CheckTarget(objectState)) {
    objectState.SwitchState(objectState.GetState(ObjectState::Attack), ObjectState::Attack);
  } else {
    return;  // gone looking for another target: the continuation is not for that
  }
  if (action) action();
}
