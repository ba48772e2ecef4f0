// The ordinary damage state of a block: hit points, the drops rolled when they run out, and
// the hand-over of the surplus damage to the block's next state.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/map/IResourceState.h"
#include "game/map/ResourceStateData.h"

namespace ResourceStateMachine {

class ResourceState : public IResourceState {
 public:
  static constexpr std::string_view RESOURCE_PATH = "Prefabs/Resource/";
  static constexpr std::string_view MONEY = "Money";
  static constexpr std::string_view REWARD_AD = "RewardAd";

  int hp = 0;
  std::vector<ResourceStateData> resourceStateDatas;
  std::function<void(int)> nextState;

  // Stores everything, raises the bomb damage to hp if larger, prepares pooled objects for
  // each drop and finds the block's effects.
  void SetResource(int newHp, std::vector<ResourceStateData> datas, std::function<void(int)> next,
                   ResourceStateManager& owner) override;
  // Effects play, hp goes down (clamped); at 0 or below the state ends with the surplus.
  void AddDamage(int damage, ObjectStateManager* objectDependence, bool playEffect) override;
  // Rolls and drops each drop in order, then hands the surplus to the next state.
  void EndState(int damage, ObjectStateManager* objectDependence) override;
  float GetHp() const override { return static_cast<float>(hp); }

 private:
  void Drop(const ResourceStateData& drop);

  Engine::Ref<ResourceStateManager> block;
};

}  // namespace ResourceStateMachine
