// Full 3D distance and facing; the removal is whatever the controller does when asked for Destroy.
#include "game/characters/ObjectStateMoveOut.h"

#include <utility>

#include "engine/runtime/Runtime.h"
#include "game/characters/ObjectStateManager.h"
#include "game/characters/StateMotion.h"

void ObjectStateMoveOut::OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
                                 std::function<void()> continuation) {
  ObjectStateBase::OnEnter(objectState, input, std::move(continuation));
  _data = input;
}

void ObjectStateMoveOut::Update(ObjectStateManager& objectState, const StateTarget& target) {
  const auto* point = std::get_if<Engine::Vec3>(&target);
  // Without a point the walker stays put and the exit does not finish; it waits for a later frame
  // that brings one.
  if (!point) return;
  Engine::Node& walker = objectState.GetNode();
  if (Engine::Distance(walker.Position(), *point) <= kArrival) {
    // The continuation goes first, while the character has not yet been asked to go.
    ObjectStateBase::OnUpdateState(objectState);
    // Called for its effect, with the returned state ignored. Nothing touches the walker
    // afterwards, so keep this as the last step before returning.
    objectState.GetState(ObjectState::Destroy);
    return;
  }
  StateMotion::Face(walker, *point);
  StateMotion::StepToward(walker, *point, StateMotion::StepLength(_data, kStepRate, objectState.Rt().GetClock().Dt()));
}
