// Drops go through the level's rates, the object pool and the pickups' value interface;
// damage and hit points are clamped to 32 bits so no hit can overflow.
#include "game/map/ResourceState.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/scene/Node.h"
#include "game/config/DataConfigLoader.h"
#include "game/core/ISetValue.h"
#include "game/core/ObjectPool.h"
#include "game/core/Utils.h"
#include "game/flow/LevelRate.h"
#include "game/map/ResourceStateManager.h"

namespace ResourceStateMachine {
namespace {

constexpr int kRateLevel = 1;  // drop chances are always read for level 1

std::string PathOf(std::string_view dropId) { return std::string(ResourceState::RESOURCE_PATH) + std::string(dropId); }

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

// Starts the state: it takes the hit points, the drops and the callback, and asks the pool to get
// ready for each drop before the block breaks.
void ResourceState::SetResource(int newHp, std::vector<ResourceStateData> datas, std::function<void(int)> next,
                                ResourceStateManager& owner) {
  hp = newHp;
  resourceStateDatas = std::move(datas);
  nextState = std::move(next);
  block = owner;
  if (auto* config = DataLoader::Runtime::DataConfigLoader::Instance()) config->NoteBlockHitPoints(static_cast<float>(hp));
  if (!resourceStateDatas.empty()) {
    if (auto* pool = PoolingObject::Runtime::ObjectPool::Instance()) {
      for (const auto& drop : resourceStateDatas) {
        // Must skip the same ids as Drop does. An id that contains both texts counts as money and
        // gets its pool.
        if (Contains(drop.id, REWARD_AD) && !Contains(drop.id, MONEY)) continue;  // no such template yet
        pool->InitObjectPool(PathOf(drop.id));
      }
    }
  }
  owner.Effects();
}

// Takes the hit off and, at 0 or below, ends the state with the damage left over. With 30 hit
// points and a hit of 50, hp becomes -20 and EndState receives 20.
void ResourceState::AddDamage(int damage, ObjectStateManager* objectDependence, bool playEffect) {
  if (block) block->Effects().Play(playEffect);
  // Worked out in double because the difference of two ints may not fit an int.
  hp = Engine::TruncToInt32(static_cast<double>(hp) - static_cast<double>(damage));
  // The sign is turned in double as well: negating the lowest int, -2147483648, would overflow,
  // while this gives 2147483647.
  if (hp <= 0) EndState(Engine::TruncToInt32(-static_cast<double>(hp)), objectDependence);
}

void ResourceState::EndState(int damage, ObjectStateManager* /*objectDependence*/) {
  // The drops are made before nextState runs, so they belong to the state that has just ended. The
  // leftover damage is passed on with the callback.
  for (const auto& drop : resourceStateDatas) Drop(drop);
  if (nextState) nextState(damage);
}

void ResourceState::Drop(const ResourceStateData& drop) {
  // The block gives the drop its position and the log its path, so nothing is dropped once the
  // block is gone.
  ResourceStateManager* owner = block.Get();
  if (!owner) return;
  // Used as it is when the level has no LevelRate.
  double chance = 100;
  if (auto* rates = Level::LevelRate::Instance()) chance = rates->GetLevelRate(kRateLevel, drop.id);
  if (!Utils::RandomValue(chance)) return;

  const bool money = Contains(drop.id, MONEY);
  // Reached only after the chance was rolled, so the warning comes from a drop that would really
  // have been given. Money is tested first, which lets ids with both texts through.
  if (!money && Contains(drop.id, REWARD_AD)) {
    owner->Rt().GetLog().WarningOnce(
        "ResourceState.RewardAd",
        fmt::format("Block '{}': the drop '{}' needs the rewarded-advertisement bonus (BonusPowerAds), which this build "
                    "does not have; such drops are skipped",
                    owner->GetNode().Path(), drop.id));
    return;
  }
  auto* pool = PoolingObject::Runtime::ObjectPool::Instance();
  if (!pool) return;
  Engine::Node* object = pool->GetObjectNotParent(drop.id, PathOf(drop.id));
  if (!object) return;  // the pool said why
  object->SetPosition(owner->GetNode().Position());
  pool->ActivePooledObject(*object);

  // Switched-off children are searched too, since the part that takes the amount may sit on one.
  auto* value = object->FindBelow<ISetValue>(Engine::Inactive::Include);
  if (!value) {
    // The money flag only chooses the wording here; both kinds take their amount through
    // ISetValue.
    owner->Rt().GetLog().Error(fmt::format("Block '{}': the drop '{}' ({}) has no {} to take its amount {}",
                                           owner->GetNode().Path(), drop.id, object->Path(),
                                           money ? "money pickup" : "resource pickup", drop.amount));
    return;
  }
  // money pickups show and pay the amount; resource pickups carry it to the inventory
  value->SetValue(drop.amount);
}

}  // namespace ResourceStateMachine
