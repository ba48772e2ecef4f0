// The registry's list operations and its frame walk over a snapshot of the list.
#include "game/core/CooldownSystem.h"

#include <algorithm>

#include "game/core/CooldownController.h"

namespace Cooldown {

void CooldownSystem::PutOnCooldown(CooldownController& cooldown, const UpdateCallbacks& updateAction,
                                   const EndCallbacks& endCooldown) {
  cooldownList.push_back(std::make_shared<CooldownData>(cooldown, updateAction, endCooldown));
}

void CooldownSystem::RemoveCooldown(const CooldownController& cooldown) {
  auto it = std::find_if(cooldownList.begin(), cooldownList.end(),
                         [&](const auto& data) { return data->cooldown.Get() == &cooldown; });
  if (it != cooldownList.end()) cooldownList.erase(it);
}

void CooldownSystem::RemoveAllCooldowns(const CooldownController& cooldown) {
  std::erase_if(cooldownList, [&](const auto& data) { return data->cooldown.Get() == &cooldown; });
}

void CooldownSystem::OnResetCoolDown(std::string_view id, bool value) {
  for (const auto& data : cooldownList)
    if (data->ID == id) data->IsStop = value;
}

bool CooldownSystem::IsOnCooldown(std::string_view id) const {
  return std::any_of(cooldownList.begin(), cooldownList.end(), [&](const auto& data) { return data->ID == id; });
}

float CooldownSystem::GetRemainingDuration(std::string_view id) const {
  for (const auto& data : cooldownList)
    if (data->ID == id) return data->RemainingTime;
  return 0;
}

bool CooldownSystem::ControllerGone(const CooldownData& data) {
  // Freed without its discard hook (never created), or removed or discarded this frame: its
  // countdowns end with it and call nothing more.
  const CooldownController* controller = data.cooldown.Get();
  return !controller || controller->Removing() || controller->GetNode().Retiring();
}

bool CooldownSystem::IsRunning(const CooldownData* data) const {
  return std::any_of(cooldownList.begin(), cooldownList.end(), [&](const auto& d) { return d.get() == data; });
}

void CooldownSystem::Erase(const CooldownData* data) {
  auto it = std::find_if(cooldownList.begin(), cooldownList.end(), [&](const auto& d) { return d.get() == data; });
  if (it != cooldownList.end()) cooldownList.erase(it);
}

void CooldownSystem::OnFrame(float dt) {
  // Countdowns started by callbacks wait for the next frame; ones stopped by callbacks are skipped.
  // (the snapshot's buffer is kept for its capacity; a frame run from a callback gets a fresh one)
  std::vector<std::shared_ptr<CooldownData>> snapshot;
  snapshot.swap(_snapshot);
  snapshot.assign(cooldownList.begin(), cooldownList.end());
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    CooldownData* data = it->get();
    if (!IsRunning(data)) continue;
    if (ControllerGone(*data) || data->DecrementCooldown(dt)) Erase(data);
  }
  snapshot.clear();
  _snapshot.swap(snapshot);
}

}  // namespace Cooldown
