// Every read of the saved crew is a fresh copy; routines check that their miner still exists.
#include "game/characters/HeroManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/characters/CharacterInformation.h"
#include "game/characters/CharaterStateManager.h"
#include "game/characters/LevelTimerAccess.h"
#include "game/config/DataConfigLoader.h"
#include "game/config/ShopData.h"
#include "game/config/SkillBossData.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/map/CreateController.h"
#include "game/map/GenerateMapController.h"
#include "game/presentation/EffectAutoDestroy.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/VibrateController.h"
#include "game/save/GameDataLoader.h"
#include "game/save/SoliderRecords.h"

namespace {

using DataLoader::Runtime::LocalData::MinerInformation;
using DataLoader::Runtime::LocalData::MinerInformationLocalData;
using Quillfen::DesignPattern::CallBackObserver;
using Quillfen::DesignPattern::Observer;
using Quillfen::DesignPattern::Singleton;

// Adding and removing handlers both go through this one shared Observer, so OnDiscarded takes them
// off the same bus OnFirstFrame put them on.
Observer& Bus() { return Singleton<Observer>::Instance(); }

// Two decimals per axis, for log lines: (1, 2.5, 0) reads "(1.00, 2.50, 0.00)".
std::string VectorText(const Engine::Vec3& v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

// The level count of the unit data named by a miner controller in a template node, if any.
int LevelsInTemplateNode(const nlohmann::json& node, Engine::Assets& assets) {
  // The search goes depth first, a node's own attachments before its children. Anything that is
  // not a JSON object counts as 0 levels, so the recursion can be given any child.
  if (!node.is_object()) return 0;
  if (auto attachments = node.find("attachments"); attachments != node.end() && attachments->is_array()) {
    for (const auto& attachment : *attachments) {
      const std::string type = attachment.value("type", "");
      // Types are compared as text, so the derived gunner controller must be named here beside its
      // base. An attachment without a type reads as "" and is passed over.
      if (type != "CharaterStateManager" && type != "GunnerStateManager") continue;
      const auto fields = attachment.find("fields");
      if (fields == attachment.end() || !fields->is_object()) continue;
      const auto path = fields->find("characterData");
      if (path == fields->end() || !path->is_string()) continue;
      auto data = assets.Get<DataLoader::Runtime::CharacterData>(path->get<std::string>());
      // The first controller with a data path settles this node, even when the data cannot be
      // loaded. The 0 returned then lets the caller go on to the next sibling.
      return data ? static_cast<int>(data->data.size()) : 0;
    }
  }
  if (auto children = node.find("children"); children != node.end() && children->is_array()) {
    for (const auto& child : *children)
      if (int levels = LevelsInTemplateNode(child, assets)) return levels;
  }
  return 0;
}

}  // namespace

// ---- life ----

void HeroManager::OnFirstFrame() {
  // The flag keeps a second call from registering the handlers twice, and tells OnDiscarded
  // whether there is anything to take off.
  if (!_subscribed) {
    Bus().AddObserver(Const::ObserverKey::MINERS_KEY, CallBackObserver(this, &HeroManager::AddMiner));
    Bus().AddObserver(Const::ObserverKey::MERGE_MINER_KEY, CallBackObserver(this, &HeroManager::CheckActive));
    Bus().AddObserver(Const::ObserverKey::AUTO_FIGHT_BOSS, CallBackObserver(this, &HeroManager::AuToFightBoss));
    Bus().AddObserver(Const::ObserverKey::CHOOSE_SOLIDER, CallBackObserver(this, &HeroManager::SelectSolider));
    _subscribed = true;
  }
  ChildMoveFollowCamera::OnFirstFrame();
  Start(Engine::WaitThen({}, kFirstRunSeconds));
}

// The key and method pairs must mirror those in OnFirstFrame. A handler added there without its
// line here would stay registered after this object is gone.
void HeroManager::OnDiscarded() {
  if (!_subscribed) return;
  Bus().RemoveObserver(Const::ObserverKey::MINERS_KEY, CallBackObserver(this, &HeroManager::AddMiner));
  Bus().RemoveObserver(Const::ObserverKey::MERGE_MINER_KEY, CallBackObserver(this, &HeroManager::CheckActive));
  Bus().RemoveObserver(Const::ObserverKey::AUTO_FIGHT_BOSS, CallBackObserver(this, &HeroManager::AuToFightBoss));
  Bus().RemoveObserver(Const::ObserverKey::CHOOSE_SOLIDER, CallBackObserver(this, &HeroManager::SelectSolider));
  _subscribed = false;
}

// Gives the live store, or null when the loader or the store is absent, so callers check before
// use. GetData on it hands out a copy, and changes reach the store only through Save.
MinerInformationLocalData* HeroManager::Records() const {
  auto* saves = Controller::GameDataLoader::Instance();
  return saves ? saves->MinerInformationLocalData() : nullptr;
}

// ---- the miners ----

std::vector<CharaterStateManager*> HeroManager::MinersOf(const std::vector<Engine::Ref<Engine::Node>>& slots) {
  // Order is slot by slot, then child by child. The pointers are raw and meant for use at once;
  // code that runs later wraps them in a Ref, as the walk callbacks do.
  std::vector<CharaterStateManager*> miners;
  for (const auto& slot : slots) {
    if (!slot) continue;
    for (Engine::Node* child : slot->Children()) {
      // A discarded miner can still be listed under its slot while it is retiring, and must not be
      // given new orders.
      if (child->Retiring()) continue;
      if (auto* miner = child->Get<CharaterStateManager>()) miners.push_back(miner);
    }
  }
  return miners;
}

// An unset zone yields an empty list, so the loops over active miners need no check of their own.
std::vector<CharaterStateManager*> HeroManager::ActiveMiners() const {
  return _activeZoneController ? MinersOf(_activeZoneController->spawnTransform) : std::vector<CharaterStateManager*>{};
}

std::vector<CharaterStateManager*> HeroManager::IdleMiners() const {
  return _spawnZoneController ? MinersOf(_spawnZoneController->spawnTransform) : std::vector<CharaterStateManager*>{};
}

int HeroManager::HeroLevelCount() {
  // Only -1 means "not read yet". A result of 0 is kept as well, so a template without readable
  // levels is not searched again.
  if (_heroLevelCount < 0) _heroLevelCount = hero ? LevelsInTemplateNode(hero->node, Rt().GetAssets()) : 0;
  return _heroLevelCount;
}

// Must run before CreateSuperSupport, which uses levelTemp as its floor. Each early return leaves
// the previous value standing.
void HeroManager::ReadLevelTemp() {
  auto* config = DataLoader::Runtime::DataConfigLoader::Instance();
  if (!config) return;
  const auto* skill = config->SkillBossConfigReader().GetBossSkillInCollection(DataLoader::Runtime::SkillBossId::BUY_HIGHER_MINER);
  if (!skill) return;
  const double cut = std::trunc(skill->value);
  const int levels = HeroLevelCount();
  // With no readable level data the ceiling is 1, so the range below is never empty.
  const int highest = levels > 0 ? levels : 1;
  // The range is tested on the double before the cast, so a huge value cannot overflow int. With 5
  // levels, 3.7 is cut to 3 and kept, 9 becomes 5, and 0.5 is cut to 0 and raised to 1.
  int value = cut < 1 ? 1 : (cut > highest ? highest : static_cast<int>(cut));
  // Compared with the cut value, not the raw one: 3.7 becoming 3 gives no warning, 9 becoming 5
  // does.
  if (static_cast<double>(value) != cut)
    Rt().GetLog().Warning(fmt::format("HeroManager: the bought-miner level {} is kept within the {} levels with data: {}",
                                      skill->value, highest, value));
  levelTemp = value;
}

// Nothing is spawned until both a free slot and the template are known. Callers treat nullptr as a
// stop and leave the saved crew as it was.
Engine::Node* HeroManager::CreateSuperSupport(const MinerInformation& miner, SpawnZoneController& zone) {
  Rt().GetLog().Info("Mine id :" + miner.id);
  Engine::Node* slot = zone.GetAvailablePosition();
  if (!slot) {
    Rt().GetLog().Error(fmt::format("Cannot get available position (zone '{}', miner {})", zone.GetNode().Path(), miner.id));
    return nullptr;
  }
  if (!hero) {
    Rt().GetLog().Error("HeroManager: no miner template (hero); no miner made");
    return nullptr;
  }
  Engine::SpawnOptions options;
  options.parent = slot;
  // The position is taken relative to the slot, so zero puts the miner right on it.
  options.local = true;
  options.position = Engine::Vec3::Zero();
  Engine::Node* made = Rt().Spawn(*hero, options);
  if (!made) return nullptr;
  made->SetEuler({0, 180, 0});
  // With levelTemp 3, a saved level 2 is made as 3 and a saved level 5 stays 5; the record itself
  // is not changed. The identity is attached before the controller's Initiation runs.
  made->Attach<CharacterInformation>().Initialize(miner.id, std::max(miner.level, levelTemp), {{"Pickaxe", 1}});
  if (auto* controller = made->Get<CharaterStateManager>()) {
    controller->Initiation();
  } else {
    Rt().GetLog().Error(fmt::format("HeroManager: the miner template '{}' has no CharaterStateManager", hero->path));
  }
  // ChangeIdleToActiveMiner finds the scene object by this id. A miner without a controller is
  // logged above but still entered here and returned.
  minerDict[miner.id] = made;
  return made;
}

// Accepts null and nodes without a controller, so callers pass on what they have. The time is
// checked when the order is given, not again after the wait.
void HeroManager::ChangeMinerState(Engine::Node* miner) {
  auto* controller = miner ? miner->Get<CharaterStateManager>() : nullptr;
  if (!controller) return;
  if (LevelTimerAccess::IsTimeOut()) return;
  Start(SendToWork(controller));
}

// The parameter is a Ref rather than a pointer because the miner may be discarded during the wait,
// and the Ref then tests as empty.
Engine::Routine HeroManager::SendToWork(Engine::Ref<CharaterStateManager> miner) {
  co_await Engine::WaitGameSeconds{kSendToWorkSeconds};
  if (!miner || miner->GetNode().Retiring()) co_return;  // merged away meanwhile
  miner->ClearTarget();
  miner->isStopMine = false;
  // The two keys differ: the state object is the one stored for MoveFindOtherTarget, while the
  // type passed with it is MoveFindTarget. The walk callbacks below use the same pair.
  miner->SwitchState(miner->GetState(ObjectState::MoveFindOtherTarget), ObjectState::MoveFindTarget);
}

// ---- crew initialisation ----

Engine::RoutineId HeroManager::Initialize() { return Start(InitializeRoutine()); }

Engine::Routine HeroManager::InitializeRoutine() {
  if (_activeZoneController) _activeZoneController->GetNode().SetPosition(GetNode().Position());
  minerDict.clear();
  // Lifts the block that MoveOutMiners set; until then WalkIdleMinersToLine does nothing.
  isMinerMoveOut = false;
  ReadLevelTemp();
  auto* records = Records();
  if (!records || !_activeZoneController || !_spawnZoneController) {
    if (records)
      Rt().GetLog().Error(fmt::format("HeroManager on '{}': both zones must be set; no crew made", GetNode().Path()));
    co_return;
  }
  const auto crew = records->GetData();  // a copy: purchases and merges meanwhile change the store, not this
  for (const auto& record : crew.minersActive) {
    // Held as a Ref across the wait. If the node goes meanwhile, Get gives null and
    // ChangeMinerState ignores it. The first miner is made at 0 s, ordered at 0.1 s and starts
    // work at 0.3 s, while others are still being made.
    Engine::Ref<Engine::Node> miner = CreateSuperSupport(record, *_activeZoneController);
    // One failure ends the whole routine: the remaining active miners and all the idle ones are
    // then not made.
    if (!miner) co_return;
    co_await Engine::WaitGameSeconds{kBetweenMinersSeconds};
    ChangeMinerState(miner.Get());
    Rt().GetLog().Info(fmt::format("System time: {}", Rt().GetClock().TicksSinceYear1()));
  }
  // Idle miners get no work order here; they wait in the spawn zone until ChangeIdleToActiveMiner
  // picks them.
  for (const auto& record : crew.minersIdle) {
    if (!CreateSuperSupport(record, *_spawnZoneController)) co_return;
    co_await Engine::WaitGameSeconds{kBetweenMinersSeconds};
    Rt().GetLog().Info(fmt::format("System time: {}", Rt().GetClock().TicksSinceYear1()));
  }
}

// ---- purchases and promotion ----

void HeroManager::AddMiner(const std::any& /*data*/) {
  auto* records = Records();
  if (!records || !_activeZoneController || !_spawnZoneController) return;
  // Changes are made on this copy and saved only after the miner exists, so a failed creation
  // leaves the stored crew untouched.
  auto crew = records->GetData();
  MinerInformation record;
  record.id = crew.GetIdMinerRandom(MinerInformationLocalData::NewMinerId());
  ReadLevelTemp();
  // The record gets levelTemp itself, so the max in CreateSuperSupport changes nothing and the
  // saved level equals the level shown.
  record.level = levelTemp;
  // A full idle list refuses the miner before the active list is looked at. With maxMiner 6, the
  // sixth idle miner is the last one accepted.
  if (static_cast<int>(crew.minersIdle.size()) >= maxMiner) return;
  if (static_cast<int>(crew.minersActive.size()) < maxMiner) {
    Engine::Node* miner = CreateSuperSupport(record, *_activeZoneController);
    if (!miner) return;
    if (auto* builder = GenerateMapController::Instance()) {
      Engine::Vec3 position = miner->Position();
      // Only the depth moves to the start line; x and y stay those of the slot.
      position.z = builder->GetStartPosition().z;
      miner->SetPosition(position);
    }
    crew.minersActive.push_back(record);
    ChangeMinerState(miner);
  } else {
    if (!CreateSuperSupport(record, *_spawnZoneController)) return;
    crew.minersIdle.push_back(record);
  }
  Rt().GetLog().Info("Save solider data add miner: ");
  records->Save(crew);
  CheckActive({});
}

// isStopActive is true while no pass is pending. Three calls within 0.2 s queue three entries but
// start one routine, which then makes three passes 0.2 s apart. Only the number of entries counts;
// their contents are not read.
void HeroManager::CheckActive(const std::any& data) {
  actionActiveMiner.push_back(data);
  if (!isStopActive) return;
  isStopActive = false;
  Start(ActivationRoutine());
}

Engine::Routine HeroManager::ActivationRoutine() {
  co_await Engine::WaitGameSeconds{kActivationSeconds};
  WalkIdleMinersToLine();
  if (auto* records = Records()) {
    if (static_cast<int>(records->GetData().minersActive.size()) < maxMiner) {
      // The list is taken before the promotion, so the miner promoted next does not get this call.
      for (CharaterStateManager* miner : ActiveMiners()) miner->Active();
      ChangeIdleToActiveMiner();
    }
  }
  // The entry is removed after its pass, so requests that arrive during the wait stay queued for
  // passes of their own.
  if (!actionActiveMiner.empty()) actionActiveMiner.pop_front();
  if (actionActiveMiner.empty()) {
    isStopActive = true;
  } else {
    // isStopActive stays false between passes, which keeps CheckActive from starting a second
    // chain beside this one.
    Start(ActivationRoutine());
  }
}

void HeroManager::ChangeIdleToActiveMiner() {
  auto* records = Records();
  if (!records) return;
  auto crew = records->GetData();
  if (crew.minersIdle.empty()) return;
  auto best = crew.minersIdle.begin();
  // The strict comparison keeps the earlier of equals: levels 2, 4, 4 give the second record.
  for (auto it = crew.minersIdle.begin(); it != crew.minersIdle.end(); ++it)
    if (it->level > best->level) best = it;
  // Copied because the erase below invalidates best, while the id and level are still needed
  // afterwards.
  const MinerInformation chosen = *best;

  Engine::Node* miner = nullptr;
  // An id that is not in the map and a Ref whose node is gone both end as null and are handled
  // alike below.
  if (auto found = minerDict.find(chosen.id); found != minerDict.end()) miner = found->second.Get();
  if (!miner) {
    Rt().GetLog().Error(fmt::format("HeroManager: the idle miner {} has no scene object; its record moves to the active list",
                                    chosen.id));
  } else {
    Engine::Node* slot = _activeZoneController ? _activeZoneController->GetAvailablePosition() : nullptr;
    if (!slot) Rt().GetLog().Warning("Parent == null");
    miner->SetParent(slot);
  }
  crew.minersIdle.erase(best);
  crew.minersActive.push_back(chosen);
  Rt().GetLog().Info(fmt::format("Save solider data change state: {},{}", chosen.id, chosen.level));
  records->Save(crew);
  ChangeMinerState(miner);
}

// ---- walks ----

void HeroManager::ExecuteMoveCamera(const Engine::Vec3& pos, float duration) {
  // The base goes first, since the walk may fall back on this node's own depth when there is no
  // map generator.
  ChildMoveFollowCamera::ExecuteMoveCamera(pos, duration);
  Rt().GetLog().Info(fmt::format("Hero Move Camera {}", VectorText(pos)));
  WalkIdleMinersToLine();
}

void HeroManager::WalkIdleMinersToLine() {
  // Once the crew is running from the boss, or time is out, no miner may be called back to the
  // line.
  if (isMinerMoveOut || LevelTimerAccess::IsTimeOut()) return;
  const float startZ = GenerateMapController::Instance() ? GenerateMapController::Instance()->GetStartPosition().z
                                                         : GetNode().Position().z;
  for (CharaterStateManager* miner : ActiveMiners()) {
    if (miner->CurrentTypeState() != ObjectState::Idle) continue;
    // Parent is set here because MinersOf finds miners only as children of slots.
    const Engine::Vec3 slot = miner->GetNode().Parent()->Position();
    // Keeps the slot's column and changes only the depth: a start line at z 10 gives a target at
    // 10.25.
    miner->SetTarget(TargetInfo{TargetType::Hole, nullptr, {slot.x, slot.y, startZ + kLineLead}});
    // The callback runs on arrival, when the miner may have been merged away or discarded; the Ref
    // lets it notice.
    Engine::Ref<CharaterStateManager> walker(miner);
    miner->SwitchState(miner->GetState(ObjectState::Move), ObjectState::Move, [this, walker] {
      if (!walker) return;
      Rt().GetLog().Info("miner active find target");
      walker->ClearTarget();
      // Idle is forced first, ending the walk, and only then does the search for work begin.
      walker->SwitchState(walker->GetState(ObjectState::Idle), ObjectState::Idle, {}, true);
      walker->SwitchState(walker->GetState(ObjectState::MoveFindOtherTarget), ObjectState::MoveFindTarget);
    });
  }
}

// Unlike WalkIdleMinersToLine, this takes miners in whatever state they are, ignores
// isMinerMoveOut and aims at the line itself without the lead.
void HeroManager::MoveActiveMiner() {
  auto* builder = GenerateMapController::Instance();
  const float startZ = builder ? builder->GetStartPosition().z : GetNode().Position().z;
  for (CharaterStateManager* miner : ActiveMiners()) {
    const Engine::Vec3 slot = miner->GetNode().Parent()->Position();
    miner->SetTarget(TargetInfo{TargetType::Hole, nullptr, {slot.x, slot.y, startZ}});
    Engine::Ref<CharaterStateManager> walker(miner);
    miner->SwitchState(
        miner->GetState(ObjectState::Move), ObjectState::Move,
        [walker] {
          if (!walker) return;
          walker->ClearTarget();
          walker->SwitchState(walker->GetState(ObjectState::MoveFindOtherTarget), ObjectState::MoveFindTarget);
        },
        true);
  }
}

void HeroManager::ResetActiveMinerPos() {
  if (_activeZoneController) _activeZoneController->GetNode().SetPosition(Engine::Vec3::Zero());
  GetNode().SetPosition(Engine::Vec3::Zero());
}

void HeroManager::ChangeAllMinerState(ObjectState currentState, ObjectState newState) {
  auto miners = ActiveMiners();
  const auto idle = IdleMiners();
  miners.insert(miners.end(), idle.begin(), idle.end());
  for (CharaterStateManager* miner : miners) {
    miner->ClearTarget();
    miner->SwitchState(miner->GetState(currentState), newState, {}, true);
  }
}

// ---- the run from the boss ----

Engine::Node& HeroManager::AimObject(Engine::Ref<Engine::Node>& slot, const char* name) {
  // slot is the member itself, so the node made here is reused on later calls. If that node has
  // been discarded the Ref is empty and a new one is made.
  if (!slot) slot = &Rt().MakeNode(name);
  return *slot;
}

void HeroManager::MoveOutMiners() {
  Engine::Node& leftAim = AimObject(tempLeftPos, "TempLeftPos");
  Engine::Node& rightAim = AimObject(tempRightPos, "TempRightPos");
  // Set before the miners are sent off, and cleared only by the next InitializeRoutine.
  isMinerMoveOut = true;
  for (SpawnZoneController* zone : {_spawnZoneController.Get(), _activeZoneController.Get()}) {
    if (!zone) continue;
    auto [left, right] = zone->SplitZone();
    MoveOutTo(MinersOf(left), leftAim, kRunOutDepth);
    MoveOutTo(MinersOf(right), rightAim, kRunOutDepth);
  }
}

// All the miners of a group share one aim object, which moves on with each of them. The TargetInfo
// also carries the point worked out for its own miner: from z 4 with offset 18, that is z 22.
void HeroManager::MoveOutTo(const std::vector<CharaterStateManager*>& miners, Engine::Node& target, float offset) {
  for (CharaterStateManager* miner : miners) {
    const Engine::Vec3 at = miner->GetNode().Position();
    target.SetPosition({at.x, at.y, at.z + offset});
    // Mining stays stopped for the run; SendToWork is where the flag is cleared again.
    miner->isStopMine = true;
    miner->SetTarget(TargetInfo{TargetType::Hole, &target, target.Position()});
    Engine::Ref<CharaterStateManager> runner(miner);
    miner->SwitchState(
        miner->GetState(ObjectState::MoveBackMiner), ObjectState::RunAway,
        [runner, offset] {
          if (!runner) return;
          runner->SwitchState(runner->GetState(ObjectState::Idle), ObjectState::Idle);
          Engine::Node& node = runner->GetNode();
          node.SetLocalPosition({0, node.LocalPosition().y, offset});
          // Only the scene object goes. The saved records are not touched, so the next Initialize
          // makes the crew again.
          node.Discard();
        },
        true);
  }
}

// ---- the boss fight ----

Engine::RoutineId HeroManager::BossFight() { return Start(BossFightRoutine()); }

Engine::Routine HeroManager::BossFightRoutine() {
  for (int i = 0; i < kBossStrikes; ++i) {
    if (auto* vibrate = VibrateController::Instance()) vibrate->Vibrate();
    const bool shooting = i % 2 == 1;
    // The strike number indexes both lists: strikes 0 and 2 use melee points 0 and 2, strikes 1
    // and 3 use shooting points 1 and 3. The lists therefore need at least three and four entries.
    const auto& points = shooting ? positionShootFightBoss : positionSoloFightBoss;
    const Engine::Node* point = static_cast<size_t>(i) < points.size() ? points[static_cast<size_t>(i)].Get() : nullptr;
    if (!point) {
      // A missing point drops only the effect; the vibration, the sound and the 0.15 s wait still
      // take place, so the rhythm holds.
      Rt().GetLog().Warning(fmt::format("HeroManager.BossFight: no {} point {}; that strike is skipped",
                                        shooting ? "shooting" : "melee", i));
    } else if (auto* factory = CreateController::Instance()) {
      if (Engine::Node* effect = factory->CreateObject(kBossStrikeEffect, point->Position(), Engine::Quat::Identity(), nullptr))
        effect->Attach<EffectAutoDestroy>().SetTime(EffectAutoDestroy::kOneShotSeconds);
    }
    if (auto* sound = SoundController::Instance()) sound->PlaySound(std::string(kBossStrikeSound), 1);
    co_await Engine::WaitGameSeconds{kBossStrikeSeconds};
  }
}

// An unset point is passed over and never reported as free, so PlaceSolider can use the index
// without a null check.
int HeroManager::CheckAvailableSoliderSlot() const {
  for (size_t i = 0; i < positionStartFightBoss.size(); ++i)
    if (positionStartFightBoss[i] && positionStartFightBoss[i]->ChildCount() == 0) return static_cast<int>(i);
  return -1;
}

bool HeroManager::HasSoliderInFightBoss() const {
  return std::any_of(positionStartFightBoss.begin(), positionStartFightBoss.end(),
                     [](const Engine::Ref<Engine::Node>& point) { return point && point->ChildCount() > 0; });
}

Engine::Node* HeroManager::GetPositionShootItem() const {
  if (positionShootItem.empty() || !positionShootItem.front()) {
    Rt().GetLog().Error("HeroManager: no weapon shooting point (positionShootItem[0])");
    return nullptr;
  }
  return positionShootItem.front().Get();
}

// Spawned without a parent at the given position; no identity is attached here.
Engine::Node* HeroManager::CreateGunner(const Engine::Vec3& positionStart) {
  if (!gunner) {
    Rt().GetLog().Error("HeroManager: no gunner template");
    return nullptr;
  }
  Engine::SpawnOptions options;
  options.position = positionStart;
  return Rt().Spawn(*gunner, options);
}

// index must come from CheckAvailableSoliderSlot, because neither its range nor the Ref is tested
// here.
void HeroManager::PlaceSolider(int index, const std::string& name, int tier, int level) {
  Engine::Node* start = positionStartFightBoss[static_cast<size_t>(index)].Get();
  // The start point gives only x and z; the height is fixed at 0.
  const Engine::Vec3 at{start->Position().x, 0, start->Position().z};
  Engine::Node* solider = nullptr;
  if (auto* factory = CreateController::Instance())
    solider = factory->CreateObjectFighter(std::string(kSoliderPath) + name, at, Engine::Quat::Identity(), nullptr);
  if (spawnEffect) {
    Engine::SpawnOptions options;
    options.position = at;
    Rt().Spawn(*spawnEffect, options);
  }
  if (auto* sound = SoundController::Instance()) sound->PlaySound(std::string(kSpawnSoliderSound), 1);
  // The effect and the sound have already played by now, even when no soldier could be made.
  if (!solider) return;
  solider->SetLocalScale(Engine::Vec3::Zero());
  solider->Attach<CharacterInformation>().Initialize(std::to_string(index), level, {});
  // the fight point (shooting for tiers above 0, melee otherwise) and the initiation belong to
  // the soldier's controller, which the game does not have yet
  (void)tier;
  Rt().GetLog().Error("SoliderStateManager == null");
  // Becoming a child is what marks the point as taken, so the next CheckAvailableSoliderSlot moves
  // past it.
  solider->SetParent(start);
}

void HeroManager::SelectSolider(const std::any& data) {
  if (!data.has_value()) return;
  // The pointer form of any_cast gives null for another type instead of throwing, so a message
  // with different contents is ignored.
  const auto* element = std::any_cast<DataLoader::Runtime::ElementShopData>(&data);
  if (!element) return;
  const int index = CheckAvailableSoliderSlot();
  if (index < 0) return;
  int level = 1;
  auto* saves = Controller::GameDataLoader::Instance();
  if (saves && saves->SoliderUnlockedLocalData()) {
    if (auto saved = saves->SoliderUnlockedLocalData()->GetSoliderSaveData(element->name)) {
      level = saved->level;
    } else {
      Rt().GetLog().Warning(fmt::format("HeroManager: no saved record of the soldier {}; placed at level 1", element->name));
    }
  }
  PlaceSolider(index, element->name, element->tier, level);
}

void HeroManager::AuToFightBoss(const std::any& /*dataHero*/) {
  // 0 means the first point is still free, and placing starts there. With every point taken the
  // result is -1, which passes this test, but the loop below then places nothing.
  if (CheckAvailableSoliderSlot() > 0) return;  // the player placed soldiers already
  auto* saves = Controller::GameDataLoader::Instance();
  if (!saves || !saves->SoliderUnlockedLocalData()) return;
  for (const auto& solider : saves->SoliderUnlockedLocalData()->GetData()) {
    // Asked again for each soldier, since the one just placed has filled its point. If a soldier
    // could not be made, the next one tries the same point.
    const int index = CheckAvailableSoliderSlot();
    if (index < 0) continue;
    PlaceSolider(index, solider.name, solider.tier, solider.level);
  }
}
