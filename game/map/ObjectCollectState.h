// The bomb's only state: hit points that hits take away. It never ends and drops nothing; the
// bomb's fuse does the rest.
#pragma once

#include <functional>
#include <vector>

#include "game/config/CharacterData.h"
#include "game/map/IResourceState.h"

namespace ResourceStateMachine {

class ObjectCollectState : public IResourceState {
 public:
  int hp = 0;
  DataLoader::Runtime::BoomInfo info;

  void SetResource(int newHp, std::vector<ResourceStateData> resourceStateDatas, std::function<void(int)> nextState,
                   ResourceStateManager& block) override;
  // Takes the damage off hp (not below 0), and that is all.
  void AddDamage(int damage, ObjectStateManager* objectDependence, bool playEffect) override;
  void EndState(int /*damage*/, ObjectStateManager* /*objectDependence*/) override {}
  float GetHp() const override { return static_cast<float>(hp); }

 private:
  std::function<void(int)> _nextState;  // kept, not used
  std::vector<ResourceStateData> _effects;
};

}  // namespace ResourceStateMachine
