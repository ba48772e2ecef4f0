// A countdown source placed on a scene object: its id, its duration and the callbacks its
// countdowns report to. Every StartCooldown runs one more countdown through the
// CooldownSystem; destroying the controller ends the countdowns it started.
#pragma once

#include <string>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "game/core/CooldownData.h"
#include "game/core/ICooldown.h"

namespace Cooldown {

class CooldownSystem;

class CooldownController : public Engine::Attachment, public ICooldown {
 public:
  std::string id = "Test";
  float cooldownTime = 1;
  // Copied into each countdown when it starts: later changes reach only later countdowns.
  UpdateCallbacks updateAction;
  EndCallbacks endCooldown;

  ENGINE_FIELDS(id, cooldownTime)

  const std::string& ID() const override { return id; }
  float CooldownDuration() const override { return cooldownTime; }
  // Pause or resume every running countdown with this controller's id.
  virtual void OnPause();
  virtual void OnContinue();

  // Sets id and duration and adds the given callbacks (nothing is replaced).
  CooldownCallbackIds InitCooldown(std::string cooldownId, float time, UpdateCallbacks::Callback update,
                                   EndCallbacks::Callback end);
  void StartCooldown();
  // Stops the oldest running countdown this controller started.
  void StopCooldown();

 protected:
  void OnDiscarded() override;

 private:
  // The registry this controller last started a countdown on.
  Engine::Ref<CooldownSystem> _system;
};

}  // namespace Cooldown
