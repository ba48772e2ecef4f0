// A stand-in for the crew while the mining map is not built: every `time` seconds it digs
// a pebble out of the pool, announces it on the bus and puts the pebble back to sleep.
#pragma once

#include "game/core/RepetitiveTask.h"

namespace Sandbox {

class SandboxDigger : public RepetitiveTask {
 public:
  static constexpr std::string_view kDigTopic = "SandboxDig";
  std::string pebblePath = "Prefabs/Sandbox/Pebble";
  float pebbleSeconds = 0.5f;
  ENGINE_FIELDS_EXTEND(RepetitiveTask, pebblePath, pebbleSeconds)

 protected:
  void UpdateTask(Cooldown::CooldownData& data) override;
  void EndTask() override;
};

}  // namespace Sandbox
