// The walk back into the crew formation: straight back to one unit in front of the slot's
// line, then onto the slot's point; at the end idle (forced), the continuation and the turn.
#pragma once

#include "game/characters/ObjectStateMovementToTarget.h"

class ObjectStateMovementToBack : public ObjectStateMovementToTarget {
 public:
  static constexpr float kLineLead = 1;  // the first waypoint lies this far beyond the slot in depth

  void OnUpdateState(ObjectStateManager& objectState) override;

 protected:
  std::vector<Engine::Vec3> BuildPath(ObjectStateManager& objectState, const Engine::Vec3& point) const override;
};
