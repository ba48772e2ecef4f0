// Forwards a controller's starts, stops and pauses to the scene's CooldownSystem.
#include "game/core/CooldownController.h"

#include <utility>

#include "game/core/CooldownSystem.h"

namespace Cooldown {

CooldownCallbackIds CooldownController::InitCooldown(std::string cooldownId, float time,
                                                     UpdateCallbacks::Callback update, EndCallbacks::Callback end) {
  id = std::move(cooldownId);
  cooldownTime = time;
  return {updateAction.Add(std::move(update)), endCooldown.Add(std::move(end))};
}

void CooldownController::StartCooldown() {
  CooldownSystem* system = CooldownSystem::Instance();
  if (!system) return;
  _system = system;
  system->PutOnCooldown(*this, updateAction, endCooldown);
}

void CooldownController::StopCooldown() {
  if (CooldownSystem* system = CooldownSystem::Instance()) system->RemoveCooldown(*this);
}

void CooldownController::OnPause() {
  if (CooldownSystem* system = CooldownSystem::Instance()) system->OnResetCoolDown(id, true);
}

void CooldownController::OnContinue() {
  if (CooldownSystem* system = CooldownSystem::Instance()) system->OnResetCoolDown(id, false);
}

void CooldownController::OnDiscarded() {
  // Only a controller that started something asks; a registry already gone has nothing of ours.
  if (CooldownSystem* system = _system.Get()) system->RemoveAllCooldowns(*this);
}

}  // namespace Cooldown
