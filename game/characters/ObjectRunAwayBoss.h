// The stance of running from the boss; the run itself is the crew walk-back, so this state only
// keeps its continuation.
#pragma once

#include "game/characters/ObjectStateBase.h"

class ObjectRunAwayBoss : public ObjectStateBase {
 public:
  void Update(ObjectStateManager& objectState, const StateTarget& target) override;
};
