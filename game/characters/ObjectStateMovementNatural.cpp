// Ground distance and flat facing, like the miners' direct walk, without the aim beyond.
#include "game/characters/ObjectStateMovementNatural.h"

#include <utility>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/characters/ObjectStateManager.h"
#include "game/characters/StateMotion.h"

// Entering stores the level data, whose speed sets the length of the steps. Each update reads the
// target's position afresh, so a moving point is followed, and either steps toward it or, within
// 0.2, switches to Attack and runs the continuation. Without level data the step is 0 and the
// walker only turns.
void ObjectStateMovementNatural::OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
                                         std::function<void()> continuation) {
  ObjectStateBase::OnEnter(objectState, input, std::move(continuation));
  _data = input;
}

void ObjectStateMovementNatural::Update(ObjectStateManager& objectState, const StateTarget& target) {
  const auto* component = std::get_if<Engine::Ref<Engine::Attachment>>(&target);
  if (!component || !*component) return;
  Engine::Node& walker = objectState.GetNode();
  const Engine::Vec3 point = StateMotion::Ground((*component)->GetNode().Position());
  StateMotion::FaceFlat(walker, (*component)->GetNode().Position());
  if (Engine::Distance(walker.Position(), point) <= kArrival) {
    // Copied before the switch, so the callable survives whatever the switch does to the stored
    // member.
    auto action = endUpdateAction;
    objectState.SwitchState(objectState.GetState(ObjectState::Attack), ObjectState::Attack);
    if (action) action();
    return;
  }
  StateMotion::StepToward(walker, point, StateMotion::StepLength(_data, kStepRate, objectState.Rt().GetClock().Dt()));
}
