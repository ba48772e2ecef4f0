// An engine facility that takes part in the frame (physics, pointer input, animation,
// tweens, drawing). Systems are added to the runtime once and called in the frame order.
#pragma once

#include <span>

namespace Engine {

class Runtime;
class Node;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnPlatform(Runtime&) {}
  virtual void OnPhysicsStep(Runtime&, float /*step*/) {}
  virtual void OnPointer(Runtime&) {}
  virtual void OnMotion(Runtime&, float /*dt*/) {}
  virtual void OnTweens(Runtime&, float /*dt*/, float /*realDt*/) {}
  // Nodes removed at this flush, just before they are freed.
  virtual void OnNodesRemoved(Runtime&, std::span<Node* const>) {}
  virtual void OnRender(Runtime&) {}
};

}  // namespace Engine
