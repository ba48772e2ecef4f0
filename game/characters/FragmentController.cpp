// A routine pushes the body once a frame, the force scaled by the last frame's duration.
#include "game/characters/FragmentController.h"

#include "engine/physics/Body.h"
#include "engine/runtime/Runtime.h"

// Pulls a fragment sideways toward a centre and down, once a frame, with a force that grows by
// kForceStep. TornadoEffect starts the Pull routine, and PullStep decides at each step whether it
// goes on.
bool FragmentController::SetPullForce(float value, float rate) {
  pullForce = value;
  refreshRate = rate;
  return true;
}

Engine::Shape* FragmentController::CollisionShape() {
  if (!_shape) _shape = GetNode().Get<Engine::Shape>();
  return _shape.Get();
}

void FragmentController::TornadoEffect(Engine::Ref<Engine::Node> center, bool shouldPull) {
  onEffect = shouldPull;
  _center = std::move(center);
  // A running routine reads the new centre and flag at its next step; a second one would push
  // twice a frame.
  if (_pulling) return;
  _pulling = true;
  Start(Pull());
}

bool FragmentController::PullStep(float dt) {
  const Engine::Node* center = _center.Get();
  const Engine::Shape* shape = CollisionShape();
  if (!center || !onEffect || (shape && shape->GetNode().Position().y < 0)) return false;
  pullForce += kForceStep;
  Engine::Vec3 toCenter = center->Position() - GetNode().Position();
  const float distance = Engine::Length(toCenter);
  // An offset of (3, 4, 0) gives 0.6 sideways; at the centre only the downward push is left.
  const Engine::Vec3 v = distance > kNoDirection ? toCenter / distance : Engine::Vec3{};
  if (Engine::Body* body = shape ? shape->GetBody() : GetNode().FindAbove<Engine::Body>())
    body->Push({v.x * pullForce * dt, -pullForce * dt, v.z * pullForce * dt});
  return pullForce <= kForceLimit;
}

Engine::Routine FragmentController::Pull() {
  while (PullStep(Rt().GetClock().Dt())) co_await Engine::NextFrame{};
  // Lets a later TornadoEffect start a new routine.
  _pulling = false;
}
