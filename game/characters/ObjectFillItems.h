// The stance of filling up with collected items: it logs "Fill items" on entry and keeps
// its continuation for whoever ends it.
#pragma once

#include <functional>

#include "game/characters/ObjectStateBase.h"

class ObjectFillItems : public ObjectStateBase {
 public:
  void OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
               std::function<void()> continuation) override;
  void Update(ObjectStateManager& objectState, const StateTarget& target) override;
};
