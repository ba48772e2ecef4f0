// The pickup's timer and delay are routines of the component and its pop and flight are
// tweens on its node: switching off ends both, and a switch-on resets everything first.
#include "game/map/ResourceController.h"

#include <string>
#include <vector>

#include "engine/core/Text.h"
#include "engine/physics/Body.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/core/ObjectPool.h"
#include "game/core/Utils.h"
#include "game/map/InventoryController.h"
#include "game/save/GameDataLoader.h"
#include "game/save/ResourceLocalData.h"
#include "game/ui/MoveToCanvasEffect.h"

namespace {

constexpr bool kStopWhenOff = true;

Engine::Body* LiveBody(const Engine::Node& node) {
  std::vector<Engine::Body*> bodies;
  node.GetAll(bodies);
  for (Engine::Body* body : bodies)
    if (!body->Removing()) return body;
  return nullptr;
}

}  // namespace

void ResourceController::OnCreated() { oldScale = GetNode().LocalScale(); }

void ResourceController::OnSwitchedOn() {
  ResetForUse();
  objectiveName = std::string(Engine::NameBeforeParen(GetNode().Name()));
  Start(Utils::WaitForAction([this] { TapToObject(GetNode(), GetNode().Position()); }, timeConfig), kStopWhenOff);
  Pop();
}

void ResourceController::OnSwitchedOff() { Engine::Tweens::Of(Rt()).CancelOn(GetNode()); }

void ResourceController::ResetForUse() {
  StopAll();
  Engine::Tweens::Of(Rt()).CancelOn(GetNode());
  isRunning = false;
  _lifted = 0;
  GetNode().SetLocalScale(oldScale);
  // a body left from the last use must not carry its old fall into this one
  if (Engine::Body* body = LiveBody(GetNode())) body->SetVelocity({});
}

void ResourceController::Pop() {
  // relative: the block places the pickup right after it is switched on
  Engine::Tweens::Of(Rt())
      .Value(GetNode(), Engine::TweenChannel::Position, 0.0f, kPopHeight, kPopSeconds,
             [this](float height) {
               GetNode().Translate({0, height - _lifted, 0});
               _lifted = height;
             })
      .Owner(*this)
      .OnDone([this] { GiveBody(); });
}

void ResourceController::GiveBody() {
  if (LiveBody(GetNode())) return;
  auto& body = GetNode().Attach<Engine::Body>();
  body.useGravity = true;
  body.freezeRotation = true;
}

void ResourceController::TapToObject(Engine::Node& /*target*/, const Engine::Vec3& /*hitPoint*/) {
  if (isRunning) return;
  isRunning = true;
  Start(Utils::WaitForAction([this] { FlyToInventory(); }, kCollectDelay), kStopWhenOff);
}

void ResourceController::FlyToInventory() {
  InventoryController* inventory = InventoryController::Instance();
  if (!inventory) {  // logged by the accessor; the resource is still the player's
    OnArrive();
    return;
  }
  auto* effect = GetNode().Get<MoveToCanvasEffect>();
  if (!effect) effect = &GetNode().Attach<MoveToCanvasEffect>();
  effect->Initialize(inventory->AnchorPosition(), [this](Engine::Node&) { OnArrive(); });
}

void ResourceController::OnArrive() {
  if (auto* saves = Controller::GameDataLoader::Instance()) {
    if (auto* resources = saves->ResourceLocalData()) {
      resources->AddResource(objectiveName, amount);
    } else {
      Rt().GetLog().Error("ResourceController on '" + GetNode().Path() + "': the resource record is not made yet; " +
                          std::to_string(amount) + " " + objectiveName + " lost");
    }
  }
  if (auto* pool = PoolingObject::Runtime::ObjectPool::Instance()) {
    pool->DeActivePooledObject(GetNode());
  } else {
    GetNode().SetOn(false);
  }
}
