// The neutral stance a miner holds while idle or dragged: it stays where it is put while the
// animation of the id it was entered under plays.
#pragma once

#include "game/characters/ObjectStateBase.h"

class ObjectStateDrag : public ObjectStateBase {
 public:
  void Update(ObjectStateManager& objectState, const StateTarget& target) override;
};
