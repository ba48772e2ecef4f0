// A loose object drawn into a hole: every frame it turns to face the world origin and moves
// toward it at its own speed, keeping its distance and whether it has reached the hole's rim.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"

class ObjectMovement : public Engine::Attachment {
 public:
  float speed = 1;           // units per second
  float radiusHole = 0.5f;   // falls once this close to the origin
  bool isFall = false;
  float distanceAsHole = 0;  // to the origin, after the last step
  ENGINE_FIELDS(speed, radiusHole, isFall, distanceAsHole)

  ObjectMovement() { Wants(Engine::TickFrame); }

 protected:
  void OnFrame(float dt) override;
};
