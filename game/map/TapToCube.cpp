// The hit goes through the block's own check and the pickaxe's current damage.
#include "game/map/TapToCube.h"

#include <string>

#include "engine/scene/Node.h"
#include "game/characters/LevelTimerAccess.h"
#include "game/config/GlobalData.h"
#include "game/flow/TutorialAccess.h"
#include "game/map/PickaxeEffect.h"
#include "game/presentation/SoundController.h"

using ResourceStateMachine::ResourceStateManager;

// Handles taps on blocks: the handlers differ in how the time-out gates the dig and the item
// sound, and share Dig for the count, the swing, the damage and the tutorial step. The block is
// searched for once and then remembered.
void TapToCube::TapToObject(Engine::Node& /*target*/, const Engine::Vec3& hitPoint) {
  if (LevelTimerAccess::IsTimeOut()) return;
  Dig(hitPoint);
}

void TapToCube::Dig(const Engine::Vec3& hitPoint) {
  DataLoader::Runtime::GlobalData::totalTapCubeInLevel += 1;
  PickaxeEffect* pickaxe = Pickaxe::Instance();
  if (pickaxe) pickaxe->StartDig(hitPoint + kDigOffset);
  ResourceStateManager* block = Block();
  // Without a pickaxe there is no damage to deal, and a block without hit points left is not hit;
  // either way the tap is already counted and the tutorial still moves on.
  if (pickaxe && block && block->CanTakeDamage()) block->TakeDamage(static_cast<float>(pickaxe->Damage()), true);
  TutorialAccess::PassTapToCube();
}

ResourceStateManager* TapToCube::Block() {
  if (!_looked) {
    // Marked even when nothing is found, so later taps do not repeat the search.
    _looked = true;
    _block = GetNode().FindBelow<ResourceStateManager>(Engine::Inactive::Include);
  }
  return _block.Get();
}

void TapToCube::PlayItemSound() {
  if (auto* sound = SoundController::Instance()) sound->PlaySound(kItemSound, 1);
}

void TapToItem::TapToObject(Engine::Node& /*target*/, const Engine::Vec3& hitPoint) {
  if (LevelTimerAccess::IsTimeOut()) return;
  Dig(hitPoint);
  PlayItemSound();
}

void TapToItemOption::TapToObject(Engine::Node& /*target*/, const Engine::Vec3& hitPoint) {
  if (!LevelTimerAccess::IsTimeOut()) Dig(hitPoint);
  PlayItemSound();
}
