// The end stance after a lost game: 3 s, then the continuation runs (if any).
#pragma once

#include <functional>

#include "game/characters/ObjectStateBase.h"

class ObjectStateEnd : public ObjectStateBase {
 public:
  static constexpr double kEndSeconds = 3;

  // Starts the wait on the controller. A second entry starts a second wait; each ends by
  // running the continuation stored when it ends.
  void OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
               std::function<void()> continuation) override;
  void Update(ObjectStateManager& objectState, const StateTarget& target) override;
};
