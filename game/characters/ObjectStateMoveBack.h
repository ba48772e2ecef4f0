// The walk back to the start line to change column: straight to the point the controller
// gives (the walker's own x on the start line), then on to a target in the new column.
#pragma once

#include <functional>

#include "game/characters/ObjectStateBase.h"

class ObjectStateMoveBack : public ObjectStateBase {
 public:
  static constexpr float kStepRate = 5;
  static constexpr float kArrival = 0.1f;

  const DataLoader::Runtime::ObjectData* _data = nullptr;

  void OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
               std::function<void()> continuation) override;
  // On the line: what the controller serves for MoveFindOtherTarget, under MoveFindTarget;
  // then the continuation.
  void OnUpdateState(ObjectStateManager& objectState) override;
  // Target: a point (anything else is ignored).
  void Update(ObjectStateManager& objectState, const StateTarget& target) override;
};
