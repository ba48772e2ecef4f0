// Base of a component that owns one countdown: it makes its CooldownController on first
// use, starts the countdown when it first runs and hears every step and the end. A
// subclass repeats by starting the countdown again from EndTask.
#pragma once

#include <string>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "game/core/CooldownController.h"
#include "game/core/CooldownData.h"

class RepetitiveTask : public Engine::Attachment {
 public:
  std::string id;
  float time = 0;

  ENGINE_FIELDS(id, time)

  // The controller on this task's node, attached and initialised with id, time, UpdateTask
  // and EndTask the first time it is asked for.
  Cooldown::CooldownController& CooldownController();

 protected:
  void OnFirstFrame() override;
  // Starts the countdown.
  virtual void Initial();
  virtual void UpdateTask(Cooldown::CooldownData& data) = 0;
  virtual void EndTask() = 0;

  Engine::Ref<Cooldown::CooldownController> _cooldownController;
};
