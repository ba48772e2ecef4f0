// The effect components of a block (particles, sounds on the block and its children), found
// once and told together to play or stop.
#pragma once

#include <vector>

#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Node;
}

namespace ResourceStateMachine {

class ResourceStateEffects {
 public:
  // Collects every IEffect on the node and below (switched-off ones included); once.
  void Find(Engine::Node& block);
  bool Found() const { return _found; }
  // Play(play) on every effect still alive.
  void Play(bool play) const;
  int Count() const;

 private:
  std::vector<Engine::Ref<Engine::Attachment>> _effects;
  bool _found = false;
};

}  // namespace ResourceStateMachine
