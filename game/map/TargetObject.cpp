// Falls keep a resting height per block: each break beneath takes one unit off it and the
// block animates to that absolute height, so two breaks within one fall end two units lower.
#include "game/map/TargetObject.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"

using ResourceStateMachine::ResourceStateManager;

namespace {
bool Mineable(const Engine::Ref<ResourceStateManager>& block) {
  // a block switched off (broken, collected, exploded) is out of the stack's play
  return block && block->GetNode().OnSelf() && block->CanTakeDamage();
}
}  // namespace

void TargetObject::AddChild(Engine::Node& block) {
  auto* manager = block.FindBelow<ResourceStateManager>(Engine::Inactive::Include);
  if (!manager) {
    Rt().GetLog().Error(fmt::format("TargetObject on '{}': '{}' has no ResourceStateManager; not added to the stack",
                                    GetNode().Path(), block.Path()));
    return;
  }
  block.SetParent(&GetNode(), Engine::KeepWorld::Yes);
  Engine::Ref<TargetObject> self(this);
  manager->SetEventStateManager([] {}, [self](ResourceStateManager& broken) {
    if (self) self->OnBreakTarget(broken);
  });
  if (_supervisor) manager->SetObjectStateManager(_supervisor.Get());
  _targetInChild.emplace_back(manager);
  _restingHeights.push_back(manager->GetNode().LocalPosition().y);
  _falls.emplace_back();
}

bool TargetObject::CanTakeDamage() const {
  for (const auto& block : _targetInChild)
    if (Mineable(block)) return true;
  return false;
}

void TargetObject::TakeDamage(float dmg, bool /*play*/) {
  for (const auto& block : _targetInChild) {
    if (!Mineable(block)) continue;
    block->TakeDamage(dmg, true);
    return;
  }
}

void TargetObject::TakeDamage(const std::any& /*targetInfo*/) {}

void TargetObject::SetObjectStateManager(ObjectStateManager* supervisor) {
  _supervisor = supervisor;
  for (const auto& block : _targetInChild)
    if (block) block->SetObjectStateManager(supervisor);
}

float TargetObject::RestingHeight(int index) const {
  if (index < 0 || index >= static_cast<int>(_restingHeights.size())) return 0;
  return _restingHeights[static_cast<size_t>(index)];
}

void TargetObject::OnBreakTarget(ResourceStateManager& block) {
  // the top block, or a block not in the stack, moves nothing
  const size_t count = _targetInChild.size();
  for (size_t k = 0; k + 1 < count; ++k) {
    if (_targetInChild[k].Get() != &block) continue;
    for (size_t above = k + 1; above < count; ++above) {
      _restingHeights[above] -= DISTANCE;
      Fall(above);
    }
    return;
  }
}

void TargetObject::Fall(size_t index) {
  ResourceStateManager* block = _targetInChild[index].Get();
  if (!block) return;
  _falls[index].Cancel();
  Engine::Node& node = block->GetNode();
  auto& tweens = Engine::Tweens::Of(Rt());
  Engine::Ref<TargetObject> self(this);
  Engine::Ref<Engine::Node> moving(node);
  auto fall = tweens.MoveAxis(node, Engine::Axis::Y, _restingHeights[index], kFallSeconds, Engine::Space::Local);
  fall.Owner(*this).OnDone([self, moving, index] {
    if (!self || !moving) return;
    // one small hop back onto the same spot
    auto hop = Engine::Tweens::Of(self->Rt()).Jump(*moving, moving->LocalPosition(), kHopHeight, 1, kHopSeconds,
                                                   Engine::Space::Local);
    hop.Owner(*self);
    self->_falls[index] = hop;
  });
  _falls[index] = fall;
}
