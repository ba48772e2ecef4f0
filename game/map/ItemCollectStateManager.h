// Item blocks: blocks with a single one-point state that are collected rather than broken.
// A hit takes the point and nothing more; the weapon item block (ItemOptionCollectState)
// builds its collection on top of that.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "game/map/IResourceState.h"
#include "game/map/ResourceStateManager.h"

namespace ResourceStateMachine {

// The only state of an item block: hit points and nothing else (no effects, no drops, no end).
class ItemCollectState : public IResourceState {
 public:
  int hp = 0;

  void SetResource(int newHp, std::vector<ResourceStateData> resourceStateDatas, std::function<void(int)> nextState,
                   ResourceStateManager& block) override;
  // Takes the damage off hp (clamped), and that is all.
  void AddDamage(int damage, ObjectStateManager* objectDependence, bool playEffect) override;
  void EndState(int /*damage*/, ObjectStateManager* /*objectDependence*/) override {}
  float GetHp() const override { return static_cast<float>(hp); }
};

class ItemCollectStateManager : public ResourceStateManager {
 public:
  static constexpr int Hp = 1;

  // Ignores data: makes the single ItemCollectState with Hp hit points.
  void Initialize(const std::any& data) override;

 protected:
  // The resource id from the name, then Initialize; an item block needs no resource table row.
  void OnFirstFrame() override;

  ItemCollectState* _soliderCollectState = nullptr;  // its only state, held in stateQueue
};

}  // namespace ResourceStateMachine
