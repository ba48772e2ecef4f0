// The base state keeps and runs the continuation; everything else is the concrete states'.
#include "game/characters/ObjectStateBase.h"

#include <utility>

void ObjectStateBase::OnEnter(ObjectStateManager& /*objectState*/, const DataLoader::Runtime::ObjectData* /*input*/,
                              std::function<void()> continuation) {
  endUpdateAction = std::move(continuation);
}

void ObjectStateBase::OnUpdateState(ObjectStateManager& /*objectState*/) {
  // a copy: the continuation may enter this state again and replace the stored one
  auto action = endUpdateAction;
  if (action) action();
}

void ObjectStateBase::OnCollider(ObjectStateManager& /*objectState*/, const Engine::Contact& /*collision*/) {}
