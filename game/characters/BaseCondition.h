// A trigger condition of an ability: met or not; every change asks the owning manager to run
// the ability (which it does only once all the ability's conditions are met).
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "game/characters/IResetCondition.h"
#include "game/config/CharacterData.h"

class AbilityManager;

class BaseCondition : public Engine::Attachment, public IResetCondition {
 public:
  using SuitableCallBack = std::function<void(bool)>;

  bool isSuitable = false;
  Engine::Ref<AbilityManager> _abilityManager;
  std::string abilityId;  // the name of the ability it belongs to

  const SuitableCallBack& SuitableCondition() const { return suitableCondition; }
  void SuitableCondition(SuitableCallBack callBack) { suitableCondition = std::move(callBack); }
  bool IsSuitable() const { return isSuitable; }

  // The base keeps the ability's name and the manager (not the callback).
  virtual void SetConditionInfo(const std::string& ability, const DataLoader::Runtime::RawDataParams* data,
                                AbilityManager* abilityManager, SuitableCallBack suitable);
  void ResetCondition() override = 0;

 protected:
  // A change of state is stored, reported to the callback and to the manager; no change, nothing.
  void OnSuitableCondition(bool isValue);

  SuitableCallBack suitableCondition;
};
