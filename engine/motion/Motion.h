// Motion: the animation system. In the frame's motion pass it advances every live
// MotionPlayer by the game time of the frame, then delivers the clip events passed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/motion/MotionPlayer.h"
#include "engine/motion/MotionSet.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Runtime;
class TypeRegistry;

class Motion final : public EngineSystem {
 public:
  static Motion& Of(Runtime& runtime);

  // Players join when created; they are dropped once gone.
  void Add(MotionPlayer& player);
  size_t PlayerCount() const { return _players.size(); }

  // Advances every live player by dt game seconds (players that are off or disabled stay
  // where they are), then delivers the events passed, player by player in creation order,
  // each to every attachment on the player's node. No game time (a paused game) advances nothing.
  void Advance(float dt);

  void OnMotion(Runtime&, float dt) override { Advance(dt); }

 private:
  struct Passed {
    uint32_t player;  // index into _players
    uint32_t entry;   // the player's state entry when passed: a later entry drops the event
    const MotionEventKey* key;
  };
  void Deliver();

  std::vector<Ref<MotionPlayer>> _players;
  std::vector<Passed> _passed;
  std::vector<const MotionEventKey*> _scratch;
  bool _advancing = false;
};

// Registers the attachment classes of animation for scene and template files.
void RegisterMotionTypes(TypeRegistry& registry);

}  // namespace Engine
