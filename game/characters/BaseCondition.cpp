// Every change, either way, asks the manager; the manager decides whether all are met.
#include "game/characters/BaseCondition.h"

#include "game/characters/AbilityManager.h"

void BaseCondition::SetConditionInfo(const std::string& ability, const DataLoader::Runtime::RawDataParams* /*data*/,
                                     AbilityManager* abilityManager, SuitableCallBack /*suitable*/) {
  abilityId = ability;
  _abilityManager = abilityManager;
}

void BaseCondition::OnSuitableCondition(bool isValue) {
  if (isValue == isSuitable) return;
  isSuitable = isValue;
  if (suitableCondition) suitableCondition(isValue);
  if (AbilityManager* manager = _abilityManager.Get()) manager->ExecuteAbility(abilityId);
}
