// A loose fragment caught by a whirlwind: every frame it is pushed towards the centre and down,
// a little harder each time, until it drops below the ground, the pull is switched off or the
// force passes its limit.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/physics/Shape.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

class FragmentController : public Engine::Attachment {
 public:
  static constexpr float kForceStep = 0.2f;    // added to pullForce every frame
  static constexpr float kForceLimit = 1000;   // the pull goes on while pullForce is at most this
  static constexpr float kNoDirection = 1e-5f; // nearer than this to the centre: pushed straight down

  float pullForce = 0;
  float refreshRate = 0;  // kept; the pull runs every frame
  bool onEffect = false;
  ENGINE_FIELDS(pullForce, refreshRate, onEffect)

  bool SetPullForce(float value, float rate);
  // Switches the pull on or off and starts it towards centre (once; a running pull keeps going).
  void TornadoEffect(Engine::Ref<Engine::Node> center, bool shouldPull);

  // The object's collision shape: its own, looked up on first use.
  Engine::Shape* CollisionShape();
  bool Pulling() const { return _pulling; }

 private:
  Engine::Routine Pull();
  // One frame of the pull; false when it stops.
  bool PullStep(float dt);

  Engine::Ref<Engine::Node> _center;
  Engine::Ref<Engine::Shape> _shape;
  bool _pulling = false;
};
