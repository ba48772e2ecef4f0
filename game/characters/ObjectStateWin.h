// The win stance: the character celebrates for 5 s, then its continuation runs (if any).
#pragma once

#include <functional>

#include "game/characters/ObjectStateBase.h"

class ObjectStateWin : public ObjectStateBase {
 public:
  static constexpr double kWinSeconds = 5;

  // Starts the wait on the controller. A second entry starts a second wait; each ends by
  // running the continuation stored when it ends.
  void OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
               std::function<void()> continuation) override;
  void Update(ObjectStateManager& objectState, const StateTarget& target) override;
};
