// Full 3D distance and facing: the line point keeps the walker's own height.
#include "game/characters/ObjectStateMoveBack.h"

#include <utility>

#include "engine/runtime/Runtime.h"
#include "game/characters/ObjectStateManager.h"
#include "game/characters/StateMotion.h"

void ObjectStateMoveBack::OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
                                  std::function<void()> continuation) {
  ObjectStateBase::OnEnter(objectState, input, std::move(continuation));
  // Only the pointer is kept, and every step reads it for its length, so the level data must stay
  // alive for the whole walk.
  _data = input;
}

void ObjectStateMoveBack::Update(ObjectStateManager& objectState, const StateTarget& target) {
  const auto* point = std::get_if<Engine::Vec3>(&target);
  if (!point) return;
  Engine::Node& walker = objectState.GetNode();
  // Tested before stepping, so the arriving frame neither turns nor moves the walker.
  if (Engine::Distance(walker.Position(), *point) <= kArrival) {
    OnUpdateState(objectState);
    return;
  }
  StateMotion::Face(walker, *point);
  StateMotion::StepToward(walker, *point, StateMotion::StepLength(_data, kStepRate, objectState.Rt().GetClock().Dt()));
}

void ObjectStateMoveBack::OnUpdateState(ObjectStateManager& objectState) {
  // Copied before the switch, since entering the next state can lead back here and replace the
  // stored continuation. It runs after the switch, so it sees the new state and any switch it
  // makes itself stands.
  auto action = endUpdateAction;
  objectState.SwitchState(objectState.GetState(ObjectState::MoveFindOtherTarget), ObjectState::MoveFindTarget);
  if (action) action();
}
