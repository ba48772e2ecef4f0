// Bodies: velocity, pushes and sleep; registration with the physics world while live.
#include "engine/physics/Body.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

// Keeps a body's velocities and pushes and ties it to the physics world while it is switched on.
// Setters and pushes end in WakeUp, because the solver skips sleeping bodies and would leave the
// change without effect.
void Body::SetVelocity(const Vec3& velocity) {
  _velocity = velocity;
  WakeUp();
}

void Body::SetAngularVelocity(const Vec3& degreesPerSecond) {
  _angularVelocity = degreesPerSecond;
  WakeUp();
}

void Body::Push(const Vec3& world, PushMode mode) {
  switch (mode) {
    // The step length is not known here, so forces add up as acceleration until the solver
    // multiplies them by it and clears them.
    case PushMode::Force: _pendingAcceleration += world / UsedMass(); break;
    case PushMode::Impulse: _velocity += world / UsedMass(); break;
    case PushMode::VelocityChange: _velocity += world; break;
  }
  WakeUp();
}

void Body::PushLocal(const Vec3& local, PushMode mode) { Push(GetNode().Rotation().Rotate(local), mode); }

void Body::WakeUp() {
  _sleeping = false;
  _restSteps = 0;
}

void Body::OnSwitchedOn() {
  if (mass <= 0) {
    Rt().GetLog().Error(fmt::format("Body on '{}': mass {} is not above 0; 1 is used", GetNode().Path(), mass));
  }
  // Makes the solver take the present pose as its start, so a move made while switched off is not
  // swept.
  _placed = false;
  WakeUp();
  Physics::Of(Rt()).Register(*this);
}

void Body::OnSwitchedOff() {
  if (Physics* physics = Rt().FindSystem<Physics>()) physics->Unregister(*this);
}

}  // namespace Engine
