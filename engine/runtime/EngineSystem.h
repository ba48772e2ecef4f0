// An engine facility that takes part in the frame (physics, pointer input, animation,
// tweens, drawing). Systems are added to the runtime once and called in the frame order.
#pragma once

#include <span>
#include <string_view>

#include "engine/scene/Attachment.h"

namespace Engine {

class Runtime;
class Node;


class EngineSystem {
 protected:
  // Systems deliver the facility hooks (contacts, zones, pointer, animation events) through these.
  static void DeliverContact(Attachment& to, const Contact& contact);
  static void DeliverZone(Attachment& to, ZonePhase phase, Shape& other);
  static void DeliverPointer(Attachment& to, PointerPhase phase, const PointerEvent& event);
  static void DeliverMotionEvent(Attachment& to, std::string_view function, std::string_view argument);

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

