// Makes the task's controller on demand, with callbacks that go quiet once the task is gone.
#include "game/core/RepetitiveTask.h"

#include "engine/scene/Node.h"

Cooldown::CooldownController& RepetitiveTask::CooldownController() {
  if (!_cooldownController) {
    auto& controller = GetNode().Attach<Cooldown::CooldownController>();
    // The controller may outlive this task (the task alone can be removed): hold it weakly.
    const Engine::Ref<RepetitiveTask> self(this);
    controller.InitCooldown(
        id, time,
        [self](Cooldown::CooldownData& data) {
          if (self) self->UpdateTask(data);
        },
        [self] {
          if (self) self->EndTask();
        });
    _cooldownController = &controller;
  }
  return *_cooldownController;
}

void RepetitiveTask::OnFirstFrame() { Initial(); }

void RepetitiveTask::Initial() { CooldownController().StartCooldown(); }
