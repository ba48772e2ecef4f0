// Facility hooks delivered to attachments, each inside a guard naming the hook and the node.
#include "engine/runtime/EngineSystem.h"

#include "engine/core/Failure.h"
#include "engine/scene/Node.h"

namespace Engine {

namespace {
// Every delivery to an attachment funnels through one template, which drops calls to a receiver
// that is not live and runs the rest under GuardedWith. The failure context is passed as a lambda,
// so composing the node's path is left to the guard.
template <class F>
void Deliver(const char* hook, Attachment& to, F&& call) {
  // Checked per delivery, so a receiver switched off by an earlier hook gets nothing more.
  if (!to.Live()) return;
  GuardedWith([&] { return std::string(hook) + " of " + to.ClassName() + " on '" + to.GetNode().Path() + "'"; },
              std::forward<F>(call));
}
}  // namespace

void EngineSystem::DeliverContact(Attachment& to, const Contact& contact) {
  Deliver("OnContact", to, [&] { to.OnContact(contact); });
}

void EngineSystem::DeliverZone(Attachment& to, ZonePhase phase, Shape& other) {
  Deliver("OnZone", to, [&] { to.OnZone(phase, other); });
}

void EngineSystem::DeliverPointer(Attachment& to, PointerPhase phase, const PointerEvent& event) {
  Deliver("OnPointer", to, [&] { to.OnPointer(phase, event); });
}

void EngineSystem::DeliverMotionEvent(Attachment& to, std::string_view function, std::string_view argument) {
  Deliver("OnMotionEvent", to, [&] { to.OnMotionEvent(function, argument); });
}

}  // namespace Engine
