// The fuse is three tweens owned by the bomb; the scaling's end runs the explosion. The blast
// hits blocks through their own shapes, effects off.
#include "game/map/BoomStateManager.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Shape.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/config/DataConfigLoader.h"
#include "game/presentation/EffectAutoDestroy.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/VibrateController.h"

namespace ResourceStateMachine {

void BoomStateManager::OnFirstFrame() {
  ReadResourceId();
  if (!dataConfig || dataConfig->data.empty()) {
    SwitchOffUnusable("the bomb has no bomb data (dataConfig with at least one entry)");
    return;
  }
  Initialize(dataConfig->data.front());
}

void BoomStateManager::Initialize(const std::any& data) {
  // The pointer form of any_cast gives null for an empty value or another type instead of
  // throwing. The check comes before the queue is cleared, so wrong data leaves the present state
  // in place.
  const auto* info = std::any_cast<DataLoader::Runtime::BoomInfo>(&data);
  if (!info) {
    Rt().GetLog().Error(fmt::format("Bomb '{}': Initialize expects a BoomInfo", GetNode().Path()));
    return;
  }
  stateQueue.clear();
  auto state = std::make_unique<ObjectCollectState>();
  state->info = *info;
  state->SetResource(info->hp, {}, nullptr, *this);
  // The raw pointer is taken before the move. Moving the unique_ptr hands over ownership but
  // leaves the object at the same address, so _state is valid as long as the queue holds the
  // state.
  _state = state.get();
  stateQueue.push_back(std::move(state));
}

// Explode asks this of every block in range, so a lit bomb also ignores the blasts of other bombs.
bool BoomStateManager::CanTakeDamage() const { return !_lit && ResourceStateManager::CanTakeDamage(); }

// The size of the hit plays no part in the fuse. _lit is set first, so a further call cannot start
// a second set of tweens.
void BoomStateManager::AnimTakeDmg(float /*dmg*/) {
  if (_lit) return;
  _lit = true;
  RemoveCollisionShapes();  // no tap or hit reaches it any more
  Engine::Node& bomb = GetNode();
  auto& tweens = Engine::Tweens::Of(Rt());
  // The target is an absolute local height: a bomb at 0.5 rises to 2.5. The rise and the swelling
  // both last kFuseSeconds, so the bomb has reached the top when the scaling's end calls Explode.
  tweens.MoveAxis(bomb, Engine::Axis::Y, bomb.LocalPosition().y + kRise, kFuseSeconds, Engine::Space::Local).Owner(*this);
  tweens.Scale(bomb, {kSwellScale, kSwellScale, kSwellScale}, kFuseSeconds).Owner(*this).OnDone([this] { Explode(); });
  _spin = tweens.ShakeRotation(bomb, kSpinSeconds, kSpinStrength, kSpinVibrato, kSpinRandomness);
  // One shake lasts 0.5 s, shorter than the 1 s fuse, so it loops without end until Explode
  // cancels it.
  _spin.Loops(-1).Owner(*this);
}

void BoomStateManager::RemoveCollisionShapes() {
  std::vector<Engine::Shape*> shapes;
  GetNode().FindAllBelow(shapes, Engine::Inactive::Include);
  // The shapes are gathered before the first is removed, so the removal cannot disturb the search
  // through the nodes.
  for (Engine::Shape* shape : shapes) shape->Remove();
}

void BoomStateManager::Explode() {
  if (_exploded) return;
  _exploded = true;
  _spin.Cancel();
  Engine::Node& bomb = GetNode();
  const Engine::Vec3 at = bomb.Position();
  // Undoes the rise: a bomb now at height 5 blasts around height 3, level with the blocks it stood
  // among.
  const Engine::Vec3 centre{at.x, at.y - kRise, at.z};  // the spot it rose from
  const float radius = _state ? static_cast<float>(_state->info.radiusPower) : 0;
  auto* config = DataLoader::Runtime::DataConfigLoader::Instance();
  // Without the config the blast is 0, but sound, effect and map notice still follow.
  const float blast = config ? config->DmgBoomLevel : 0;
  std::vector<Engine::Shape*> shapes;
  Engine::Physics::Of(Rt()).OverlapSphere(centre, radius, shapes);
  // References, not raw pointers: a block destroyed by an earlier hit in the loop below reads as
  // null and is passed over. CanTakeDamage is likewise asked just before each hit.
  std::vector<Engine::Ref<ResourceStateManager>> hit;
  for (Engine::Shape* shape : shapes)
    if (auto* block = shape->GetNode().Get<ResourceStateManager>()) hit.emplace_back(block);
  for (auto& block : hit)  // a hit can break blocks and switch nodes: the shapes were read first
    if (block && block.Get() != this && block->CanTakeDamage()) block->TakeDamage(blast, false);

  if (auto* sound = SoundController::Instance()) sound->PlaySound(kExplosionSound, 1);
  if (auto* vibrate = VibrateController::Instance()) vibrate->Vibrate();
  Engine::SpawnOptions options;
  options.position = at;
  options.rotation = Engine::Quat::Identity();
  // The effect appears at the risen position, not at the blast's centre. It is spawned without the
  // bomb as parent.
  if (Engine::Node* effect = Rt().Spawn(kExplosionEffect, options)) effect->Attach<EffectAutoDestroy>().SetTime(kEffectSeconds);

  // The bomb is switched off before the notice, so whoever reacts to the map change already finds
  // it gone.
  bomb.SetOn(false);
  PublishChangeMapState();
}

}  // namespace ResourceStateMachine
