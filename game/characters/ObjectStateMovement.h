// The direct walk to a target at the walker's depth or nearer: straight toward a point 1.5
// beyond the target, until within the attack distance; then attack, idle at a hole, or look
// again when the target is spent.
#pragma once

#include <functional>

#include "game/characters/ObjectStateBase.h"

class ObjectStateMovement : public ObjectStateBase {
 public:
  static constexpr float kStepRate = 2;

  const DataLoader::Runtime::ObjectData* _data = nullptr;
  TargetInfo _targetInfo;
  float offset = 1.5f;  // the aim point lies this far beyond the target in depth

  void OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
               std::function<void()> continuation) override;
  // The arrival: Idle at a hole; Attack while the target can take damage; else MoveFindTarget
  // without the continuation.
  void OnUpdateState(ObjectStateManager& objectState) override;
  // Target: a TargetInfo; anything else makes the walker idle (forced).
  void Update(ObjectStateManager& objectState, const StateTarget& target) override;
};
