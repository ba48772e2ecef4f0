// Turns its node about the vertical axis at a steady rate.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"

namespace Sandbox {

class Spinner : public Engine::Attachment {
 public:
  Spinner() { Wants(Engine::TickFrame); }
  float degreesPerSecond = 90;
  ENGINE_FIELDS(degreesPerSecond)

 protected:
  void OnFrame(float dt) override;
};

}  // namespace Sandbox
