// Shapes register with the physics world while live and tell it when they change.
#include "engine/physics/Shape.h"

#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

void Shape::SetZone(bool isZone) {
  if (zone == isZone) return;
  zone = isZone;
  Changed();
}

Aabb Shape::WorldBounds() const { return BoundsFor(GetNode().ToWorld()); }

Body* Shape::GetBody() const {
  for (const Node* n = &GetNode(); n; n = n->Parent()) {
    for (const auto& a : n->Attachments()) {
      if (auto* body = dynamic_cast<Body*>(a.get()); body && body->Live()) return body;
    }
  }
  return nullptr;
}

void Shape::Remove() {
  SetEnabled(false);
  Attachment::Remove();
}

void Shape::OnSwitchedOn() {
  if (Removing()) return;  // switched on again after Remove: it goes at the flush all the same
  BeforeRegister();
  Physics::Of(Rt()).Register(*this);
}

void Shape::OnSwitchedOff() {
  if (Physics* physics = Rt().FindSystem<Physics>()) physics->Unregister(*this);
}

void Shape::Changed() {
  if (_slot < 0) return;
  if (Physics* physics = Rt().FindSystem<Physics>()) physics->Reshaped(*this);
}

}  // namespace Engine
