// A character's effect that follows its animation events: restarted by the event its level
// data names, stopped by "OnEnd" + that name (a miner's dust at each strike).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/scene/Ref.h"
#include "game/characters/BaseAnimation.h"
#include "game/config/CharacterData.h"
#include "game/presentation/BaseVFXEffect.h"
#include "game/presentation/IInitData.h"

class CharacterEffect : public BaseVFXEffect, public IInitData {
 public:
  std::string effectName;  // set in the character template: the level data entry it takes
  DataLoader::Runtime::VFXInfo data;
  ENGINE_FIELDS(effectName)

  // Input: a VFXInfo. Keeps it, subscribes to the event source and loads its pathResource.
  // Initialised twice, it listens twice and holds two instances (the second in vfx).
  void Init(const std::any& input, BaseAnimation* eventCallBack) override;
  void Init(const DataLoader::Runtime::VFXInfo& input, BaseAnimation* eventCallBack);
  // "OnEnd" + eventActive -> EndActionCallBack; then eventActive -> ActionCallBack.
  virtual void OnCallBack(const std::string& eventCallBack);
  virtual void ActionCallBack();     // restarts the effect
  virtual void EndActionCallBack();  // stops it

 protected:
  void OnDiscarded() override;

 private:
  struct Subscription {
    Engine::Ref<BaseAnimation> source;
    BaseAnimation::EventToken token;
  };
  std::vector<Subscription> _subscriptions;
};
