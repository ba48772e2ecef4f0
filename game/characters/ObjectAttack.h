// The attack stance: the miner stands at its block while its attack animation plays; the strikes
// come from the animation's events through the strike ability, not from this state.
#pragma once

#include "game/characters/ObjectStateBase.h"

class ObjectAttack : public ObjectStateBase {
 public:
  void Update(ObjectStateManager& objectState, const StateTarget& target) override;
};
