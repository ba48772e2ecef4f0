// The stance a miner takes while the boss arrives: it stands still, its warning marker shown.
#pragma once

#include "game/characters/ObjectStateBase.h"

class ObjectBossAppear : public ObjectStateBase {
 public:
  void Update(ObjectStateManager& objectState, const StateTarget& target) override;
};
