// Map sandbox: the saved level's map built and mined by scripted strikers through the registry.
#include "apps/sandbox/MapSandbox.h"

#include <fmt/format.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/characters/CharacterInformation.h"
#include "game/characters/HeroManager.h"
#include "game/config/DataConfigLoader.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/map/GenerateMapController.h"
#include "game/map/TargetManager.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/SoundKeys.h"
#include "game/save/GameDataLoader.h"
#include "game/save/LevelRecords.h"

namespace Sandbox {

namespace {
// Builds the saved level's map on the first frame, then has it mined: by the scene's HeroManager
// if there is one, otherwise by striker nodes that each run their own Strike routine. Strike
// damages the target TargetManager names, waits and repeats until its column and the free ones are
// done. Notices on CHANGE_MAP_STATE_KEY come back through the bus to OnChangeMapState, which
// counts them, lets the camera advance and notes when no block is left. The subscription is made
// before the build and dropped in OnDiscarded.
Quillfen::DesignPattern::Observer& Bus() {
  return Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
}
}  // namespace

void MapSandbox::OnFirstFrame() {
  Bus().AddObserver(Const::ObserverKey::CHANGE_MAP_STATE_KEY, {this, &MapSandbox::OnChangeMapState});
  _subscribed = true;
  // the gameplay screen's music, until that screen exists
  if (auto* sound = SoundController::Instance()) sound->PlayMusic(std::string(SoundKeys::kGameplayMusic), true);
  if (!BuildSavedMap()) return;
  // with a crew manager in the scene the saved crew mines the map; the scripted strikers
  // stand in for it otherwise
  if (auto* crew = Rt().FindFirst<HeroManager>()) {
    crew->Initialize();
    return;
  }
  for (int k = 0; k < strikers; ++k) {
    Engine::Node& striker = Rt().MakeNode(fmt::format("Striker {}", k), &GetNode());
    striker.Attach<CharacterInformation>().Initialize(fmt::format("striker_{}", k), 1, {});
    _strikers.emplace_back(&striker);
    // The routine outlives this loop, so it gets a Ref it can test after each wait instead of the
    // plain reference.
    Start(Strike(Engine::Ref<Engine::Node>(&striker)));
  }
}

void MapSandbox::OnDiscarded() {
  // A sandbox discarded before its first frame has not subscribed, so there is nothing to remove.
  if (_subscribed) Bus().RemoveObserver(Const::ObserverKey::CHANGE_MAP_STATE_KEY, {this, &MapSandbox::OnChangeMapState});
}

void MapSandbox::StandGridAtRest(GenerateMapController& builder) {
  for (auto& target : builder.girdMap) {
    if (!target) continue;
    target->SetOn(true);
    Engine::Vec3 p = target->LocalPosition();
    // Only the height changes; x and z keep the grid place the builder gave the target.
    p.y = builder.startPoint.y;
    target->SetLocalPosition(p);
  }
}

bool MapSandbox::BuildSavedMap() {
  auto* config = DataLoader::Runtime::DataConfigLoader::Instance();
  auto* saves = Controller::GameDataLoader::Instance();
  auto* builder = GenerateMapController::Instance();
  if (!config || !saves || !builder) return false;
  const auto level = saves->LevelSaveData()->GetData();
  const auto map = config->GetMapData(level.level, level.subLevel);
  if (!map) return false;
  builder->GenerateGirdMap(*map, builder->startPoint);
  builder->GenerateGirdBackground();
  // This walks girdMap, so it has to follow GenerateGirdMap, which lays out the targets.
  StandGridAtRest(*builder);
  builtBlocks = static_cast<int>(builder->cubeInMap.size());
  Rt().GetLog().Info(fmt::format("Map sandbox: level {} sub-level {}: {} blocks in {} grid targets", level.level,
                                 level.subLevel, builtBlocks, builder->girdMap.size()));
  return true;
}

void MapSandbox::OnChangeMapState(const std::any&) {
  ++breaks;
  auto* builder = GenerateMapController::Instance();
  if (!builder) return;
  builder->CheckCameraMove();
  // One block still on ends the check. Null and switched-off blocks count as gone, so an empty
  // list reads as cleared too.
  for (const auto& block : builder->cubeInMap)
    if (block && block->OnInTree()) return;
  if (!cleared) Rt().GetLog().Info(fmt::format("Map sandbox: map cleared after {} breaks", breaks));
  // Stays true once set, so the message is logged once even if more notices arrive.
  cleared = true;
}

Engine::Routine MapSandbox::Strike(Engine::Ref<Engine::Node> striker) {
  for (;;) {
    // Waiting first puts the opening blow one interval after the start. With the defaults a
    // striker deals 8 damage every 0.25 s, or 32 per game second.
    co_await Engine::WaitGameSeconds{strikeInterval};
    if (!striker) co_return;
    TargetInfo info = TargetManager::GetNextTarget(DistanceType::Nearest, *striker);
    if (auto* target = info.target ? info.target->Get<TargetObject>() : nullptr) {
      target->TakeDamage(strikeDamage, true);
      continue;
    }
    // this column is done: look for a free one, or stop
    auto* identity = striker->Get<CharacterInformation>();
    TargetManager::ColumTargetCompleted(identity ? identity->id : "");
    // If a target is still to be had, the loop goes round and waits a full interval before
    // striking it.
    if (!TargetManager::CheckTargetActiveInHierarchy(*striker)) {
      ++strikersDone;
      co_return;
    }
  }
}

}  // namespace Sandbox
