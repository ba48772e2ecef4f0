// The target is read through weak handles at every event: one whose object went away is none.
#include "game/characters/Break.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/RuntimeAccess.h"
#include "engine/scene/Node.h"
#include "game/characters/AbilityManager.h"
#include "game/characters/LevelTimerAccess.h"
#include "game/characters/MinerSkillBonus.h"
#include "game/save/GameDataLoader.h"
#include "game/save/PowerUpRecords.h"

namespace {

// The saved speed upgrade's value; the record's default (1) without the saved-progress hub.
double SavedSpeedValue() {
  auto* saves = Controller::GameDataLoader::Instance();
  // The hub can exist without a speed record, so both are tested before the read.
  if (!saves || !saves->SpeedLocalData()) return 1;
  return saves->SpeedLocalData()->GetData().value;
}

}  // namespace

// With a saved value of 2, an ability speed of 1.5 and a skill of 20 percent, the result is 2 x
// 1.5 x 1.2 = 3.6.
float Break::MiningSpeed(const std::vector<DataLoader::Runtime::AbilityInfo>& abilities) {
  double abilitySpeed = 1;
  // Calling front() on an empty vector is undefined, so this case keeps the factor 1.
  if (abilities.empty()) {
    Engine::CurrentLog().Error("Break: the miner's level has no ability; its speed factor is 1");
  } else {
    abilitySpeed = abilities.front().data.speed;
  }
  return static_cast<float>(MinerSkillBonus::WithPercent(SavedSpeedValue() * abilitySpeed,
                                                         MinerSkillBonus::SpeedMinePercent()));
}

// A dmg of 10 with a skill of 50 percent gives 15.
double Break::StrikeDamage(double dmg) { return MinerSkillBonus::WithPercent(dmg, MinerSkillBonus::MineDamagePercent()); }

void Break::OnEnter(const DataLoader::Runtime::AbilityData& input, AbilityManager* abilityManager,
                    BaseAnimation* animCallBack) {
  // The base runs first because it sets the speed to data.speedAnim, which the call at the end
  // replaces with the mining speed.
  Ability::OnEnter(input, abilityManager, animCallBack);
  // The search starts at the animation's node, not at the ability's own. Without a controller,
  // Target returns null and FindTarget does nothing, so strikes have no effect.
  _characterStateManager = animCallBack ? animCallBack->GetNode().FindAbove<ObjectStateManager>() : nullptr;
  if (!_characterStateManager) {
    Rt().GetLog().Error(fmt::format("Break on '{}': no character controller above the animation", GetNode().Path()));
  }
  static const std::vector<DataLoader::Runtime::AbilityInfo> kNone;
  // Init stores the list before it calls OnEnter, so this is already the list of the build in
  // progress. The static empty list gives the reference something lasting to bind to when there is
  // no manager.
  const auto& abilities = abilityManager ? abilityManager->abilities : kNone;
  if (animCallBack) animCallBack->SetSpeed(MiningSpeed(abilities));
}

TargetObject* Break::Target() const {
  const ObjectStateManager* controller = _characterStateManager.Get();
  if (!controller) return nullptr;
  const Engine::Node* target = controller->targetFinding.target.Get();
  // The current target may be a node without a TargetObject, which also counts as no target.
  return target ? target->Get<TargetObject>() : nullptr;
}

void Break::FindTarget() {
  ObjectStateManager* controller = _characterStateManager.Get();
  if (!controller) return;
  controller->SwitchState(controller->GetState(ObjectState::MoveFindTarget), ObjectState::MoveFindTarget, {}, false);
}

void Break::ActionCallBack() {
  if (LevelTimerAccess::IsTimeOut()) return;
  TargetObject* target = Target();
  // A strike without a target just misses; the search for a new one is left to the end event.
  if (!target) return;
  // A spent target takes no damage from this strike, and the search starts at once instead of
  // waiting for the end of the clip.
  if (!target->CanTakeDamage()) {
    FindTarget();
    return;
  }
  target->TakeDamage(static_cast<float>(StrikeDamage(data.dmg)), true);
}

void Break::EndActionCallBack() {
  if (LevelTimerAccess::IsTimeOut()) return;
  const TargetObject* target = Target();
  // A target that can still take damage keeps the miner in place for the next strike. A missing
  // target falls through to the search, unlike in ActionCallBack.
  if (target && target->CanTakeDamage()) return;
  FindTarget();
}
