// The weapon item block: on its first hit it rises and grows for a second, can no longer be
// tapped or struck, then is counted as collected, switched off and handed to the weapon bar
// as a weapon item for the boss fight.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/map/ItemCollectStateManager.h"

namespace ResourceStateMachine {

class ItemOptionCollectState : public ItemCollectStateManager {
 public:
  static constexpr float kRise = 2.0f;
  static constexpr float kGrowScale = 2.0f;
  static constexpr float kSeconds = 1.0f;
  static constexpr const char* kSound = "Missingsound/Enter Pickaxeshop";

  // The rise and the collection; they run once per block, whatever the hits after the first.
  void AnimTakeDmg(float dmg) override;

  bool Collecting() const { return _collecting; }

 protected:
  // Straight to Initialize: no resource table row is read.
  void OnFirstFrame() override;

 private:
  void RemoveCollisionShapes();
  // Counted under the block's name, switched off and announced, then made a weapon item.
  void Collect();

  bool _collecting = false;
};

}  // namespace ResourceStateMachine
