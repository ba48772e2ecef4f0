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
 public:
  // The runtime the system belongs to; set when it is added.
  Runtime& Rt() const { return *_runtime; }

 protected:
  // Systems deliver the facility hooks (contacts, zones, pointer, animation events) through these.
  static void DeliverContact(Attachment& to, const Contact& contact);
  static void DeliverZone(Attachment& to, ZonePhase phase, Shape& other);
  static void DeliverPointer(Attachment& to, PointerPhase phase, const PointerEvent& event);
  static void DeliverMotionEvent(Attachment& to, std::string_view function, std::string_view argument);

 public:
  virtual ~EngineSystem() = default;
  // Called once, right after the system joined its runtime.
  virtual void OnAdded(Runtime&) {}
  virtual void OnPlatform(Runtime&) {}
  // Quit, focus lost or gained, paused, resumed; after the attachments heard it.
  virtual void OnAppEvent(Runtime&, AppEvent) {}
  virtual void OnPhysicsStep(Runtime&, float /*step*/) {}
  virtual void OnPointer(Runtime&) {}
  virtual void OnMotion(Runtime&, float /*dt*/) {}
  virtual void OnTweens(Runtime&, float /*dt*/, float /*realDt*/) {}
  // Nodes removed at this flush, just before they are freed.
  virtual void OnNodesRemoved(Runtime&, std::span<Node* const>) {}
  virtual void OnRender(Runtime&) {}

 private:
  friend class Runtime;
  Runtime* _runtime = nullptr;
};

}  // namespace Engine

