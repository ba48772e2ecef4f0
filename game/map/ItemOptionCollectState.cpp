// The rise and the growth are tweens owned by the block; the growth's end collects the item.
// The weapon bar is a scene singleton of a part not in the game yet: its calls log what its
// accessor would and are skipped.
#include "game/map/ItemOptionCollectState.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/physics/Shape.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/config/DataConfigLoader.h"
#include "game/presentation/SoundController.h"

namespace ResourceStateMachine {

namespace {

// The weapon item manager comes with the boss fight; until then it is an absent scene singleton.
void ShowWeaponBar() { Engine::CurrentLog().Error("WeaponItemManager == null"); }
void CreateWeaponItem(const std::string& /*id*/, const Engine::Vec3& /*position*/) {
  Engine::CurrentLog().Error("WeaponItemManager == null");
}

}  // namespace

void ItemOptionCollectState::OnFirstFrame() {
  ReadResourceId();
  Initialize({});
}

void ItemOptionCollectState::AnimTakeDmg(float /*dmg*/) {
  if (_collecting) return;
  _collecting = true;
  Engine::Node& block = GetNode();
  auto& tweens = Engine::Tweens::Of(Rt());
  tweens.MoveAxis(block, Engine::Axis::Y, block.LocalPosition().y + kRise, kSeconds, Engine::Space::Local).Owner(*this);
  ShowWeaponBar();
  if (auto* sound = SoundController::Instance()) sound->PlaySound(kSound, 1);
  RemoveCollisionShapes();
  tweens.Scale(block, {kGrowScale, kGrowScale, kGrowScale}, kSeconds).Owner(*this).OnDone([this] { Collect(); });
}

void ItemOptionCollectState::RemoveCollisionShapes() {
  std::vector<Engine::Shape*> shapes;
  GetNode().FindAllBelow(shapes, Engine::Inactive::Include);
  for (Engine::Shape* shape : shapes) shape->Remove();
}

void ItemOptionCollectState::Collect() {
  const std::string name(Engine::NameBeforeParen(GetNode().Name()));
  if (auto* config = DataLoader::Runtime::DataConfigLoader::Instance()) config->CollectItem(name);
  GetNode().SetOn(false);
  // announced, so a map whose last block is a weapon item still clears
  PublishChangeMapState();
  CreateWeaponItem(name, GetNode().Position());
}

}  // namespace ResourceStateMachine
