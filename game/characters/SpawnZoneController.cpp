// A slot is taken by having a child; slots that went away are skipped.
#include "game/characters/SpawnZoneController.h"

Engine::Node* SpawnZoneController::GetAvailablePosition() const {
  for (const auto& slot : spawnTransform)
    if (slot && slot->ChildCount() == 0) return slot.Get();
  return nullptr;
}

void SpawnZoneController::Split() {
  const size_t half = spawnTransform.size() / 2;
  left.assign(spawnTransform.begin(), spawnTransform.begin() + static_cast<std::ptrdiff_t>(half));
  right.assign(spawnTransform.begin() + static_cast<std::ptrdiff_t>(half), spawnTransform.end());
  _split = true;
}

std::pair<std::vector<Engine::Ref<Engine::Node>>, std::vector<Engine::Ref<Engine::Node>>> SpawnZoneController::SplitZone() {
  if (!_split) Split();
  return {left, right};
}
