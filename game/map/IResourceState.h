// One damage state of a block: its hit points, what a hit does to it, and what happens when
// it runs out. Ordinary blocks, bombs and item blocks each bring their own kind.
#pragma once

#include <functional>
#include <vector>

#include "game/map/ResourceStateData.h"

class ObjectStateManager;

namespace ResourceStateMachine {

class ResourceStateManager;

class IResourceState {
 public:
  virtual ~IResourceState() = default;
  // Fills the state; nextState takes the surplus damage when the state ends.
  virtual void SetResource(int hp, std::vector<ResourceStateData> resourceStateDatas, std::function<void(int)> nextState,
                           ResourceStateManager& block) = 0;
  // A hit; objectDependence is the unit working on the block (may be null).
  virtual void AddDamage(int damage, ObjectStateManager* objectDependence, bool playEffect) = 0;
  // The hit points ran out; damage is the surplus.
  virtual void EndState(int damage, ObjectStateManager* objectDependence) = 0;
  virtual float GetHp() const = 0;
};

}  // namespace ResourceStateMachine
