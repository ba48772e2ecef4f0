// The way to the origin is read from the local position; at the origin the heading stays.
#include "game/characters/ObjectMovement.h"

#include "engine/scene/Node.h"

void ObjectMovement::OnFrame(float dt) {
  Engine::Node& self = GetNode();
  const Engine::Vec3 local = self.LocalPosition();
  if (Engine::Length(local) > 1e-5f) self.SetRotation(Engine::Quat::LookRotation(-local));
  const float distance = Engine::Length(local);
  const float step = speed * dt;
  self.SetLocalPosition(distance <= step ? Engine::Vec3::Zero() : local - local * (step / distance));
  distanceAsHole = Engine::Length(self.LocalPosition());
  if (!isFall && distanceAsHole <= radiusHole) isFall = true;
}
