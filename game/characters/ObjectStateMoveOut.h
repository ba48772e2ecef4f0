// A soldier's exit walk: straight to the point it is given, then its continuation and its
// removal (the controller's answer to Destroy).
#pragma once

#include <functional>

#include "game/characters/ObjectStateBase.h"

class ObjectStateMoveOut : public ObjectStateBase {
 public:
  static constexpr float kStepRate = 4;
  static constexpr float kArrival = 0.2f;

  const DataLoader::Runtime::ObjectData* _data = nullptr;

  void OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
               std::function<void()> continuation) override;
  // Target: a point (anything else is ignored).
  void Update(ObjectStateManager& objectState, const StateTarget& target) override;
};
