// Being active is read from the saved crew; the reach is the full 3D distance to the target.
#include "game/characters/ObjectStateUpgrade.h"

#include <utility>

#include "game/characters/CharacterInformation.h"
#include "game/characters/LevelTimerAccess.h"
#include "game/characters/ObjectStateManager.h"
#include "game/config/CharacterData.h"
#include "game/map/TargetObject.h"
#include "game/save/GameDataLoader.h"
#include "game/save/MinerInformationLocalData.h"

namespace {

// A miner counts as active only if it has an identity and the save data is there to ask; otherwise
// the answer is false. Entry uses this to decide whether to start the 1.5 s wait that ends in
// OnUpdateState, which then picks the next state from the controller's current target. Update does
// nothing, so the frame loop never ends this state.
bool IsActiveMiner(const ObjectStateManager& objectState) {
  const auto* identity = objectState.GetNode().FindBelow<CharacterInformation>(Engine::Inactive::Include);
  if (!identity) return false;
  auto* saves = Controller::GameDataLoader::Instance();
  if (!saves || !saves->MinerInformationLocalData()) return false;
  return saves->MinerInformationLocalData()->GetData().IsActive(identity->id);
}

}  // namespace

void ObjectStateUpgrade::OnEnter(ObjectStateManager& objectState, const DataLoader::Runtime::ObjectData* input,
                                 std::function<void()> continuation) {
  ObjectStateBase::OnEnter(objectState, input, std::move(continuation));
  information = input;
  // The wait's callback holds this state and the controller by address, so both must outlive it.
  if (IsActiveMiner(objectState))
    objectState.Start(Engine::WaitThen([this, &objectState] { OnUpdateState(objectState); }, kUpgradeSeconds));
}

void ObjectStateUpgrade::OnUpdateState(ObjectStateManager& objectState) {
  if (LevelTimerAccess::IsTimeOut()) return;
  // Runs before the target is read, so the choice below sees any change the continuation makes to
  // it.
  ObjectStateBase::OnUpdateState(objectState);
  const TargetInfo& current = objectState.TargetFinding();
  const auto* target = current.target ? current.target->Get<TargetObject>() : nullptr;
  if (!target) {
    objectState.SwitchState(objectState.GetState(ObjectState::MoveBack), ObjectState::MoveFindTarget);
    return;
  }
  // With a distance of 2, a target 1.5 away stays chosen and one 2.5 away does not; without level
  // data only a target at the miner's exact position is in reach.
  const float reach = information ? static_cast<float>(information->target.distance) : 0;
  if (target->CanTakeDamage() && Engine::Distance(objectState.GetNode().Position(), current.target->Position()) <= reach)
    return;
  objectState.SwitchState(objectState.GetState(ObjectState::MoveFindTarget), ObjectState::MoveFindTarget);
}

void ObjectStateUpgrade::Update(ObjectStateManager& /*objectState*/, const StateTarget& /*target*/) {}
