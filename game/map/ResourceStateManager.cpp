// A hit runs to completion inside TakeDamage: the state's drops, the next look, a chained
// surplus hit and the break with its topic. Blocks that cannot be mined are switched off.
#include "game/map/ResourceStateManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Text.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/config/DataConfigLoader.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/map/ResourceState.h"
#include "game/map/ResourceStateText.h"

namespace ResourceStateMachine {

namespace {
constexpr float kHitScale = 1.2f;
constexpr float kHitGrowSeconds = 0.05f;
constexpr float kHitShrinkSeconds = 0.01f;
}  // namespace

void ResourceStateManager::OnFirstFrame() {
  ReadResourceId();
  auto* config = DataLoader::Runtime::DataConfigLoader::Instance();
  if (!config) {
    GetNode().SetOn(false);  // the missing hub was logged by the lookup
    return;
  }
  const std::vector<std::string>* states = config->GetResourceData(resourceId);
  if (!states) {
    SwitchOffUnusable("the resource table has no row for it");
    return;
  }
  Initialize(*states);
  if (stateQueue.empty()) SwitchOffUnusable("it has no usable state");
}

void ResourceStateManager::ReadResourceId() { resourceId = std::string(Engine::NameBeforeParen(GetNode().Name())); }

void ResourceStateManager::SwitchOffUnusable(const std::string& why) {
  Rt().GetLog().Error(fmt::format("Block '{}' (resource '{}'): {}; switched off so the map can still be cleared",
                                  GetNode().Path(), resourceId, why));
  GetNode().SetOn(false);
  PublishChangeMapState();  // a map whose last blocks are unusable still gets cleared
}

void ResourceStateManager::Initialize(const std::any& data) {
  const auto* states = std::any_cast<std::vector<std::string>>(&data);
  if (!states) {
    Rt().GetLog().Error(fmt::format("Block '{}' (resource '{}'): Initialize expects the list of state strings",
                                    GetNode().Path(), resourceId));
    return;
  }
  Engine::Ref<ResourceStateManager> self(this);
  for (size_t k = 0; k < states->size(); ++k) {
    const std::string& text = (*states)[k];
    if (text.empty()) continue;  // a blank cell after the last state
    std::string why;
    auto parsed = ResourceStateText::Parse(text, why);
    if (!parsed) {
      Rt().GetLog().Error(fmt::format("Block '{}' (resource '{}'): state {} \"{}\" skipped: {}", GetNode().Path(),
                                      resourceId, k + 1, text, why));
      continue;
    }
    auto state = std::make_unique<ResourceState>();
    state->SetResource(
        parsed->hp, std::move(parsed->drops),
        [self](int surplus) {
          if (self) self->NextResourceState(surplus);
        },
        *this);
    stateQueue.push_back(std::move(state));
  }
}

IResourceState* ResourceStateManager::GetCurrentState() const {
  if (stateIndex < 0 || stateIndex >= GetStateCount()) return nullptr;
  return stateQueue[static_cast<size_t>(stateIndex)].get();
}

bool ResourceStateManager::CanTakeDamage() const {
  const IResourceState* state = GetCurrentState();
  return state && state->GetHp() > 0;
}

void ResourceStateManager::TakeDamage(float dmg, bool playEffect) {
  IResourceState* state = GetCurrentState();
  if (!state) return;
  state->AddDamage(Engine::TruncToInt32(dmg), objectDependence.Get(), playEffect);
  AnimTakeDmg(dmg);
  if (_takeDamageCallBack) _takeDamageCallBack();
}

void ResourceStateManager::AnimTakeDmg(float /*dmg*/) {
  auto& tweens = Engine::Tweens::Of(Rt());
  _hitAnimation.Cancel();  // a new hit restarts the bounce from the current scale
  Engine::Node& node = GetNode();
  auto grow = tweens.Scale(node, Engine::Vec3{kHitScale, kHitScale, kHitScale}, kHitGrowSeconds);
  grow.Ease(Engine::Ease::InBounce).Owner(*this);
  auto shrink = tweens.Scale(node, Engine::Vec3{1, 1, 1}, kHitShrinkSeconds);
  shrink.Owner(*this);
  auto chain = tweens.Chain();
  chain.Append(grow).Append(shrink);
  chain.Play();
  _hitAnimation = chain.AsTween();
}

void ResourceStateManager::SetEventStateManager(std::function<void()> takeDamageCallBack,
                                                std::function<void(ResourceStateManager&)> breakTargetCallBack) {
  _takeDamageCallBack = std::move(takeDamageCallBack);
  _breakTargetCallBack = std::move(breakTargetCallBack);
}

void ResourceStateManager::NextResourceState(int damage) {
  const int states = GetStateCount();
  const int looks = static_cast<int>(meshes.size());
  const int i = stateIndex;
  if (i > states) return;
  // the last state allowed by the looks ends the block; so does the last state, even when
  // the block has as many looks as states
  if (i >= states - 1 || i >= looks) {
    Break();
    return;
  }
  stateIndex = i + 1;
  Engine::MeshView* view = MeshHolder();
  if (!view) return;
  view->SetMesh(meshes[static_cast<size_t>(std::min(i, looks - 1))]);
  // a surplus of 0 is still a hit: the next state plays its effects and the animation
  if (CanTakeDamage()) TakeDamage(static_cast<float>(damage), true);
}

void ResourceStateManager::Break() {
  if (_breakTargetCallBack) _breakTargetCallBack(*this);
  GetNode().SetOn(false);
  PublishChangeMapState();
}

void ResourceStateManager::PublishChangeMapState() {
  Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance().Notify(
      Const::ObserverKey::CHANGE_MAP_STATE_KEY);
}

Engine::MeshView* ResourceStateManager::MeshHolder() {
  if (!_meshLooked) {
    _meshLooked = true;
    _meshHolder = GetNode().FindBelow<Engine::MeshView>(Engine::Inactive::Include);
  }
  return _meshHolder.Get();
}

ResourceStateEffects& ResourceStateManager::Effects() {
  if (!_effects.Found()) _effects.Find(GetNode());
  return _effects;
}

}  // namespace ResourceStateMachine
