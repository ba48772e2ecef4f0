// The display after a merge raised a miner's level: an active miner shows it for 1.5 s and
// then goes back to work at its target (or looks for another, or returns to the line); a
// miner waiting in the idle zone stays here until something else moves it.
#pragma once

#include <functional>

#include "game/characters/ObjectStateBase.h"

class ObjectStateUpgrade : public ObjectStateBase {
 public:
  static constexpr double kUpgradeSeconds = 1.5;

  const DataLoader::Runtime::ObjectData* information = nullptr;

  void OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
               std::function<void()> continuation) override;
  // Nothing once the level's time is out. Otherwise the continuation, then: a target that can
  // take damage within reach keeps it; a spent or far one sends the miner to MoveFindTarget;
  // no target sends it back to the line (the MoveBack object under MoveFindTarget).
  void OnUpdateState(ObjectStateManager& objectState) override;
  void Update(ObjectStateManager& objectState, const StateTarget& target) override;
};
