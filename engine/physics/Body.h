// Body: moves its node under physics: dynamic (gravity, pushes, resting on shapes) or kinematic
// (its velocity or code only). Its shapes are those on its node and below; a pose written by
// code or a tween moves it there at the next step, velocity kept, swept for contacts.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/render/Aabb.h"
#include "engine/scene/Attachment.h"

namespace Engine {

// Push(F, Force): dv = F / mass x step, once, at the next step.
// Push(F, Impulse): dv = F / mass, now.  Push(F, VelocityChange): dv = F, now.
enum class PushMode : uint8_t { Force, Impulse, VelocityChange };
ENGINE_ENUM(PushMode, Force, Impulse, VelocityChange)

class Body final : public Attachment {
 public:
  float mass = 1;
  bool useGravity = true;
  bool kinematic = false;
  bool freezeRotation = false;
  float friction = 0.6f;    // Coulomb factor against what it slides on
  float bounciness = 0;     // share of the approach speed given back (0: no bounce)
  ENGINE_FIELDS(mass, useGravity, kinematic, freezeRotation, friction, bounciness)

  Vec3 Velocity() const { return _velocity; }
  void SetVelocity(const Vec3& velocity);
  // Degrees per second about the world axis it points along.
  Vec3 AngularVelocity() const { return _angularVelocity; }
  void SetAngularVelocity(const Vec3& degreesPerSecond);

  void Push(const Vec3& world, PushMode mode = PushMode::Force);
  // The vector in the body's own axes.
  void PushLocal(const Vec3& local, PushMode mode = PushMode::Force);

  // A resting body sleeps until something moves it, touches it or takes its support away.
  bool Sleeping() const { return _sleeping; }
  void WakeUp();
  // The mass used (a mass of zero or less counts as 1, with an error line when it switches on).
  float UsedMass() const { return mass > 0 ? mass : 1.0f; }

 protected:
  void OnSwitchedOn() final;
  void OnSwitchedOff() final;

 private:
  friend class BodySolver;
  friend class PhysicsWorld;

  Vec3 _velocity;
  Vec3 _angularVelocity;
  Vec3 _pendingAcceleration;  // from Force pushes, applied over the next step
  bool _sleeping = false;
  bool _placed = false;        // the pose below has been read since it switched on
  int _restSteps = 0;
  uint64_t _simulatedStep = 0; // the step it last moved in (or was swept)
  Vec3 _lastPosition;          // where the physics last saw or put it
  Quat _lastRotation;
  Aabb _restBounds;            // its shapes' box when it fell asleep
  int _slot = -1;
};

}  // namespace Engine
