// The scene's registry of running countdowns: decrements each by the frame's game time,
// newest first, and drops it once it has ended or its controller is going away. Reached as a
// scene singleton.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/core/CooldownData.h"
#include "game/core/SceneSingleton.h"

namespace Engine {
class TypeRegistry;
}

namespace Cooldown {

class CooldownController;

class CooldownSystem : public Quillfen::DesignPattern::SceneSingleton<CooldownSystem> {
 public:
  CooldownSystem() { Wants(Engine::TickFrame); }

  // Running countdowns in the order started. Shared so a countdown outlives its removal while
  // its own callbacks are still running.
  std::vector<std::shared_ptr<CooldownData>> cooldownList;

  // Appends a new countdown (starting the same controller twice runs two).
  void PutOnCooldown(CooldownController& cooldown, const UpdateCallbacks& updateAction, const EndCallbacks& endCooldown);
  // Removes the oldest countdown started by that controller; nothing if none.
  void RemoveCooldown(const CooldownController& cooldown);
  // Removes every countdown started by that controller.
  void RemoveAllCooldowns(const CooldownController& cooldown);
  // Pauses (value true) or resumes every countdown with exactly this id.
  void OnResetCoolDown(std::string_view id, bool value);
  bool IsOnCooldown(std::string_view id) const;
  // Seconds left on the oldest countdown with this id; 0 if none runs.
  float GetRemainingDuration(std::string_view id) const;

 protected:
  void OnFrame(float dt) override;

 private:
  // The controller that started it is freed, removed or on a discarded node.
  static bool ControllerGone(const CooldownData& data);
  bool IsRunning(const CooldownData* data) const;
  void Erase(const CooldownData* data);

  std::vector<std::shared_ptr<CooldownData>> _snapshot;  // OnFrame's buffer, kept for its capacity
};

// Adds the cooldown classes scene and template files may name.
void RegisterCooldownTypes(Engine::TypeRegistry& registry);

}  // namespace Cooldown
