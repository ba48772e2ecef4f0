// One data-driven ability of a character (the strike, a soldier's shot): it acts on the
// animation event named by its data's animEventName and ends on "OnEnd" + that name; its
// manager runs ExecuteAbility when all its conditions are met.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "game/characters/BaseAnimation.h"
#include "game/characters/IResetCondition.h"
#include "game/config/CharacterData.h"
#include "game/presentation/EffectPosition.h"

class AbilityManager;

class Ability : public Engine::Attachment, public IResetCondition {
 public:
  DataLoader::Runtime::AbilityData data;
  Engine::Ref<AbilityManager> _AbilityManager;
  std::vector<Engine::Ref<EffectPosition>> effectPoint;  // the markers below the character
  Engine::Ref<BaseAnimation> _baseAnimation;             // the event source

  // Keeps the data and the manager, sets the event source's speed to data.speedAnim (the last
  // ability set up wins), collects the effect points below the character (the manager's node)
  // and subscribes OnCallBack to the event source's events. A second OnEnter replaces the
  // earlier subscription.
  virtual void OnEnter(const DataLoader::Runtime::AbilityData& input, AbilityManager* abilityManager,
                       BaseAnimation* animCallBack);
  // "OnEnd" + animEventName -> EndActionCallBack; then animEventName -> ActionCallBack.
  virtual void OnCallBack(const std::string& eventCallBack);
  // Run by the manager when every condition is met; nothing in the base.
  virtual void ExecuteAbility();
  // "Condition type:" + the class name, then the manager resets the conditions filed under it.
  void ResetCondition() override;
  virtual void ActionCallBack() = 0;
  virtual void EndActionCallBack() = 0;

  // Stops listening to the event source now (the manager's OnClear, destruction).
  void UnsubscribeEvents();
  bool Subscribed() const { return _eventToken != 0; }

 protected:
  void OnDiscarded() override;

 private:
  BaseAnimation::EventToken _eventToken = 0;
};
