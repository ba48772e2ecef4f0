// The path walk to a target deeper than the walker: along the start line to the target's
// column, then up the column; at the end attack the target (or idle at a hole) and turn to
// face the grid.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "game/characters/ObjectStateBase.h"

class ObjectStateMovementToTarget : public ObjectStateBase {
 public:
  static constexpr float kStepRate = 3;
  static constexpr float kWaypointReach = 0.2f;  // every waypoint but the last of a struck target
  static constexpr float kTurnSeconds = 0.2f;
  static constexpr Engine::Vec3 kTurnEuler{0, -180, 0};

  const DataLoader::Runtime::ObjectData* _data = nullptr;
  TargetInfo _targetInfo;
  float offset = 0.1f;  // each aim point lies this far beyond its waypoint in depth
  std::vector<Engine::Vec3> _targetPositions;
  int currentPosition = 0;

  void OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
               std::function<void()> continuation) override;
  // The end of the path: Idle (forced) at a hole, Attack (forced) while the target can take
  // damage, else MoveFindTarget; after a forced switch the continuation and the turn.
  void OnUpdateState(ObjectStateManager& objectState) override;
  // Target: a TargetInfo; anything else makes the walker idle (forced).
  void Update(ObjectStateManager& objectState, const StateTarget& target) override;

 protected:
  // The waypoints to the target point, from where the walker stands.
  virtual std::vector<Engine::Vec3> BuildPath(ObjectStateManager& objectState, const Engine::Vec3& point) const;
  // After a forced switch at the end: the continuation, then the turn to face the grid.
  void ContinueAndTurn(ObjectStateManager& objectState, const std::function<void()>& action) const;
  // The path is done: forget it for the next entry.
  void ResetPath();
};
