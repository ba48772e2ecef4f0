// Only the entry line; the base keeps and runs the continuation.
#include "game/characters/ObjectFillItems.h"

#include <utility>

#include "engine/runtime/Runtime.h"
#include "game/characters/ObjectStateManager.h"

void ObjectFillItems::OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
                              std::function<void()> continuation) {
  objectState.Rt().GetLog().Info("Fill items");
  ObjectStateBase::OnEnter(objectState, input, std::move(continuation));
}

void ObjectFillItems::Update(ObjectStateManager& /*objectState*/, const StateTarget& /*target*/) {}
