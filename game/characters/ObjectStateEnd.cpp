// The wait is a routine of the controller's, so it ends with the character.
#include "game/characters/ObjectStateEnd.h"

#include <utility>

#include "game/characters/ObjectStateManager.h"

void ObjectStateEnd::OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
                 std::function<void()> continuation) {
  ObjectStateBase::OnEnter(objectState, input, std::move(continuation));
  objectState.Start(Engine::WaitThen([this, &objectState] { OnUpdateState(objectState); }, kEndSeconds));
}

void ObjectStateEnd::Update(ObjectStateManager& /*objectState*/, const StateTarget& /*target*/) {}
