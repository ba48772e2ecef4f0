// Targets come from the registry by the miner's id; every switch passes the guards in order.
#include "game/characters/CharaterStateManager.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/characters/AbilityManager.h"
#include "game/characters/BaseAnimation.h"
#include "game/characters/StateMotion.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/economy/SpeedPowerUpController.h"
#include "game/map/TargetManager.h"
#include "game/map/TargetObject.h"
#include "game/save/GameDataLoader.h"
#include "game/save/MinerInformationLocalData.h"

namespace {

using Quillfen::DesignPattern::Observer;
using Quillfen::DesignPattern::Singleton;
using DataLoader::Runtime::LocalData::MinerInformation;
using DataLoader::Runtime::LocalData::MinerInformationLocalData;

// Runs a miner through its states, from appearing over seeking, walking and striking to idle,
// upgrade and boss. Initiation comes first: it finds the parts, makes the state objects, enters
// Appear and subscribes to the end of the map. Later changes mostly go through GetState, which
// turns an id into a state object, and SwitchState, whose guards may refuse it before the state
// and its animation start. OnUpdate moves the walking states, and isStopMine makes it send the
// miner to idle. Merges and swaps change the saved level and then refresh the miner through
// OnUpdateCharacter.
std::string VectorText(const Engine::Vec3& v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

// Null while there is no loader; the callers then still change the miner's level but store
// nothing.
MinerInformationLocalData* MinerRecords() {
  auto* saves = Controller::GameDataLoader::Instance();
  return saves ? saves->MinerInformationLocalData() : nullptr;
}

}  // namespace

// Asks for the after-frame tick that OnAfterFrame runs on.
CharaterStateManager::CharaterStateManager() { Wants(Engine::TickAfterFrame); }

CharaterStateManager::~CharaterStateManager() = default;

// ---- parts and level data ----

const DataLoader::Runtime::ObjectData* CharaterStateManager::GetDataByLevel(int level) const {
  // Levels count from 1: with 5 entries, level 1 is index 0 and level 5 is index 4, while 0 and 6
  // give null.
  if (!characterData || level < 1 || level > static_cast<int>(characterData->data.size())) return nullptr;
  return &characterData->data[static_cast<size_t>(level - 1)];
}

int CharaterStateManager::LevelCount() const { return characterData ? static_cast<int>(characterData->data.size()) : 0; }

// 0 lies below the first level, so GetDataByLevel answers null for a miner without identity.
int CharaterStateManager::GetCharacterLevel() const { return dataSave ? dataSave->level : 0; }

const std::string& CharaterStateManager::MinerId() {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string kNone;
  if (dataSave) return dataSave->id;
  // The key holds the node's creation index, so each miner without identity gets a line of its
  // own, however often its id is asked for.
  Rt().GetLog().ErrorOnce(fmt::format("CharaterStateManager.dataSave.{}", GetNode().CreationIndex()),
                          fmt::format("CharaterStateManager on '{}': no CharacterInformation; the miner has no id",
                                      GetNode().Path()));
  return kNone;
}

void CharaterStateManager::TakeLevelData(int level) {
  const auto* data = GetDataByLevel(level);
  if (!data) {
    Rt().GetLog().Error(fmt::format("CharaterStateManager on '{}': level {} has no data ({} levels); keeping the {}",
                                    GetNode().Path(), level, LevelCount(),
                                    currentData ? "previous level's data" : "miner without data"));
    return;
  }
  // Points into characterData's list and is no copy, so that list must not be rebuilt while the
  // miner uses it.
  currentData = data;
}

const DataLoader::Runtime::ObjectData* CharaterStateManager::LevelDataForEntry() const {
  // The saved level is looked up anew at each entry, so a level changed since the last
  // TakeLevelData already counts. currentData steps in when there is no identity or the level has
  // no data.
  if (const auto* data = dataSave ? GetDataByLevel(dataSave->level) : nullptr) return data;
  return currentData;
}

void CharaterStateManager::Dress() {
  if (!currentData) return;
  if (meshSkinner) meshSkinner->OnLoad(currentData->resources);
  if (pickaxeSkinner) pickaxeSkinner->OnLoad(currentData->resources);
}

void CharaterStateManager::WriteLevel() {
  if (txtLevel) txtLevel->SetText(std::to_string(GetCharacterLevel()));
}

// ---- initiation ----

void CharaterStateManager::Initiation() {
  Engine::Node& self = GetNode();
  // Only a reference that is still empty is searched for, so one set beforehand stays.
  if (!dataSave) dataSave = self.FindBelow<CharacterInformation>(Engine::Inactive::Include);
  if (!animator) animator = self.FindBelow<EnumObjectAnimation>(Engine::Inactive::Include);
  // Called for its error line; the returned id is not used.
  if (!dataSave) MinerId();
  if (!animator)
    Rt().GetLog().Error(fmt::format("CharaterStateManager on '{}': no EnumObjectAnimation; the miner plays no animation",
                                    self.Path()));
  WriteLevel();
  _speedPowerUpController = self.FindBelow<SpeedPowerUpController>(Engine::Inactive::Include);

  // made once: the routines of a state entered earlier still refer to it
  if (!objectAppear) {
    objectAppear = std::make_unique<ObjectAppear>();
    objectMovementFindTarget = std::make_unique<ObjectStateMovement>();
    objectMovementToTarget = std::make_unique<ObjectStateMovementToTarget>();
    objectMovementBack = std::make_unique<ObjectStateMoveBack>();
    objectMovementBackMiner = std::make_unique<ObjectStateMovementToBack>();
    objectAttack = std::make_unique<ObjectAttack>();
    objectEnd = std::make_unique<ObjectStateEnd>();
    objectFillItems = std::make_unique<ObjectFillItems>();
    objectWin = std::make_unique<ObjectStateWin>();
    objectDrag = std::make_unique<ObjectStateDrag>();
    objectUpgrade = std::make_unique<ObjectStateUpgrade>();
    objectBossAppear = std::make_unique<ObjectBossAppear>();
    objectRunAwayBoss = std::make_unique<ObjectRunAwayBoss>();
  }

  // the appear state is entered directly: the guards refuse Appear
  ObjectStateManager::SwitchState(objectAppear.get(), ObjectState::Appear);
  // Has to come before OnEnter, which is handed currentData.
  if (dataSave) TakeLevelData(dataSave->level);
  objectAppear->OnEnter(*this, currentData, {});
  if (animator) animator->ChangeAnimation(ObjectState::Appear, false);

  SetTransformStart(self.Position());
  ObjectStateManager::Initiation();
  Dress();
  // Initiation may run again on the same miner; the flag keeps END_MAP from being subscribed twice
  // and tells OnDiscarded whether there is something to remove.
  if (!_subscribed) {
    Singleton<Observer>::Instance().AddObserver(Const::ObserverKey::END_MAP, {this, &CharaterStateManager::StopMiner});
    _subscribed = true;
  }
}

void CharaterStateManager::OnDiscarded() {
  if (_subscribed)
    Singleton<Observer>::Instance().RemoveObserver(Const::ObserverKey::END_MAP, {this, &CharaterStateManager::StopMiner});
  _subscribed = false;
}

// ---- states by id ----

ObjectStateBase* CharaterStateManager::GetState(ObjectState state) {
  Rt().GetLog().Info("get state : " + ObjectStateName(state));
  // More than a lookup, so ask only when the switch is meant: the two find states pick a target
  // and tell it about this miner, Move and MoveBackMiner lift the stop, BossAppear sets it. The
  // find states return null when they have already switched the miner themselves, and SwitchState
  // ignores a null state, so the caller does not undo that.
  switch (state) {
    case ObjectState::Appear: return objectAppear.get();
    case ObjectState::MoveFindTarget: return ChooseTarget();
    case ObjectState::Attack: return objectAttack.get();
    case ObjectState::Lose: return objectEnd.get();
    case ObjectState::MoveBack: return objectMovementBack.get();
    case ObjectState::FillItem: return objectFillItems.get();
    case ObjectState::Win: return objectWin.get();
    // Drag and Idle share one object, so the comparison with objectDrag in OnUpdate holds for
    // both.
    case ObjectState::Drag:
    case ObjectState::Idle: return objectDrag.get();
    case ObjectState::Upgrade: return objectUpgrade.get();
    case ObjectState::Move:
    case ObjectState::MoveBackMiner:
      isStopMine = false;
      if (warningObj) warningObj->SetOn(false);
      return objectMovementBackMiner.get();
    case ObjectState::MoveFindOtherTarget: return ChooseOtherTarget();
    case ObjectState::BossAppear:
      isStopMine = true;
      if (warningObj) warningObj->SetOn(true);
      return objectBossAppear.get();
    default: return nullptr;  // Shoot, Death, Beaten, Destroy, RunAway
  }
}

ObjectStateBase* CharaterStateManager::ChooseTarget() {
  Engine::Node& self = GetNode();
  targetFinding = TargetManager::GetNextTarget(DistanceType::Nearest, self);
  Engine::Node* target = targetFinding.target.Get();
  // No target and a raised stop take the same way out: the column is reported under the miner's
  // id, and then the miner either walks back or goes idle.
  if (!target || isStopMine) {
    Rt().GetLog().Info(std::string("ColumCompleted :") + (isStopMine ? "True" : "False"));
    TargetManager::ColumTargetCompleted(MinerId());
    if (TargetManager::CheckTargetActiveInHierarchy(self)) {
      Rt().GetLog().Info("Move back");
      // The walk back is entered under the MoveFindTarget id. OnUpdate tells it apart by comparing
      // the state object, so the id alone does not say which way the miner walks.
      SwitchState(objectMovementBack.get(), ObjectState::MoveFindTarget);
      return nullptr;
    }
    // Raised before the switch, so that OnUpdate asks for idle again in later frames should a
    // guard refuse it now.
    isStopMine = true;
    Rt().GetLog().Info("change state idle");
    SwitchState(GetState(ObjectState::Idle), ObjectState::Idle);
    return nullptr;
  }
  const Engine::Vec3 position = target->Position();
  targetFinding.pos = position;  // where to go should the target's object vanish on the way
  Rt().GetLog().Info("Move Find target :" + VectorText(position));
  // Tells the target which miner works on it; OnUpdateCharacter takes this back by passing null.
  if (auto* object = target->Get<TargetObject>()) object->SetObjectStateManager(this);
  // Depth decides the walk: from z 3, a target at z 5 gets objectMovementToTarget, while one at z
  // 3 or less gets objectMovementFindTarget.
  if (position.z > self.Position().z) return objectMovementToTarget.get();
  return objectMovementFindTarget.get();
}

ObjectStateBase* CharaterStateManager::ChooseOtherTarget() {
  Rt().GetLog().Warning("miner completed colum :" + MinerId());
  TargetManager::ColumCompleted();
  targetFinding = TargetManager::GetNextTarget(DistanceType::Nearest, GetNode());
  Engine::Node* target = targetFinding.target.Get();
  if (!target) {
    // The win state is entered as Idle, the one id SwitchState lets through while the miner walks
    // back into the crew without being forced.
    SwitchState(objectWin.get(), ObjectState::Idle);
    return nullptr;
  }
  const Engine::Vec3 position = target->Position();
  Rt().GetLog().Info(fmt::format("Target finding: Type - {} - Position = {} - Target.Transform = {}",
                                 Engine::EnumName(targetFinding.type).value_or("?"), VectorText(targetFinding.pos),
                                 VectorText(position)));
  // Set after the log line above, which shows the registry's own position beside the node's. From
  // here on pos is the node's place, as in ChooseTarget.
  targetFinding.pos = position;
  Rt().GetLog().Info("Move Find other target :" + VectorText(position));
  if (auto* object = target->Get<TargetObject>()) object->SetObjectStateManager(this);
  // No depth test here, unlike in ChooseTarget: this walk is used wherever the target lies.
  return objectMovementToTarget.get();
}

// ---- switching ----

void CharaterStateManager::SwitchState(ObjectStateBase* stateBase, ObjectState nextStateObject,
                                       std::function<void()> endUpdateAction, bool isDispatch) {
  // Null is a normal answer of GetState, given when a target choice has already switched the
  // miner. Appear is left to Initiation, which goes around this function.
  if (!stateBase || nextStateObject == ObjectState::Appear) return;
  const ObjectState current = CurrentTypeState();
  // isDispatch lifts this guard alone; the boss guard below also holds for forced calls.
  if (!isDispatch && nextStateObject != ObjectState::Idle &&
      (current == ObjectState::Move || current == ObjectState::MoveBackMiner))
    return;  // walking back into the crew: only idle, unless forced
  // MoveBackMiner is the one way out of the boss state, and even Idle is refused. GetState raised
  // isStopMine for the boss, so OnUpdate asks for idle each frame, and this line keeps the miner
  // in place until MoveBackMiner lifts the stop.
  if (nextStateObject != ObjectState::MoveBackMiner && current == ObjectState::BossAppear) return;
  EnterState(stateBase, nextStateObject, LevelDataForEntry(), std::move(endUpdateAction));
  Rt().GetLog().Info("miner :" + GetNode().Name() + "change state : " + ObjectStateName(nextStateObject));
  if (animator) animator->ChangeAnimation(nextStateObject, true);
}

// The position is not kept; what the call does is lift the stop, so a miner initiated again can
// work.
void CharaterStateManager::SetTransformStart(const Engine::Vec3& /*position*/) { isStopMine = false; }

void CharaterStateManager::StopMiner(const std::any& data) {
  // Sets only the flag; the switch to idle follows in the next OnUpdate. No payload means stop, a
  // boxed false lets the miner work again, and a payload of another type stops it with a warning.
  if (!data.has_value()) {
    isStopMine = true;
  } else if (const bool* flag = std::any_cast<bool>(&data)) {
    isStopMine = *flag;
  } else {
    Rt().GetLog().Warning(fmt::format("CharaterStateManager on '{}': StopMiner expects a bool, got {}; stopping",
                                      GetNode().Path(), data.type().name()));
    isStopMine = true;
  }
}

void CharaterStateManager::Active() {
  if (CurrentTypeState() != ObjectState::Idle) return;
  // Lifted before the target is chosen, or the next OnUpdate would send the miner straight back to
  // idle.
  isStopMine = false;
  SwitchState(GetState(ObjectState::MoveFindOtherTarget), ObjectState::MoveFindTarget);
}

void CharaterStateManager::ClearTarget() { targetFinding = TargetInfo{TargetType::Attack, nullptr, {}}; }

// ---- frames ----

void CharaterStateManager::OnUpdate() {
  // Compares the object, not the id, so a miner already idle or being dragged is not switched
  // again each frame.
  if (isStopMine && CurrentState() != objectDrag.get()) {
    SwitchState(GetState(ObjectState::Idle), ObjectState::Idle);
    return;
  }
  if (CurrentState() == objectMovementBack.get()) {
    // The goal keeps the miner's own x and y and changes only the depth: from (2, 0, 7) with a
    // start depth of 1 it walks to (2, 0, 1).
    const Engine::Vec3 own = GetNode().Position();
    objectMovementBack->Update(*this, Engine::Vec3{own.x, own.y, StateMotion::StartDepth(GetNode())});
  }
  // Read again because the update above may have switched the state; a walking state entered there
  // is updated in the same frame.
  ObjectStateBase* walking = CurrentState();
  if (walking && (walking == objectMovementFindTarget.get() || walking == objectMovementToTarget.get() ||
                  walking == objectMovementBackMiner.get())) {
    // Walking re-arms the strike: with the flag cleared, OnAfterFrame starts the Attack animation
    // again at the next attack.
    isChange = false;
    walking->Update(*this, targetFinding);
  }
}

void CharaterStateManager::OnAfterFrame(float /*dt*/) {
  // Asks for the Attack animation once per arrival at the target. The flag set below holds until
  // the miner walks again; without it the animation would be requested in every frame of the
  // attack.
  if (!CurrentState() || CurrentState() != objectAttack.get() || isChange) return;
  isChange = true;
  if (animator) animator->ChangeAnimation(ObjectState::Attack, true);
}

// ---- level changes ----

void CharaterStateManager::OnUpLevel(int levelNext, const CharacterInformation* itemMerge, MergeCompleted merCompleted) {
  // Idle is asked for before the merge is judged, so a refused merge leaves the miner idle as
  // well.
  SwitchState(GetState(ObjectState::Idle), ObjectState::Idle);
  // Only equal levels merge. On a refusal the callback gets false and neither the level nor the
  // saved records change.
  if (!dataSave || !itemMerge || dataSave->level != itemMerge->level) {
    if (!dataSave || !itemMerge)
      Rt().GetLog().Error(fmt::format("CharaterStateManager on '{}': a merge needs both miners' identities",
                                      GetNode().Path()));
    if (merCompleted) merCompleted(false, dataSave.Get());
    return;
  }
  // levelNext is a step, not the new level: two miners of level 3 merged with a step of 1 leave
  // one of level 4.
  dataSave->level += levelNext;
  if (auto* records = MinerRecords()) {
    // A copy of the records: the removal and the level change are both made on it and stored by
    // the single Save, so no state with just one of them is saved.
    auto crew = records->GetData();
    crew.RemoveMinerInformation(itemMerge->id);
    Rt().GetLog().Info("Remove id :" + itemMerge->id);
    MinerInformation changed;
    changed.id = dataSave->id;
    changed.level = dataSave->level;
    crew.ChangeMinerInformation(changed);
    Rt().GetLog().Info(fmt::format("Save id :{}level :{}", dataSave->id, dataSave->level));
    records->Save(crew);
  }
  // The level is already raised at this point, but looks, level data and abilities are still the
  // old ones. Nothing after this call reads itemMerge, so the callback may do away with that
  // miner.
  if (merCompleted) merCompleted(true, dataSave.Get());
  OnUpdateCharacter();
  // Has to follow OnUpdateCharacter, which lifts the stop; with isStopMine still set, the next
  // OnUpdate would replace the upgrade with idle. The return to walking is handed over as the end
  // action.
  SwitchState(GetState(ObjectState::Upgrade), ObjectState::Upgrade, [this] { OnContinueMoveTarget(); });
}

void CharaterStateManager::OnContinueMoveTarget() {
  // Enters the walking state directly instead of through GetState, so no new target is chosen and
  // the miner goes on with targetFinding as it stands.
  SwitchState(objectMovementFindTarget.get(), ObjectState::MoveFindTarget);
}

void CharaterStateManager::OnUpdateCharacter() {
  WriteLevel();
  isStopMine = false;
  // Comes before Dress and the abilities, which both read currentData. If the new level has no
  // data, they are refreshed from the previous level's.
  TakeLevelData(GetCharacterLevel());
  Dress();
  auto* target = targetFinding.target ? targetFinding.target->Get<TargetObject>() : nullptr;
  if (target) {
    // Unhooks the miner from the target object it was announced to; targetFinding itself is kept.
    target->SetObjectStateManager(nullptr);
  } else {
    Rt().GetLog().Error("On Up Miner Level");
  }
  if (_speedPowerUpController) _speedPowerUpController->Initalize();
  if (currentData) {
    AbilityManager::ClearOrAdd(GetNode()).Init(currentData->Abilities,
                                               GetNode().FindBelow<BaseAnimation>(Engine::Inactive::Include));
  }
}

void CharaterStateManager::OnSwap(const std::any& dataSwap, bool moveTarget) {
  // The pointer form of any_cast gives null instead of throwing, so an empty value or a boxed long
  // is refused below just like a missing identity.
  const int* level = std::any_cast<int>(&dataSwap);
  if (!level || !dataSave) {
    Rt().GetLog().Error(fmt::format("CharaterStateManager on '{}': a swap needs a boxed int level and an identity",
                                    GetNode().Path()));
    return;
  }
  // The value is the new level itself, where OnUpLevel adds a step: a boxed 2 turns a level 5
  // miner into level 2.
  dataSave->level = *level;
  if (auto* records = MinerRecords()) {
    auto crew = records->GetData();
    MinerInformation changed;
    changed.id = dataSave->id;
    changed.level = dataSave->level;
    crew.ChangeMinerInformation(changed);
    Rt().GetLog().Info(fmt::format("Save id :{}level :{}", dataSave->id, dataSave->level));
    records->Save(crew);
  }
  OnUpdateCharacter();
  // Without moveTarget the state stays as it is; only the level, looks and abilities have changed.
  if (moveTarget) SwitchState(objectMovementFindTarget.get(), ObjectState::MoveFindTarget);
}
