// The fly-to effect: a world object jumps to a place (an interface element's spot in the
// world, or a world point) while shrinking, and the caller hears when it has arrived.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Attachment.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Node;
class UiBox;
}  // namespace Engine

class MoveToCanvasEffect : public Engine::Attachment {
 public:
  // One jump of kJumpPower over kSeconds, shrinking to kEndScale on every axis.
  static constexpr float kJumpPower = 0.1f;
  static constexpr int kJumps = 1;
  static constexpr float kSeconds = 1.0f;
  static constexpr float kEndScale = 0.1f;

  using Arrived = std::function<void(Engine::Node&)>;

  // Towards the world point under the element, as the main camera sees it; without a main
  // camera: an error line and no flight (onComplete does not run).
  void Initialize(const Engine::UiBox& ui, Arrived onComplete);
  // Removes the object's rigid body first, then flies to pos.
  void Initialize(const Engine::Vec3& pos, Arrived onComplete);

  bool Flying() const { return _jump.Alive(); }

 private:
  void Fly(const Engine::Vec3& to, Arrived onComplete);

  Engine::Tween _jump;
  Engine::Tween _shrink;
};
