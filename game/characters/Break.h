// The miner's strike: each strike event of its attack clip damages the bottom block of its
// target's stack, or sends the miner to find another target when the target is spent; the
// end of the strike sends it on when the target is gone.
#pragma once

#include "engine/scene/Ref.h"
#include "game/characters/Ability.h"
#include "game/characters/ObjectStateManager.h"
#include "game/map/TargetObject.h"

class Break : public Ability {
 public:
  Engine::Ref<ObjectStateManager> _characterStateManager;  // the miner's controller

  // The target object of the controller's current target; nullptr without a controller, a
  // target, or when the target's object is gone.
  TargetObject* Target() const;

  // The ability's set-up, the controller found above the event source, and the playback speed
  // s x a x (1 + m / 100): s the saved speed power-up value, a the first ability's speed of
  // the list being set up, m the collected mining-speed skill (0 without it).
  void OnEnter(const DataLoader::Runtime::AbilityData& input, AbilityManager* abilityManager,
               BaseAnimation* animCallBack) override;
  // Unless timed out or without a target: a spent target sends the miner to MoveFindTarget;
  // otherwise it takes dmg x (1 + k / 100), k the collected mining-damage skill.
  void ActionCallBack() override;
  // Unless timed out: without a target that can still take damage, MoveFindTarget.
  void EndActionCallBack() override;

  // The playback speed the strike sets, from the saved speed record and the ability list.
  static float MiningSpeed(const std::vector<DataLoader::Runtime::AbilityInfo>& abilities);
  // The damage of one strike of `dmg`.
  static double StrikeDamage(double dmg);

 private:
  void FindTarget();
};
