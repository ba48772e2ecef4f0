// A soldier's approach to its fight point: straight toward the point on the ground, then
// into its attack.
#pragma once

#include <functional>

#include "game/characters/ObjectStateBase.h"

class ObjectStateMovementNatural : public ObjectStateBase {
 public:
  static constexpr float kStepRate = 2;
  static constexpr float kArrival = 0.2f;

  const DataLoader::Runtime::ObjectData* _data = nullptr;
  float offset = 1.5f;  // kept with the data; no step reads it

  void OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
               std::function<void()> continuation) override;
  // Target: a component whose object is the point (anything else, or a gone one, is ignored).
  void Update(ObjectStateManager& objectState, const StateTarget& target) override;
};
