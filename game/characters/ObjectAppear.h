// The appear state of a new miner: its abilities, effects and sounds are set up on its
// animation's events, and 1.5 s later its continuation runs (if it was given one).
#pragma once

#include <functional>

#include "game/characters/ObjectStateBase.h"

class ObjectAppear : public ObjectStateBase {
 public:
  static constexpr double kAppearSeconds = 1.5;

  void OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
               std::function<void()> continuation) override;
  void Update(ObjectStateManager& objectState, const StateTarget& target) override;
};
