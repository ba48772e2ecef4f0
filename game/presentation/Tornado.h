// A whirlwind volume: whatever enters it is pulled towards its centre (a fragment controller is
// given to it if it has none); whatever leaves it is destroyed.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

class Tornado : public Engine::Attachment {
 public:
  Engine::Ref<Engine::Node> tornadoCenter;  // set in the scene
  float pullForce = 0;
  float refreshRate = 0;
  ENGINE_FIELDS(tornadoCenter, pullForce, refreshRate)

 protected:
  void OnZone(Engine::ZonePhase phase, Engine::Shape& other) override;
};
